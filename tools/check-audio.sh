#!/bin/sh
# Prints the length, peak and RMS level of every audio file of the default game, and fails when
# a file is empty, clips (peak at full scale) or is near silent. Needs sox.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for f in "$root"/content/audio/music/*.ogg "$root"/content/audio/sfx/*.wav; do
    stats=$(sox "$f" -n stat 2>&1)
    len=$(echo "$stats" | awk '/^Length/ {print $3}')
    peak=$(echo "$stats" | awk '/^Maximum amplitude/ {print $3}')
    rms=$(echo "$stats" | awk '/^RMS +amplitude/ {print $3}')
    verdict=ok
    awk -v l="$len" 'BEGIN {exit !(l > 0.01)}' || verdict="empty"
    awk -v p="$peak" 'BEGIN {exit !(p < 0.99)}' || verdict="clips"
    awk -v r="$rms" 'BEGIN {exit !(r > 0.005)}' || verdict="near silent"
    printf '%-40s %8.2f s  peak %.3f  rms %.3f  %s\n' "${f#$root/}" "$len" "$peak" "$rms" "$verdict"
    [ "$verdict" = ok ] || status=1
done
exit $status
