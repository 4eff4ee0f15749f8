#!/usr/bin/env bash
# Regenerates the README's screenshots of the default game (docs/screenshots/NAME.png) from the
# scripts in tools/screenshots/NAME.txt, in a 540x960 window under xvfb-run with the software
# renderer and a save kept in memory. A developer tool: CI never runs it; its output is committed.
# Usage: tools/make-screenshots.sh [NAME...] (all scripts when no name is given)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
holdout="${HOLDOUT:-$root/build/default/holdout}"
[ -x "$holdout" ] || { echo "make-screenshots: build first (no $holdout)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "make-screenshots: xvfb-run is not installed" >&2; exit 2; }

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$root"/tools/screenshots/*.txt; do names+=("$(basename "$f" .txt)"); done
fi
for name in "${names[@]}"; do
    script="$root/tools/screenshots/$name.txt"
    [ -f "$script" ] || { echo "make-screenshots: no script $script" >&2; exit 2; }
    xvfb-run -a "$holdout" play --software --prefs :memory: --window 540x960 --script "$script" \
        --screenshot "$root/docs/screenshots/$name.png" >/dev/null 2>&1 ||
        { echo "make-screenshots: $name failed; run it by hand to see why" >&2; exit 1; }
    echo "docs/screenshots/$name.png"
done
