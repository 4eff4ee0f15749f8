#!/bin/sh
# Renders the default game's music and sound effects into content/audio/ (the files are
# committed; run this again only after changing tools/audio/compose.py or a recipe below).
#   music: tools/audio/compose.py writes MIDI, fluidsynth plays it through the General MIDI
#          soundfont Debian ships, sox trims, levels and fades it, oggenc encodes it.
#   effects: synthesized with sox from tones and noise, short mono WAV files.
# Needs: python3, fluidsynth, a GM soundfont (fluid-soundfont-gm or timgm6mb-soundfont), sox,
# vorbis-tools.  tools/check-audio.sh prints each file's length and level.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
music="$root/content/audio/music"
sfx="$root/content/audio/sfx"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$music" "$sfx"

font=""
for f in /usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/sounds/sf2/TimGM6mb.sf2 /usr/share/sounds/sf2/default-GM.sf2; do
    if [ -f "$f" ]; then font=$f; break; fi
done
[ -n "$font" ] || { echo "make-audio: no General MIDI soundfont in /usr/share/sounds/sf2" >&2; exit 1; }

python3 "$root/tools/audio/compose.py" "$work"
for mid in "$work"/*.mid; do
    name=$(basename "$mid" .mid)
    fluidsynth -ni -q -g 0.6 -r 44100 -F "$work/$name.wav" "$font" "$mid" >/dev/null 2>&1
    # Cut the reverb's silent tail, then level to -3 dBFS peak with a short fade in and out.
    sox "$work/$name.wav" -e floating-point -b 32 -r 24000 -c 1 "$work/$name-trim.wav" reverse silence 1 0.05 0.001 reverse
    sox "$work/$name-trim.wav" -e signed-integer -b 16 "$work/$name-out.wav" norm -3 fade t 0.02 -0 1.5
    oggenc -Q -q -1 -o "$music/$name.ogg" "$work/$name-out.wav"
done

# Effects: 22050 Hz mono, levelled to -4 dBFS peak so none clips when channels mix.
fx() { out=$1; shift; sox -n -r 22050 -c 1 -e floating-point -b 32 "$work/fx.wav" "$@"; sox "$work/fx.wav" -b 16 "$sfx/$out.wav" norm -4; }
# A swipe: a short band of noise sweeping down.
fx swipe synth 0.22 pinknoise band -n 2200 1800 fade q 0.01 0.22 0.16 bend 0,-600,0.2
# The next card lands: a soft low knock.
fx card synth 0.16 sine 150:70 vol 0.5 overdrive 4 fade q 0.003 0.16 0.13
# A value rises: two notes up.  A value falls: two notes down.
fx rise synth 0.09 triangle 660 : synth 0.14 triangle 880 fade q 0.005 0.14 0.08
fx fall synth 0.09 triangle 523 : synth 0.14 triangle 392 fade q 0.005 0.14 0.08
# A meter near its limit: two low pulses.
fx warning synth 0.12 square 220 vol 0.5 pad 0 0.06 : synth 0.12 square 220 vol 0.5 fade q 0.005 0.12 0.06
# The camp falls: a low bell that dies away.
fx fallen synth 2.2 sine 98 sine 147 sine 196 fade q 0.01 2.2 2.0 tremolo 3 40
# A level gained: a rising arpeggio.
fx levelup synth 0.1 pluck 523 : synth 0.1 pluck 659 : synth 0.1 pluck 784 : synth 0.4 pluck 1047 fade q 0 0.4 0.35
# An achievement: a bright two-note chime.
fx achievement synth 0.18 sine 1319 sine 1976 fade q 0.002 0.18 0.1 : synth 0.6 sine 1568 sine 2349 fade q 0.002 0.6 0.55
# A typed letter: a tiny click.
fx type synth 0.025 whitenoise vol 0.5 highpass 3000 fade q 0.001 0.025 0.02
"$root/tools/check-audio.sh"
