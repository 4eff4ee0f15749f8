#!/usr/bin/env python3
"""Writes the default game's three music tracks as Standard MIDI files.

Each track is composed here, note by note, from a chord progression, an accompaniment figure and a
melody drawn over the chords with a fixed seed, so rendering it again gives the same file. The
render step (tools/make-audio.sh) plays the MIDI through the General MIDI soundfont that Debian
ships and encodes it for the game.

    compose.py OUTDIR      writes OUTDIR/<track>.mid for every track below
"""
import random
import struct
import sys
from pathlib import Path

TICKS = 480  # ticks per quarter note

# General MIDI programs used by the tracks.
PIANO, NYLON_GUITAR, CELLO, STRINGS, PAD_WARM, PAD_HALO, FLUTE, HARP = 0, 24, 42, 48, 89, 94, 73, 46

# Scale degrees (semitones above the tonic) of natural minor.
MINOR = [0, 2, 3, 5, 7, 8, 10]


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    """Note events of one MIDI channel, kept as (tick, order, bytes) and written sorted."""

    def __init__(self, channel, program, volume=100, pan=64, reverb=60):
        self.channel = channel
        self.events = [(0, 0, bytes([0xC0 | channel, program])),
                       (0, 0, bytes([0xB0 | channel, 7, volume])),
                       (0, 0, bytes([0xB0 | channel, 10, pan])),
                       (0, 0, bytes([0xB0 | channel, 91, reverb]))]

    def note(self, start, length, pitch, velocity):
        self.events.append((start, 2, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((start + length, 1, bytes([0x80 | self.channel, pitch, 0])))

    def chunk(self, end):
        body = b""
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += vlq(tick - last) + data
            last = tick
        body += vlq(max(0, end - last)) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + body


def write_midi(path, tempo_bpm, tracks, end):
    tempo = b"\x00\xFF\x51\x03" + struct.pack(">I", int(60_000_000 / tempo_bpm))[1:]
    meta = tempo + b"\x00\xFF\x2F\x00"
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks) + 1, TICKS)
    data += b"MTrk" + struct.pack(">I", len(meta)) + meta
    for t in tracks:
        data += t.chunk(end)
    Path(path).write_bytes(data)


