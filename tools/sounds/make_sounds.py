#!/usr/bin/env python3
"""Synthesises Zarnith's two end-of-game sounds.

    tools/sounds/make_sounds.py            writes resources/sounds/*.wav
    tools/sounds/make_sounds.py --out DIR  writes them into DIR instead
    tools/sounds/make_sounds.py --check    checks the committed files: format,
                                           length, peak, and that they match
                                           what this script makes now

winner.wav  a bright fanfare: a rising C major arpeggio in a brassy timbre
            that opens into a held chord.
loser.wav   a calm "game over" cadence: E, D, C falling to the tonic in a
            soft, mellow timbre. It also ends games between two humans, so
            it must not sound like a jeer.

Both are 16-bit PCM mono at 44.1 kHz, about a second long (the victory box
waits for the sound to end), normalised to a peak just below full scale,
with short fades at both ends so that they start and stop without a click.

Only the Python 3 standard library is used, and nothing is random: the same
script always writes the same samples.
"""

import argparse
import math
import os
import struct
import sys
import wave

RATE = 44100
PEAK = 0.89            # about -1 dBFS
FADE_IN = 0.004        # seconds, at the very start of the file
FADE_OUT = 0.025       # seconds, at the very end of the file

SOUND_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                         os.pardir, os.pardir, "resources", "sounds")


