#!/usr/bin/env bash
# Kill soak: N runs of reigns of the default game on a file store, each killed with SIGKILL at a
# random moment after its first commit, then checked: the store opens, every scrambled entry
# verifies, its content is exactly one of the states an unkilled run of the same reigns commits
# (so it holds one frame's consistent state, never a mix), and the game starts again on it.
# Usage: tools/kill-soak.sh N [JOBS]   (builds nothing: run tools/test.sh or a build first)
set -euo pipefail
cd "$(dirname "$0")/.."

trials=${1:?usage: tools/kill-soak.sh N [JOBS]}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
holdout=${HOLDOUT:-build/default/holdout}
[ -x "$holdout" ] || { echo "kill-soak: $holdout not built" >&2; exit 2; }
holdout=$(realpath "$holdout")

work=$(mktemp -d "${TMPDIR:-/tmp}/holdout-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Reigns played by the arrow keys: a first press leans the card, a second confirms; the pauses
# vary so kills land in every part of a choice, a fall and the next reign's start.
awk 'BEGIN { srand(7); print "wait 4";
  for (i = 0; i < 6000; i++) {
    key = rand() < 0.5 ? "LeftArrow" : "RightArrow";
    printf "key press %s\nwait %d\nkey press %s\nwait %d\n", key, 2 + int(rand() * 20), key, 20 + int(rand() * 60) } }' \
  > "$work/reigns.txt"

# The unkilled run: every state its store is committed in.
start=$(date +%s.%N)
"$holdout" run -q --prefs "$work/reference.sqlite" --script "$work/reigns.txt" --store-digests "$work/states.txt"
seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
echo "kill-soak: the unkilled run commits $(sort -u "$work/states.txt" | wc -l) states in ${seconds}s"

# One trial: prints "ok", "late" (the run ended before the kill) or a failure line.
trial() {
    local n=$1 store="$work/trial$1.sqlite"
    "$holdout" run -q --prefs "$store" --script "$work/reigns.txt" >/dev/null 2>&1 &
    local pid=$!
    # The kill comes after the first commit, which shows as the write-ahead log growing.
    for _ in $(seq 1 3000); do
        [ -s "$store-wal" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    sleep "$(awk -v s="$SEED$n" -v t="$seconds" 'BEGIN { srand(s); printf "%.3f", rand() * t * 0.95 }')"
    if ! kill -KILL "$pid" 2>/dev/null; then
        wait "$pid" || true
        echo late
        rm -f "$store"*
        return
    fi
    wait "$pid" 2>/dev/null || true
    local check status=0
    check=$("$holdout" prefs --prefs "$store" check 2>&1) || status=$?
    local digest
    digest=$(printf '%s\n' "$check" | awk -F'\t' '$1 == "digest" { print $2 }')
    if [ "$status" -ne 0 ]; then
        echo "FAIL trial $n: the store does not check: $check"
    elif ! grep -qx "$digest" "$work/states.txt"; then
        echo "FAIL trial $n: the store holds a state no frame committed ($digest)"
    elif ! "$holdout" run -q --prefs "$store" --frames 30 >/dev/null 2>"$work/restart$n.txt"; then
        echo "FAIL trial $n: the game does not start again on it: $(cat "$work/restart$n.txt")"
    else
        echo ok
    fi
    rm -f "$store"* "$work/restart$n.txt"
}
export -f trial
export holdout work seconds
export SEED=$RANDOM

seq 1 "$trials" | xargs -P "$jobs" -I{} bash -c 'trial {}' > "$work/results.txt"
ok=$(grep -c '^ok$' "$work/results.txt" || true)
late=$(grep -c '^late$' "$work/results.txt" || true)
failed=$(grep -c '^FAIL' "$work/results.txt" || true)
grep '^FAIL' "$work/results.txt" || true
echo "kill-soak: $trials trials: $ok killed and checked, $late ended before the kill, $failed failed"
[ "$failed" -eq 0 ]
