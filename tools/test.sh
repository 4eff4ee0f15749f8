#!/usr/bin/env bash
# Builds Holdout and runs every test. With --asan, the AddressSanitizer + UndefinedBehavior-
# Sanitizer build runs the same tests. Usage: tools/test.sh [--asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
[ "${1:-}" = "--asan" ] && preset=asan
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
