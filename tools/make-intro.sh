#!/usr/bin/env bash
# Renders the default game's intro clip, content/video/intro.mp4, from the game's own art: a
# few seconds of card portraits (a lone walker, the horde, the wall) fading over a dark ember
# background, then the title in the game's font. A developer tool: CI never runs it; its output
# is committed (H.264 in MP4, about 100 KB). Re-runnable. Needs Debian's ffmpeg program.
# Usage: tools/make-intro.sh [OUTPUT]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
content="$(cd "$here/.." && pwd)/content"
out="${1:-$content/video/intro.mp4}"

command -v ffmpeg >/dev/null 2>&1 || { echo "make-intro: ffmpeg is required (apt-get install ffmpeg)" >&2; exit 1; }

# The background colour is also what the desktop test looks for in a decoded picture: keep
# tests/e2e/IntroVideoScreenTest.cpp in step when changing it.
background=0x5a1a10
width=360 height=640 rate=24 length=4.5
art="$content/art/cards"
font="$content/fonts/Lato-Bold.ttf"

# One portrait: scaled, faded in and out over its span [start, end] (seconds).
portrait() { # label start end
  local label=$1 start=$2 end=$3
  echo "[$label]scale=240:240,format=rgba,fade=t=in:st=$start:d=0.4:alpha=1,fade=t=out:st=$(awk "BEGIN { print $end - 0.4 }"):d=0.4:alpha=1[${label}f]"
}

mkdir -p "$(dirname "$out")"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=$background:s=${width}x${height}:r=$rate:d=$length" \
  -loop 1 -framerate $rate -t $length -i "$art/zombie.png" \
  -loop 1 -framerate $rate -t $length -i "$art/horde.png" \
  -loop 1 -framerate $rate -t $length -i "$art/wall.png" \
  -filter_complex "
    $(portrait 1 0 1.5);
    $(portrait 2 1.5 3);
    $(portrait 3 3 $length);
    [0][1f]overlay=(W-w)/2:(H-h)/2-80:enable='between(t,0,1.5)'[a];
    [a][2f]overlay=(W-w)/2:(H-h)/2-80:enable='between(t,1.5,3)'[b];
    [b][3f]overlay=(W-w)/2:(H-h)/2-80:enable='between(t,3,$length)'[c];
    [c]drawtext=fontfile='$font':text='HOLDOUT':fontsize=64:fontcolor=0xf2e6d0:x=(w-text_w)/2:y=h*0.68:alpha='if(lt(t,3),0,min(1,(t-3)/0.5))',format=yuv420p[v]" \
  -map "[v]" -c:v libx264 -preset veryslow -crf 30 -tune stillimage -movflags +faststart \
  -an "$out"
echo "make-intro: wrote $out ($(stat -c %s "$out") bytes)"
