#!/usr/bin/env bash
# Whole-process figures of the headless game: start-up to the first card (the default game and
# the generated 1000- and 10,000-card decks), the memory each card of a deck costs (the peak of
# the 10,000-card start-up less the 1000-card one, over 9000 cards), and the simulator's
# choices per second by thread count. Each figure is the median of five runs (GNU time).
# Usage: tools/deck-figures.sh [BUILD_DIR] [CPUS]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
cpus=${2:-}
holdout="$build/holdout"
decks="$build/decks"
[ -x "$holdout" ] || { echo "deck-figures: $holdout not built" >&2; exit 2; }
[ -d "$decks/1000" ] && [ -d "$decks/10000" ] || { echo "deck-figures: $decks not written (build bench_decks)" >&2; exit 2; }

taskset=()
[ -n "$cpus" ] && taskset=(taskset -c "$cpus")
command -v /usr/bin/time >/dev/null || { echo "deck-figures: GNU time (package time) is needed" >&2; exit 2; }

# "median wall seconds" "median peak MiB" of a command, over five runs.
measure() {
    local runs
    runs=$(for _ in 1 2 3 4 5; do
        "${taskset[@]}" /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -1
    done)
    # The third of five sorted values, per column (plain awk has no sort of its own).
    echo "$(cut -d' ' -f1 <<<"$runs" | sort -g | sed -n 3p)" \
         "$(cut -d' ' -f2 <<<"$runs" | sort -g | sed -n 3p | awk '{ print $1 / 1024 }')"
}

echo "start-up to the first card (headless, median wall ms, peak MiB):"
declare -A peak
for deck in default 1000 10000; do
    content=()
    [ "$deck" != default ] && content=(--content "$decks/$deck")
    read -r wall mib < <(measure "$holdout" run -q "${content[@]}" --frames 1)
    peak[$deck]=$mib
    printf '  %-8s %8.1f ms %8.1f MiB\n' "$deck" "$(awk -v w="$wall" 'BEGIN { print w * 1000 }')" "$mib"
done
awk -v a="${peak[1000]}" -v b="${peak[10000]}" \
    'BEGIN { printf "memory per card in the deck: %.2f KiB\n", (b - a) * 1024 / 9000 }'

echo "holdout sim, default game (choices per second of the whole process):"
for threads in 1 2 4 8; do
    reigns=$((2000 * threads))
    choices=$("$holdout" sim --reigns "$reigns" --threads "$threads" --seed 7 --json |
        awk -F': ' '/"choices"/ { gsub(/,/, "", $2); print $2 }')
    read -r wall _ < <(measure "$holdout" sim --reigns "$reigns" --threads "$threads" --seed 7 --json)
    awk -v c="$choices" -v w="$wall" -v t="$threads" \
        'BEGIN { printf "  %d thread(s): %8.0f choices/s (%.0f per thread)\n", t, c / w, c / w / t }'
done
