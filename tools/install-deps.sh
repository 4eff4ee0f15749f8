#!/usr/bin/env bash
# Installs the Debian packages Holdout needs to build, test and play: the toolchain, the
# libraries of the platform layer, tools and window front end, and what the desktop test
# needs (a virtual X server and the fallback font), SoX for the check of the audio files, and
# the browser that renders the balancing report of `holdout sim --report` in its test. Only missing packages are installed. With
# --fuzz, also clang and its sanitizer and libFuzzer runtime, for tools/fuzz.sh (CI replays the
# fuzz inputs in the gcc builds and does not need them).
# Usage: tools/install-deps.sh [--fuzz]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  nlohmann-json3-dev libsqlite3-dev libutfcpp-dev libcli11-dev libspdlog-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev libmimalloc-dev sqlite3
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  xvfb xauth fonts-dejavu-core sox libsox-fmt-base chromium
)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run this script as root (or install sudo) to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
