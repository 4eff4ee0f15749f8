#!/usr/bin/env bash
# Builds one libFuzzer target (clang, address and undefined-behaviour sanitizers, in build/fuzz)
# and fuzzes it for SECONDS on its seed corpus and regression inputs. New inputs go to
# build/fuzz/corpus/TARGET, crashes to build/fuzz/artifacts/TARGET/. Further arguments go to
# libFuzzer (-jobs=3 -workers=3, -max_len=8192, ...). Usage: tools/fuzz.sh TARGET SECONDS [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

usage() {
  echo "usage: tools/fuzz.sh TARGET SECONDS [LIBFUZZER-ARGS...]" >&2
  echo "targets: $(cd fuzz && ls *.cpp | sed 's/\.cpp$//' | tr '\n' ' ')" >&2
  exit 2
}
[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
[ -f "fuzz/$target.cpp" ] || { echo "fuzz: no target '$target'" >&2; usage; }
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "fuzz: SECONDS must be a whole number" >&2; usage; }

cxx=${CXX:-}
if [ -z "$cxx" ]; then
  for candidate in clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14; do
    if command -v "$candidate" >/dev/null 2>&1; then cxx=$candidate; break; fi
  done
fi
if [ -z "$cxx" ] || ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$cxx" -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null; then
  echo "fuzz: needs clang with libFuzzer (tools/install-deps.sh --fuzz installs clang and its runtime)" >&2
  exit 1
fi

build=$root/build/fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHOLDOUT_FUZZ=ON -DHOLDOUT_TESTS=OFF -DHOLDOUT_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target "fuzz_$target" -j "${JOBS:-6}"

work=$build/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$work" "$artifacts" "$build/logs/$target"
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
      -artifact_prefix="$artifacts/")
[ -f "fuzz/dict/$target.dict" ] && args+=(-dict="$root/fuzz/dict/$target.dict")
# The regression inputs seed the run too, except the pending ones (faults not mended yet), which
# would stop it at once: libFuzzer reads folders recursively, so they are copied without those.
regressions=$build/seeds/$target
rm -rf "$regressions"
mkdir -p "$regressions"
if [ -d "fuzz/regressions/$target" ]; then
  find "fuzz/regressions/$target" -path '*/pending' -prune -o -type f -print |
    while read -r f; do cp "$f" "$regressions/"; done
fi
seeds=("$root/fuzz/corpus/$target" "$regressions")

# With -jobs, libFuzzer writes one log per job into the working folder.
cd "$build/logs/$target"
status=0
"$build/fuzz/fuzz_$target" "${args[@]}" "$@" "$work" "${seeds[@]}" || status=$?
if compgen -G "$artifacts/*" >/dev/null; then
  echo "fuzz: inputs that failed are in $artifacts/; keep each as fuzz/regressions/$target/<name>" >&2
fi
exit $status
