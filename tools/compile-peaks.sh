#!/usr/bin/env bash
# Compiles every source file of a configured build once more, outside the build, and prints
# each file's peak compiler memory and CPU time (heaviest first) and the total CPU time. Objects
# go to /dev/null and ccache is bypassed, so the build tree is left as it is.
# Usage: tools/compile-peaks.sh [BUILD_DIR (default build/default)] [JOBS (default 2)]
# Needs GNU time (/usr/bin/time, Debian package "time") and Ninja.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
jobs=${2:-2}
if [ ! -x /usr/bin/time ]; then
  echo "compile-peaks: /usr/bin/time is missing (apt-get install time)" >&2
  exit 1
fi
if [ ! -f "$build/build.ninja" ]; then
  echo "compile-peaks: $build is not a configured Ninja build (cmake --preset default)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One compile command a line: Ninja's commands, without the cache launcher, writing nowhere.
ninja -C "$build" -t commands | grep -E '(^| )-c [^ ]+\.cpp' |
  sed -E 's#^[^ ]*ccache ##; s# -o [^ ]+# -o /dev/null#; s# -MD -MT [^ ]+ -MF [^ ]+##' >"$work/commands"

measure() {
  local line=$1 source
  source=$(grep -oE ' -c [^ ]+\.cpp' <<<"$line" | cut -c5-)
  local out
  out=$( (cd "$build" && /usr/bin/time -f '%M %U' sh -c "$line" 2>&1 >/dev/null) | tail -1)
  printf '%s %s %s\n' "${out% *}" "${out#* }" "${source#"$PWD"/}"
}
export -f measure
export build
tr '\n' '\0' <"$work/commands" | xargs -0 -P "$jobs" -I{} bash -c 'measure "$1"' _ {} >"$work/peaks"

sort -rn "$work/peaks" | awk '{ printf "%6.0f MB %7.1f s  %s\n", $1 / 1024, $2, $3; cpu += $2 }
  END { printf "%d files, %.0f s of compiler CPU time\n", NR, cpu }'