def note_hz(name):
    """Equal-tempered frequency of a note name such as "C5" or "F#4"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    letter, rest = name[0], name[1:]
    semitone = steps[letter]
    if rest.startswith("#"):
        semitone, rest = semitone + 1, rest[1:]
    elif rest.startswith("b"):
        semitone, rest = semitone - 1, rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


def raised_cosine(x):
    """0 at x <= 0, 1 at x >= 1, a smooth S-curve in between."""
    if x <= 0.0:
        return 0.0
    if x >= 1.0:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * x)


def add_brass(buf, freq, start, hold, gain=1.0, vibrato=False,
              duck_at=None, duck_to=1.0):
    """A brassy note: a few harmonics that brighten as the note swells.

    With duck_at, the note drops smoothly to duck_to of its level from that
    many seconds after its start, and rings on underneath what follows."""
    attack, decay, sustain, release = 0.022, 0.090, 0.78, 0.070
    base = [1.0, 0.62, 0.46, 0.30, 0.19, 0.11, 0.06]
    first = int(start * RATE)
    length = int((hold + release) * RATE)
    phase = 0.0
    for i in range(length):
        n = first + i
        if n >= len(buf):
            break
        t = i / RATE
        if t < attack:
            env = raised_cosine(t / attack)
        elif t < attack + decay:
            env = 1.0 - (1.0 - sustain) * raised_cosine((t - attack) / decay)
        else:
            env = sustain
        if duck_at is not None and t > duck_at:
            env *= 1.0 - (1.0 - duck_to) * raised_cosine((t - duck_at) / 0.04)
        if t > hold:
            env *= 1.0 - raised_cosine((t - hold) / release)
        # Brightness: upper harmonics open up during the attack.
        bright = 0.55 + 0.45 * raised_cosine(t / (attack * 2.5))
        f = freq
        if vibrato and t > 0.15:
            depth = 0.004 * raised_cosine((t - 0.15) / 0.15)
            f = freq * (1.0 + depth * math.sin(2.0 * math.pi * 5.2 * t))
        phase += 2.0 * math.pi * f / RATE
        s = 0.0
        weight = 1.0
        for k, amp in enumerate(base, start=1):
            if freq * k > RATE / 2.2:
                break
            s += amp * weight * math.sin(k * phase)
            weight *= bright
        buf[n] += gain * env * s


def add_mellow(buf, freq, start, hold, gain=1.0):
    """A soft note: mostly the fundamental, a struck onset, a slow decay."""
    attack, release, tau = 0.035, 0.110, 0.55
    base = [1.0, 0.22, 0.07, 0.025]
    first = int(start * RATE)
    length = int((hold + release) * RATE)
    phase = 0.0
    for i in range(length):
        n = first + i
        if n >= len(buf):
            break
        t = i / RATE
        env = raised_cosine(t / attack) * math.exp(-t / tau)
        if t > hold:
            env *= 1.0 - raised_cosine((t - hold) / release)
        phase += 2.0 * math.pi * freq / RATE
        # The overtones fade faster than the fundamental: the tone softens.
        soft = math.exp(-t / 0.18)
        s = 0.0
        for k, amp in enumerate(base, start=1):
            s += amp * (soft ** (k - 1)) * math.sin(k * phase)
        buf[n] += gain * env * s


def winner():
    total = 1.00
    buf = [0.0] * int(total * RATE)
    step = 0.125
    arpeggio = ["C5", "E5", "G5"]
    for i, name in enumerate(arpeggio):
        # Each note of the arpeggio keeps ringing softly under the next ones.
        add_brass(buf, note_hz(name), i * step, total - i * step - 0.1,
                  duck_at=step, duck_to=0.3)
    top = len(arpeggio) * step
    add_brass(buf, note_hz("C6"), top, total - top - 0.08, gain=1.0, vibrato=True)
    add_brass(buf, note_hz("C4"), top, total - top - 0.08, gain=0.35)
    return buf


def loser():
    total = 1.10
    buf = [0.0] * int(total * RATE)
    add_mellow(buf, note_hz("E4"), 0.00, 0.27)
    add_mellow(buf, note_hz("D4"), 0.30, 0.27)
    add_mellow(buf, note_hz("C4"), 0.60, total - 0.60 - 0.11)
    # A quiet octave and fifth under the tonic settle the cadence.
    add_mellow(buf, note_hz("C3"), 0.60, total - 0.60 - 0.11, gain=0.35)
    add_mellow(buf, note_hz("G3"), 0.60, total - 0.60 - 0.11, gain=0.18)
    return buf


def finish(buf):
    """Fades both ends, normalises the peak, converts to 16-bit samples."""
    n = len(buf)
    fade_in = int(FADE_IN * RATE)
    fade_out = int(FADE_OUT * RATE)
    for i in range(fade_in):
        buf[i] *= raised_cosine(i / fade_in)
    for i in range(fade_out):
        buf[n - 1 - i] *= raised_cosine(i / fade_out)
    peak = max(abs(v) for v in buf)
    scale = PEAK * 32767.0 / peak
    return [max(-32767, min(32767, int(round(v * scale)))) for v in buf]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def read_wav(path):
    with wave.open(path, "rb") as w:
        params = (w.getnchannels(), w.getsampwidth(), w.getframerate(),
                  w.getcomptype())
        frames = w.readframes(w.getnframes())
    return params, list(struct.unpack("<%dh" % (len(frames) // 2), frames))


SOUNDS = {"winner.wav": winner, "loser.wav": loser}


def check(directory):
    """Returns a list of problems with the committed sound files."""
    problems = []
    for name, make in SOUNDS.items():
        path = os.path.join(directory, name)
        if not os.path.exists(path):
            problems.append("%s: missing" % name)
            continue
        try:
            params, samples = read_wav(path)
        except (wave.Error, EOFError, struct.error) as e:
            problems.append("%s: not a readable WAV file (%s)" % (name, e))
            continue
        if params != (1, 2, RATE, "NONE"):
            problems.append("%s: expected 16-bit PCM mono at %d Hz, got "
                            "channels=%d width=%d rate=%d" % ((name, RATE) + params[:3]))
            continue
        seconds = len(samples) / RATE
        if not 0.6 <= seconds <= 1.5:
            problems.append("%s: %.2f s long, expected about a second" % (name, seconds))
        peak = max(abs(s) for s in samples) / 32768.0
        if not 0.7 <= peak < 0.99:
            problems.append("%s: peak %.3f of full scale, expected just below it"
                            % (name, peak))
        if abs(samples[0]) > 64 or abs(samples[-1]) > 64:
            problems.append("%s: does not start and end near silence" % name)
        fresh = finish(make())
        if len(fresh) != len(samples) or any(
                abs(a - b) > 1 for a, b in zip(fresh, samples)):
            problems.append("%s: differs from what %s makes now; run it again "
                            "and commit the result" % (name, os.path.basename(__file__)))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=SOUND_DIR,
                        help="folder to write into (default: resources/sounds)")
    parser.add_argument("--check", action="store_true",
                        help="check the files in the folder instead of writing them")
    args = parser.parse_args()
    directory = os.path.normpath(args.out)
    if args.check:
        problems = check(directory)
        for p in problems:
            print(p, file=sys.stderr)
        print("sounds: %s" % ("FAILED" if problems else "ok"))
        return 1 if problems else 0
    os.makedirs(directory, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = finish(make())
        write_wav(os.path.join(directory, name), samples)
        print("%s: %.2f s" % (name, len(samples) / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
