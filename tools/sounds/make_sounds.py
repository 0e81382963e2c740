#!/usr/bin/env python3
"""Synthesises the game's sound effects and background music from scratch.

Everything here is generated from sine waves and seeded noise, so the files are ours to license
(CC0, see assets/LICENSES.md). Run from anywhere:

    python3 tools/sounds/make_sounds.py [output folder]

The music is encoded to MP3 with the `lame` command (Debian package "lame"). Output is
deterministic: the same script writes the same samples.
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(into, sound, at_seconds, gain=1.0):
    start = int(at_seconds * RATE)
    need = start + len(sound)
    if need > len(into):
        into.extend([0.0] * (need - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v * gain
    return into


def bell(freq, seconds, decay, partials=((1.0, 1.0), (2.0, 0.35), (3.01, 0.12)), attack=0.004):
    """A struck tone: a few partials under an exponential decay with a short attack."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        v = 0.0
        for ratio, amp in partials:
            v += amp * math.sin(2 * math.pi * freq * ratio * t)
        out.append(v * env)
    return out


def noise_burst(seconds, decay, rng, lowpass=0.3):
    """Seeded white noise through a one-pole low-pass, under an exponential decay."""
    n = int(seconds * RATE)
    out, y = [], 0.0
    for i in range(n):
        t = i / RATE
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * math.exp(-t * decay))
    return out


def normalise(samples, peak=0.85):
    top = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / top for v in samples]


def fade_out(samples, seconds):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - n + i] *= 1.0 - i / n
    return samples


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples)
        w.writeframes(frames)


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def match_sound():
    # Two quick rising chimes: the piece has found its place.
    out = silence(0.0)
    mix(out, bell(note("E6"), 0.18, 22), 0.0, 0.7)
    mix(out, bell(note("B6"), 0.30, 14), 0.06, 0.8)
    return fade_out(normalise(out), 0.03)


def complete_sound():
    # A rising major arpeggio that rings out: the picture is done.
    out = silence(0.0)
    for i, n in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        mix(out, bell(note(n), 1.4 - i * 0.1, 3.5), i * 0.11, 0.6)
    mix(out, bell(note("C4"), 1.6, 2.5, partials=((1.0, 1.0), (2.0, 0.2))), 0.0, 0.4)
    return fade_out(normalise(out), 0.2)


def fireworks_sound():
    rng = random.Random(20180901)
    out = silence(2.4)
    # Rising whistle, then a boom, then crackles scattered over the tail.
    whistle, phase = [], 0.0
    for i in range(int(0.5 * RATE)):
        t = i / RATE
        phase += 2 * math.pi * (900 + 1400 * t) / RATE
        whistle.append(math.sin(phase) * 0.25 * min(1.0, t / 0.05) * (1.0 - t / 0.5))
    mix(out, whistle, 0.0)
    mix(out, noise_burst(1.2, 5.0, rng, lowpass=0.08), 0.5, 1.4)
    for _ in range(38):
        mix(out, noise_burst(0.05, 90.0, rng, lowpass=0.6), 0.6 + rng.uniform(0, 1.5), rng.uniform(0.2, 0.6))
    return fade_out(normalise(out), 0.3)


def click_sound():
    rng = random.Random(7)
    out = silence(0.0)
    mix(out, bell(1800, 0.045, 120, partials=((1.0, 1.0),), attack=0.0005), 0.0, 0.8)
    mix(out, noise_burst(0.02, 250, rng, lowpass=0.7), 0.0, 0.4)
    return normalise(out, 0.7)


def tap_sound():
    out = silence(0.0)
    mix(out, bell(660, 0.09, 55, partials=((1.0, 1.0), (2.0, 0.25)), attack=0.001), 0.0)
    return fade_out(normalise(out, 0.7), 0.01)


def background_music():
    """32 s of calm music that loops: a slow four-chord pad with a plucked melody over it."""
    rng = random.Random(1535760000)
    beat = 0.5  # 120 beats per minute
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    scale = ["C5", "D5", "E5", "G5", "A5", "C6"]
    bars = 16
    total = bars * 4 * beat
    out = silence(total + 2.0)
    for bar in range(bars):
        chord = chords[bar % 4]
        start = bar * 4 * beat
        for n in chord:
            pad = bell(note(n), 4 * beat + 0.6, 0.9, partials=((1.0, 1.0), (2.0, 0.15)), attack=0.25)
            mix(out, pad, start, 0.16)
        mix(out, bell(note(chord[0]) / 2, 4 * beat, 1.6, partials=((1.0, 1.0),), attack=0.02), start, 0.22)
        for b in range(8):
            if rng.random() < 0.62:
                mix(out, bell(note(rng.choice(scale)), 0.9, 5.0), start + b * beat / 2, 0.2)
    # Fold the ringing tail back onto the start so the loop joins without a gap.
    tail = out[int(total * RATE):]
    out = out[:int(total * RATE)]
    for i, v in enumerate(tail):
        out[i] += v
    return normalise(out, 0.6)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..",
                                                                 "assets", "Sound")
    os.makedirs(folder, exist_ok=True)
    effects = {
        "Match.wav": match_sound,
        "Complete.wav": complete_sound,
        "Fireworks.wav": fireworks_sound,
        "se_btnclick": click_sound,  # looked up by this exact name, without extension
        "Btn_tap.wav": tap_sound,
    }
    for name, make in effects.items():
        write_wav(os.path.join(folder, name), make())
        print("wrote", name)
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "music.wav")
        write_wav(raw, background_music())
        target = os.path.join(folder, "Background01.mp3")
        subprocess.run(["lame", "--quiet", "-b", "96", "-m", "m", raw, target], check=True)
    print("wrote Background01.mp3")


if __name__ == "__main__":
    main()