def chord(tonic, degree):
    """The triad on a scale degree of the minor key, as semitones above the tonic."""
    return [MINOR[(degree + k) % 7] + 12 * ((degree + k) // 7) for k in (0, 2, 4)]


def melody(rng, track, tonic, progression, bar, start_bar, bars, density, octave=12, velocity=78):
    """A stepwise line over the chords: on strong beats a chord tone, between them neighbours."""
    pos = 2  # index into the scale, around the third
    for b in range(bars):
        degree = progression[(start_bar + b) % len(progression)]
        tones = chord(tonic, degree)
        t = (start_bar + b) * bar
        beat = 0
        while beat < 4:
            length = rng.choice(density)
            if beat + length > 4:
                length = 4 - beat
            if beat == 0 or rng.random() < 0.35:
                target = rng.choice(tones) % 12
                candidates = [i for i in range(-3, 10) if MINOR[i % 7] == target]
                pos = min(candidates, key=lambda i: abs(i - pos))
            else:
                pos += rng.choice([-1, 1, 1, -2, 2])
                pos = max(-3, min(9, pos))
            if rng.random() > 0.12 or beat == 0:
                pitch = tonic + octave + MINOR[pos % 7] + 12 * (pos // 7)
                track.note(t + int(beat * TICKS), int(length * TICKS * 0.95), pitch,
                           velocity + rng.randint(-8, 8))
            beat += length


def embers():
    """Slow piano over strings in D minor: the camp at night."""
    rng = random.Random(11)
    tonic = 50  # D3
    progression = [0, 5, 2, 6, 0, 3, 4, 4]  # i VI III VII i iv v v
    bar = 4 * TICKS
    bars = 20
    piano = Track(0, PIANO, volume=96, pan=56)
    strings = Track(1, STRINGS, volume=70, pan=72, reverb=90)
    cello = Track(2, CELLO, volume=76, pan=48)
    for b in range(bars):
        degree = progression[b % len(progression)]
        tones = chord(tonic, degree)
        t = b * bar
        for k, tone in enumerate(tones):
            strings.note(t, bar, tonic + tone, 50)
        cello.note(t, bar * 3 // 4, tonic - 12 + tones[0], 62)
        for i, step in enumerate([0, 1, 2, 1, 0, 1, 2, 1]):
            piano.note(t + i * TICKS // 2, TICKS, tonic + tones[step] + (12 if i >= 4 else 0), 58)
    melody(rng, piano, tonic, progression, bar, 4, 10, [1, 1, 2, 0.5, 1.5])
    melody(rng, piano, tonic, progression, bar, 14, 5, [2, 1, 1])
    piano.note(19 * bar, bar, tonic + 12, 60)
    return 66, [piano, strings, cello], bars * bar


def watch():
    """Nylon guitar figures in A minor with a flute: a long watch on the wall."""
    rng = random.Random(23)
    tonic = 45  # A2
    progression = [0, 0, 5, 5, 3, 3, 4, 6]
    bar = 4 * TICKS
    bars = 20
    guitar = Track(0, NYLON_GUITAR, volume=100, pan=60)
    flute = Track(1, FLUTE, volume=80, pan=76, reverb=80)
    pad = Track(2, PAD_WARM, volume=58, pan=64, reverb=100)
    for b in range(bars):
        degree = progression[b % len(progression)]
        tones = chord(tonic, degree)
        t = b * bar
        pattern = [0, 2, 1, 2, 0 + 3, 2, 1, 2]
        voicing = [tonic + tones[0], tonic + 12 + tones[1], tonic + 12 + tones[2], tonic + 24 + tones[0]]
        for i, step in enumerate(pattern):
            pitch = voicing[step % 4]
            guitar.note(t + i * TICKS // 2, TICKS, pitch, 64 if i % 4 == 0 else 52)
        pad.note(t, bar, tonic + 12 + tones[0], 40)
        pad.note(t, bar, tonic + 12 + tones[2], 36)
    melody(rng, flute, tonic, progression, bar, 4, 6, [1, 1, 0.5, 2], octave=24, velocity=70)
    melody(rng, flute, tonic, progression, bar, 12, 7, [1, 2, 1, 1.5, 0.5], octave=24, velocity=72)
    return 84, [guitar, flute, pad], bars * bar


def road():
    """Harp and a halo pad over a low pulse in E minor: on the road at dawn."""
    rng = random.Random(37)
    tonic = 40  # E2
    progression = [0, 6, 5, 6, 0, 2, 3, 4]
    bar = 4 * TICKS
    bars = 20
    harp = Track(0, HARP, volume=96, pan=70)
    pad = Track(1, PAD_HALO, volume=60, pan=58, reverb=110)
    bass = Track(2, CELLO, volume=72, pan=54)
    for b in range(bars):
        degree = progression[b % len(progression)]
        tones = chord(tonic, degree)
        t = b * bar
        for tone in tones:
            pad.note(t, bar, tonic + 12 + tone, 44)
        for i in range(4):
            bass.note(t + i * TICKS, TICKS * 3 // 4, tonic + tones[0], 70 if i == 0 else 56)
        for i in range(8):
            step = [0, 1, 2, 1][i % 4]
            harp.note(t + i * TICKS // 2, TICKS, tonic + 24 + tones[step], 54)
    melody(rng, harp, tonic, progression, bar, 4, 6, [1, 0.5, 0.5, 1, 2], octave=36, velocity=74)
    melody(rng, harp, tonic, progression, bar, 12, 7, [1, 1, 2], octave=36, velocity=74)
    return 76, [harp, pad, bass], bars * bar


TRACKS = {"embers": embers, "watch": watch, "road": road}

if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: compose.py OUTDIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, make in TRACKS.items():
        tempo, tracks, end = make()
        write_midi(out / f"{name}.mid", tempo, tracks, end)
        print(f"{name}: {end / TICKS * 60 / tempo:.0f} s at {tempo} bpm")
