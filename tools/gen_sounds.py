#!/usr/bin/env python3
"""Writes the game's sound bank: assets/audio/<name>.wav for every sound item and music track the code plays.

The code names its sounds by text ("消除方块", "onClick", "战斗界面BGM", ...) through AudioMgr (PlaySFX,
PlayMusic, StopPlaySFX) and, in a few places, straight on the audio player. This tool reads those names
out of src/, synthesizes each one from its recipe in RECIPES below, and writes it as a 22050 Hz mono
16-bit WAV file named exactly as the player looks it up: assets/audio/ + name + ".wav" (UTF-8 file name).

    python3 tools/gen_sounds.py              # rewrite the sound bank
    python3 tools/gen_sounds.py --check      # fail when a name has no file, a file no name, or a file is stale
    python3 tools/gen_sounds.py --names      # print the names the code plays, one a line ("music\\t" or "sound\\t")

Every sound comes from fixed numbers and a seeded noise generator, so every run writes the same bytes.
A recipe whose name the code does not play yet (the main screen's music, the wheel, the tutorial's
voice clips) waits here and is written once its caller lands. Python 3 standard library only.
"""

import argparse
import io
import math
import os
import pathlib
import re
import sys
import wave
from array import array

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
DEFAULT_OUT = ROOT / "assets" / "audio"
RATE = 22050
EXTENSION = ".wav"

# ---------------------------------------------------------------------------------------------------
# Reading the names out of the code
# ---------------------------------------------------------------------------------------------------

# Calls whose first argument is a sound name, and whether the name is a music track.
#   AudioMgr::Instance().PlaySFX("...") / PlayMusic / StopPlaySFX
#   world.service<Audio>().player().playSound("...") / playMusic / stopSound / isPlaying
CALL = re.compile(r"(?:\.|->)\s*(PlaySFX|PlayMusic|StopPlaySFX|playSound|playMusic|stopSound|isPlaying)\s*\(")
MUSIC_CALLS = {"PlayMusic", "playMusic"}

# The audio layers themselves pass on a name they were given; nothing to read there.
AUDIO_LAYERS = ("src/platform/audio/", "src/platform/sdl/mixer_audio_player.")

# Helpers that take a sound name and hand it on: (file of the hand-on, its argument) -> the helper's call
# form, whose own callers give the names. A hand-on not listed here fails the scan.
FORWARDERS = {
    ("src/foundation/audio/audio_mgr.cpp", "sfxid"): None,      # AudioMgr to the player: scanned above
    ("src/foundation/audio/audio_mgr.cpp", "musicID"): None,
    ("src/screens/popups/popup_links.cpp", "name"): (r"\bpopups::playSound\s*\(", False),
    # The tutorial's voice clips: every step names its clip as a literal.
    ("src/screens/tutorial/guide_mgr.cpp", "clip"): (r"\bPlayGuideAudio\s*\((?=\s*\")", False),
    ("src/screens/tutorial/guide_mgr.cpp", "name"): (r"\bStopGuideAudio\s*\((?=\s*\")", False),
}

# Names put together while the game runs: (file, argument as written, spaces removed) -> every name it
# can give. An entry whose call is gone fails the scan, so the list follows the code.
EXPANSIONS = {
}


class ScanError(Exception):
    pass


# Comments and literals: a line comment, a block comment, a raw string R"delim(...)delim", a string, a
# character literal (not the digit separator of 1'000).
TOKEN = re.compile(r"""//[^\n]*|/\*.*?(?:\*/|\Z)|(?<!\w)R"([^(\s]*)\(.*?\)\1"|"(?:[^"\\\n]|\\.)*"?|(?<!\w)'(?:[^'\\\n]|\\.)*'?""",
                   re.S)


def strip_comments(text):
    """(code, masked): the text with comments blanked out (newlines kept), and the same text with the
    inside of every string and character literal blanked too, so calls are looked for in code only.
    Both keep every character's position."""
    code, masked, last = [], [], 0
    for m in TOKEN.finditer(text):
        code.append(text[last:m.start()])
        masked.append(text[last:m.start()])
        token = m.group(0)
        if token.startswith("/"):
            blank = re.sub(r"[^\n]", " ", token)
            code.append(blank)
            masked.append(blank)
        else:
            opening = 2 if token.startswith("R") else 1
            code.append(token)
            masked.append(token[:opening] + re.sub(r"[^\n]", "x", token[opening:-1]) + token[-1:])
        last = m.end()
    code.append(text[last:])
    masked.append(text[last:])
    return "".join(code), "".join(masked)


STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def unescape(body):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), body)


def call_argument(text, open_paren):
    """Where the first argument of the call whose '(' is at open_paren lies: (start, end)."""
    depth, i = 0, open_paren
    start = open_paren + 1
    while i < len(text):
        c = text[i]
        if c == '"':
            m = STRING.match(text, i)
            i = m.end() if m else i + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return start, i
        elif c == "," and depth == 1:
            return start, i
        i += 1
    raise ScanError("unclosed call")


def literal_names(arg):
    """The names of an argument made of string literals only (one, adjacent ones, or a choice a ? "x" : "y")."""
    if not STRING.search(arg):
        return None
    rest = STRING.sub("", arg)
    if '"' in rest or "+" in rest or "(" in rest:
        return None
    if "?" in rest:
        return [unescape(m.group(1)) for m in STRING.finditer(arg)]
    if rest.strip():
        return None
    return ["".join(unescape(m.group(1)) for m in STRING.finditer(arg))]


def constant_names(text, ident):
    """Every literal the file gives the identifier: `kName = "..."`, `name{"..."}`, `sound = "...", ...`."""
    last = ident.split("::")[-1]
    pattern = re.compile(r"\b" + re.escape(last) + r'\s*(?:=|\{|\()\s*"((?:[^"\\\n]|\\.)*)"')
    return [unescape(m.group(1)) for m in pattern.finditer(text)]


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def scan(src=SRC):
    """{name: is_music} for every name the code plays; raises ScanError on a name it cannot read."""
    files = sorted(p for p in src.rglob("*") if p.suffix in (".cpp", ".h") and p.is_file())
    texts = {p.relative_to(src.parent).as_posix(): strip_comments(p.read_text(encoding="utf-8")) for p in files}
    forms = [(CALL, None)]
    for target in FORWARDERS.values():
        if target:
            forms.append((re.compile(target[0]), target[1]))
    names, errors, used_expansions, used_forwarders = {}, [], set(), set()

    def add(name, music, where):
        if not name:
            errors.append(f"{where}: an empty sound name")
        names[name] = names.get(name, False) or music

    for rel, (text, masked) in texts.items():
        for pattern, forward_music in forms:
            for m in pattern.finditer(masked):
                method = m.group(1) if pattern is CALL else None
                music = method in MUSIC_CALLS if method else forward_music
                start, end = call_argument(masked, m.end() - 1)
                arg = text[start:end].strip()
                where = f"{rel}:{line_of(text, m.start())}"
                if not arg:
                    continue  # isPlaying() of a tween or an effect: no name
                found = literal_names(arg)
                if found is None and re.fullmatch(r"[A-Za-z_][\w:]*", arg):
                    found = constant_names(text, arg) or None
                    if found is None and (rel, arg) in FORWARDERS:
                        used_forwarders.add((rel, arg))
                        continue
                    if found is None and rel.startswith(AUDIO_LAYERS):
                        continue
                key = (rel, re.sub(r"\s+", "", arg))
                if found is None and key in EXPANSIONS:
                    found = EXPANSIONS[key]
                    used_expansions.add(key)
                if found is None:
                    errors.append(f"{where}: cannot read the sound names of `{arg}`; pass a literal or a constant "
                                  f"of the file, or list the call in tools/gen_sounds.py: in FORWARDERS when a helper "
                                  f"hands on its argument, in EXPANSIONS when the name is put together at run time")
                    continue
                for name in found:
                    add(name, music, where)
    for key in EXPANSIONS:
        if key not in used_expansions:
            errors.append(f"{key[0]}: no call `{key[1]}` any more; remove its EXPANSIONS entry")
    for key in FORWARDERS:
        if key not in used_forwarders and (src.parent / key[0]).is_file():
            errors.append(f"{key[0]}: no call hands on `{key[1]}` any more; remove its FORWARDERS entry")
    if errors:
        raise ScanError("\n".join(errors))
    return names


# ---------------------------------------------------------------------------------------------------
# Synthesis: signals are lists of floats in -1..1 at RATE samples a second
# ---------------------------------------------------------------------------------------------------

TAU = 2 * math.pi


class Noise:
    """A seeded linear congruential generator: the same noise on every machine and every run."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0

    def samples(self, count):
        return [self.next() for _ in range(count)]


def count(seconds):
    """The number of samples of a length: at least one."""
    return max(1, offset(seconds))


def offset(seconds):
    """The sample at which a time falls."""
    return int(round(seconds * RATE))


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def frac(x):
    return x - math.floor(x)


# Each shape turns a list of phases (in turns) into samples.
SHAPES = {
    "sine": lambda ps: [math.sin(TAU * p) for p in ps],
    "triangle": lambda ps: [4 * f - 1 if f < 0.5 else 3 - 4 * f for f in map(frac, ps)],
    "square": lambda ps: [1.0 if f < 0.5 else -1.0 for f in map(frac, ps)],
    "pulse": lambda ps: [1.0 if f < 0.25 else -1 / 3 for f in map(frac, ps)],   # a quarter duty, no offset
    "saw": lambda ps: [2 * f - 1 for f in map(frac, ps)],
}


def tone(seconds, f0, f1=None, shape="sine", curve=1.0, vibrato=(0.0, 0.0)):
    """A tone gliding from f0 to f1 Hz (exponentially; curve > 1 holds f0 longer), optionally with vibrato
    (rate Hz, depth as a fraction of the frequency)."""
    n = count(seconds)
    f1 = f0 if f1 is None else f1
    rate, depth = vibrato
    if f1 == f0 and not depth:
        step = f0 / RATE
        return SHAPES[shape]([step * (i + 1) for i in range(n)])
    if f1 == f0:
        freqs = [f0] * n
    else:
        ratio = f1 / f0
        freqs = [f0 * ratio ** ((i / n) ** curve) for i in range(n)]
    if depth:
        w = TAU * rate / RATE
        freqs = [f * (1 + depth * math.sin(w * i)) for i, f in enumerate(freqs)]
    phases, phase = [0.0] * n, 0.0
    for i, f in enumerate(freqs):
        phase += f
        phases[i] = phase / RATE
    return SHAPES[shape](phases)


def envelope(signal, attack=0.005, decay=None, hold=0.0, release=0.01):
    """Shapes a signal: a linear attack, then either an exponential decay (time constant `decay` s) or a
    flat hold, and a linear release at the end. Changes the list in place and returns it."""
    n = len(signal)
    if decay:
        start, k = min(n, offset(attack + hold)), 1.0 / (decay * RATE)
        signal[start:] = [x * math.exp(-i * k) for i, x in enumerate(signal[start:])]
    a, r = min(n, count(attack)), min(n, count(release))
    for i in range(a):
        signal[i] *= i / a
    for i in range(r):
        signal[n - 1 - i] *= (i + 1) / r
    return signal


def gain(signal, g):
    return [s * g for s in signal]


def mix(*parts, length=None):
    """Adds (offset seconds, signal) parts together, cut to `length` seconds when given."""
    if any(at < 0 for at, _ in parts):
        raise ValueError("a part starts before its sound")
    end = max(offset(at) + len(sig) for at, sig in parts) if length is None else count(length)
    out = [0.0] * end
    for at, sig in parts:
        o = offset(at)
        m = max(0, min(len(sig), end - o))
        out[o:o + m] = [x + y for x, y in zip(out[o:o + m], sig)]
    return out


def biquad(signal, kind, freq, q=0.707):
    """An RBJ biquad filter ("low", "high" or "band") at a fixed frequency."""
    w = TAU * freq / RATE
    cw, alpha = math.cos(w), math.sin(w) / (2 * q)
    if kind == "low":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
    elif kind == "high":
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    elif kind == "band":
        b = [alpha, 0.0, -alpha]
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2 = b[0] / a0, b[1] / a0, b[2] / a0
    a1, a2 = a1 / a0, a2 / a0
    out, x1, x2, y1, y2 = [0.0] * len(signal), 0.0, 0.0, 0.0, 0.0
    for i, x in enumerate(signal):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def swept_band(signal, f0, f1, q=2.0):
    """A band-pass whose centre glides from f0 to f1 Hz (a state-variable filter), for whooshes."""
    n = len(signal)
    low = band = 0.0
    out = [0.0] * n
    damp = 1.0 / q
    for i, x in enumerate(signal):
        f = f0 * (f1 / f0) ** (i / n)
        k = 2 * math.sin(math.pi * min(f, RATE / 6) / RATE)
        low += k * band
        high = x - low - damp * band
        band += k * high
        out[i] = band
    return out


# --- Building blocks of the sound items ------------------------------------------------------------------

def pop(f0=900.0, f1=250.0, seconds=0.12, shape="sine", seed=1, click=0.3):
    """A bubble pop: a fast downward glide with a tiny noise click at its start."""
    body = envelope(tone(seconds, f0, f1, shape, curve=0.5), attack=0.002, decay=seconds / 3)
    tick = envelope(biquad(Noise(seed).samples(count(0.012)), "high", 2500), attack=0.0005, decay=0.003)
    return mix((0, body), (0, gain(tick, click)))


def bell(freq, seconds=0.8, decay=0.25, bright=1.0):
    """A struck bell: a few inharmonic partials, the high ones dying first."""
    partials = [(1.0, 1.0), (2.76, 0.5 * bright), (5.40, 0.25 * bright), (8.93, 0.12 * bright)]
    parts = []
    for ratio, level in partials:
        parts.append((0, gain(envelope(tone(seconds, freq * ratio), attack=0.002, decay=decay / ratio ** 0.5), level)))
    return mix(*parts)


def chime(notes, step=0.08, seconds=0.7, decay=0.22, bright=1.0):
    """Bell notes (MIDI numbers) struck one after another."""
    return mix(*[(i * step, bell(midi(n), seconds, decay, bright)) for i, n in enumerate(notes)])


def whoosh(seconds=0.45, f0=400.0, f1=2500.0, seed=2, q=1.5, peak=0.5):
    """Air rushing past: noise through a gliding band-pass, swelling to `peak` (fraction of the length)."""
    sig = swept_band(Noise(seed).samples(count(seconds)), f0, f1, q)
    n = len(sig)
    p = max(1, int(n * peak))
    return [s * (i / p if i < p else max(0.0, (n - i) / (n - p))) for i, s in enumerate(sig)]


def click(freq=2200.0, seconds=0.03, seed=3):
    """A dry button click."""
    knock = envelope(tone(seconds, freq, freq * 0.6, "triangle"), attack=0.0005, decay=0.006)
    tick = envelope(biquad(Noise(seed).samples(count(seconds)), "band", freq * 1.5, 1.5), attack=0.0005, decay=0.004)
    return mix((0, knock), (0, gain(tick, 0.6)))


def boom(seconds=0.7, thump=70.0, seed=4, crackle=0.6, colour=1800.0):
    """An explosion: a low falling thump under a burst of filtered noise."""
    low = envelope(tone(seconds, thump * 2.2, thump * 0.6, "sine", curve=0.4), attack=0.002, decay=seconds / 4)
    burst = envelope(biquad(Noise(seed).samples(count(seconds)), "low", colour), attack=0.001, decay=seconds / 5)
    return mix((0, low), (0, gain(burst, crackle)))


def zap(seconds=0.5, f0=90.0, seed=5):
    """An electric crackle: a buzzing square whose pitch jumps at random, through a high-pass."""
    rnd = Noise(seed)
    n = count(seconds)
    out, phase, f = [0.0] * n, 0.0, f0
    for i in range(n):
        if i % 180 == 0:
            f = f0 * (1.5 + rnd.next())
        phase += f / RATE
        out[i] = (1.0 if frac(phase) < 0.5 else -1.0) * (0.6 + 0.4 * rnd.next())
    return envelope(biquad(out, "high", 600), attack=0.003, decay=seconds / 2.5)


def bubbles(seconds=0.6, seed=6, low=500.0, high=1400.0, every=0.05):
    """A run of small rising blips, as of fizz."""
    rnd = Noise(seed)
    parts, t = [], 0.0
    while t < seconds - 0.06:
        f = low + (high - low) * (rnd.next() + 1) / 2
        parts.append((t, gain(envelope(tone(0.05, f, f * 1.8, curve=0.7), attack=0.002, decay=0.015),
                              0.5 + 0.25 * rnd.next())))
        t += every * (0.6 + 0.4 * (rnd.next() + 1))
    return mix(*parts, length=seconds)


def rise(seconds=0.5, f0=300.0, f1=1200.0, shape="triangle", shimmer=0.0):
    """A rising sweep, optionally with a fast tremolo shimmer."""
    sig = envelope(tone(seconds, f0, f1, shape, vibrato=(9.0, 0.015)), attack=0.02, hold=seconds, release=0.12)
    if shimmer:
        sig = [s * (1 - shimmer + shimmer * math.sin(TAU * 18 * i / RATE) ** 2) for i, s in enumerate(sig)]
    return sig


def ticks(seconds, interval, freq=1800.0, seed=7):
    """A ratchet: clicks at a steady interval (a wheel turning)."""
    parts, t, k = [], 0.0, 0
    while t < seconds - 0.03:
        parts.append((t, gain(click(freq * (1.0 if k % 2 else 0.85), 0.025, seed + k), 0.8)))
        t += interval
        k += 1
    return mix(*parts, length=seconds)


def crack(seconds=0.25, seed=8, colour=3000.0):
    """A brittle snap (chocolate, hard candy)."""
    snaps = []
    rnd = Noise(seed)
    for k in range(4):
        burst = envelope(biquad(rnd.samples(count(0.04)), "band", colour * (0.8 + 0.3 * k), 2.0), attack=0.0005,
                         decay=0.008)
        snaps.append((k * 0.018 + 0.004 * (rnd.next() + 1), burst))
    return mix(*snaps, length=seconds)


def voice(index):
    """A stand-in for a spoken tutorial hint: a few vowel-like syllables with a gently falling pitch."""
    rnd = Noise(100 + index)
    syllables = 3 + index % 3
    formants = [(730, 1090), (270, 2290), (530, 1840), (570, 840), (300, 870), (660, 1720)]
    parts, t = [], 0.0
    base = 190.0 + 6 * (index % 5)
    for s in range(syllables):
        length = 0.16 + 0.05 * (rnd.next() + 1)
        f = base * (1.08 - 0.05 * s)
        src = tone(length, f, f * 0.94, "saw", vibrato=(5.5, 0.01))
        f1, f2 = formants[int((rnd.next() + 1) * 3) % len(formants)]
        vowel = mix((0, biquad(src, "band", f1, 5.0)), (0, gain(biquad(src, "band", f2, 6.0), 0.6)))
        parts.append((t, envelope(vowel, attack=0.02, hold=length, release=0.05)))
        t += length + 0.04
    return mix(*parts, length=t + 0.05)


def sad(seconds=1.2):
    """The lost-level phrase: three falling notes, the last one drooping."""
    notes = [(0.0, 67, 0.3), (0.3, 63, 0.3), (0.6, 60, 0.6)]
    parts = []
    for at, note, length in notes:
        f = midi(note)
        sig = tone(length, f, f * (0.94 if note == 60 else 1.0), "triangle", vibrato=(5.0, 0.01))
        parts.append((at, envelope(sig, attack=0.01, decay=length / 1.5)))
    return mix(*parts, length=seconds)


# --- Music: short loops, rendered around a ring so the last notes' tails sound into the first beat --------

def kick(seconds=0.25):
    return envelope(tone(seconds, 150, 45, "sine", curve=0.3), attack=0.001, decay=0.07)


def hat(seed, seconds=0.05):
    return gain(envelope(biquad(Noise(seed).samples(count(seconds)), "high", 6000), attack=0.0005, decay=0.012), 0.5)


def pluck(freq, seconds, seed, bright=0.5):
    """A plucked string (Karplus-Strong), its noise seeded."""
    period = max(2, int(round(RATE / freq)))
    rnd = Noise(seed)
    ring = [rnd.next() for _ in range(period)]
    centre = sum(ring) / period
    ring = [x - centre for x in ring]   # the string rests at zero
    n = count(seconds)
    out = [0.0] * n
    for i in range(n):
        j = i % period
        nxt = ring[(j + 1) % period]
        out[i] = ring[j]
        ring[j] = (ring[j] * (1 - bright) + nxt * bright) * 0.996
    return envelope(out, attack=0.001, hold=seconds, release=0.05)


def lead(freq, seconds, shape="pulse"):
    sig = tone(seconds, freq, shape=shape, vibrato=(5.0, 0.004))
    return envelope(biquad(sig, "low", 3200), attack=0.01, decay=max(0.15, seconds * 0.8), release=0.03)


def pad(freqs, seconds):
    # Each voice a hair sharp of the next, so the chord beats slowly instead of sounding like one tone.
    parts = [(0, gain(tone(seconds, f * (1 + 0.0015 * k), shape="triangle"), 1 / len(freqs)))
             for k, f in enumerate(freqs)]
    return envelope(mix(*parts), attack=seconds * 0.3, hold=seconds, release=seconds * 0.4)


def loop(bpm, bars, events):
    """Renders (beat, sound) events into a loop of `bars` 4/4 bars; sound past the end wraps to the start."""
    beat = 60.0 / bpm
    n = count(bars * 4 * beat)
    out = [0.0] * n
    for at, sig in events:
        o = int(round(at * beat * RATE))
        for i, s in enumerate(sig):
            out[(o + i) % n] += s
    return out


def song(bpm, chords, melody, bass_octave=36, drums=True, lead_shape="pulse", swing_hats=False, seed=50):
    """A loop of one chord a bar: a pad, a bass on beats 1 and 3, a melody of (beat, length, MIDI) notes and
    optionally a kick on each beat with off-beat hats."""
    beat = 60.0 / bpm
    events = []
    for bar, chord in enumerate(chords):
        start = bar * 4
        events.append((start, gain(pad([midi(n) for n in chord], 4 * beat), 0.22)))
        root = chord[0] % 12 + bass_octave
        for b in (0, 2):
            events.append((start + b, gain(pluck(midi(root), 2 * beat * 0.9, seed + bar * 4 + b, 0.4), 0.5)))
        if drums:
            for b in range(4):
                events.append((start + b, gain(kick(), 0.55 if b % 2 == 0 else 0.35)))
                events.append((start + b + (0.6 if swing_hats else 0.5), hat(seed + bar * 8 + b)))
    for at, length, note in melody:
        events.append((at, gain(lead(midi(note), length * beat * 0.95, lead_shape), 0.3)))
    return loop(bpm, len(chords), events)


def home_theme():
    """The main screen: a bright, easy-going major tune."""
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)]      # C  Am  F  G
    melody = [(0, 1, 72), (1, 1, 76), (2, 2, 79), (4, 1, 77), (5, 1, 76), (6, 2, 72),
              (8, 1, 69), (9, 1, 72), (10, 1.5, 77), (11.5, 0.5, 76), (12, 1, 74), (13, 1, 71), (14, 2, 74)]
    return song(100, chords, melody, lead_shape="triangle", drums=True, swing_hats=True, seed=60)


def battle_theme():
    """The level: quicker, pushing eighth notes over a driving beat."""
    chords = [(57, 60, 64), (53, 57, 60), (60, 64, 67), (55, 59, 62)] * 2   # Am F C G, twice
    riff = [76, 72, 69, 72, 77, 72, 69, 72, 79, 76, 72, 76, 79, 74, 71, 74]
    melody = [(i * 0.5, 0.5, riff[i % 16] - (0 if i < 32 else 12 if i % 2 else 0)) for i in range(64)]
    return song(128, chords, melody, lead_shape="pulse", drums=True, seed=80)


def calm_theme():
    """The settings switch's track: a gentle, slower loop without drums."""
    chords = [(53, 57, 60, 64), (55, 59, 62, 65), (52, 55, 59, 62), (57, 60, 64, 67)]   # Fmaj7 G7 Em7 Am7
    melody = [(0, 3, 72), (3, 1, 74), (4, 2, 76), (6, 2, 74), (8, 3, 72), (11, 1, 71), (12, 4, 69)]
    return song(84, chords, melody, lead_shape="sine", drums=False, seed=70)


# --- The sound bank --------------------------------------------------------------------------------------
# Each entry: name -> (music?, recipe). Names are the code's own; keep them exactly as the code writes them.

def sfx(fn, level=0.8):
    return (False, fn, level)


# Several blasts often go off together (the bonus meteors' bombs at a level's end), so they leave room.
BLAST = 0.6


def music(fn, level=0.7):
    return (True, fn, level)


RECIPES = {
    # Music tracks.
    "首页BGM": music(home_theme),
    "战斗界面BGM": music(battle_theme),
    "BGM": music(calm_theme),

    # Interface.
    "onClick": sfx(lambda: click(2200, 0.04, 3), 0.6),
    "点击按钮": sfx(lambda: mix((0, click(1600, 0.04, 9)), (0.0, gain(pop(1400, 900, 0.08, seed=9), 0.5))), 0.6),
    "弹出弹窗": sfx(lambda: mix((0, pop(500, 1100, 0.14, "triangle", seed=10, click=0.1)),
                             (0.05, gain(bell(midi(84), 0.4, 0.12, 0.5), 0.4)))),
    "咻": sfx(lambda: whoosh(0.4, 700, 3500, seed=15, q=2.2, peak=0.35)),
    "转场": sfx(lambda: whoosh(0.7, 250, 3000, seed=11, q=1.2, peak=0.6)),
    "游戏失败": sfx(sad),
    "奖励时间弹出": sfx(lambda: mix((0, chime([72, 76, 79, 84], 0.07, 0.8, 0.25)),
                                 (0.28, gain(chime([88, 91], 0.06, 0.6, 0.2, 0.6), 0.7)))),
    "宝箱弹出物品": sfx(lambda: mix((0, pop(300, 700, 0.15, "triangle", seed=12)),
                                 (0.1, chime([79, 83, 86, 91], 0.05, 0.7, 0.2)))),
    "转盘转动": sfx(lambda: ticks(5.0, 0.085, 1700, seed=13), 0.6),
    "闯关爱心": sfx(lambda: mix((0, whoosh(0.4, 600, 2200, seed=14, peak=0.4)),
                             (0.35, gain(chime([76, 81, 88], 0.06, 0.6, 0.2), 0.8)))),

    # The board: clears, stars and flights.
    # A group clears ball by ball, up to one every 15 ms, so its pops overlap: each is short and soft.
    "消除方块": sfx(lambda: pop(950, 260, 0.09, seed=20), 0.4),
    "星星到位": sfx(lambda: mix((0, chime([84, 91], 0.05, 0.9, 0.3)), (0, gain(pop(1200, 600, 0.06, seed=21), 0.4)))),
    "步数流星": sfx(lambda: mix((0, whoosh(0.5, 900, 4000, seed=22, q=2.5, peak=0.3)),
                             (0.05, gain(chime([88, 93, 96], 0.09, 0.5, 0.15, 0.7), 0.5)))),
    "步数+5到达": sfx(lambda: chime([79, 84, 88, 91], 0.06, 0.7, 0.22)),
    "汽水增长": sfx(lambda: bubbles(0.8, seed=23, low=400, high=1200, every=0.045), 0.7),
    "瓶子飞": sfx(lambda: whoosh(0.55, 500, 2800, seed=24, q=2.0, peak=0.45)),
    "道具分类": sfx(lambda: mix((0, whoosh(0.35, 1200, 600, seed=25, q=1.5, peak=0.5)),
                             (0.15, whoosh(0.35, 700, 1600, seed=26, q=1.5, peak=0.5)),
                             (0.4, gain(pop(800, 1200, 0.08, "triangle", seed=27), 0.6)))),

    # Props (skills).
    "技能生成": sfx(lambda: mix((0, rise(0.3, 400, 1200, shimmer=0.4)), (0.25, chime([84, 88, 91], 0.05, 0.6, 0.2)))),
    "炸弹合成": sfx(lambda: mix((0, gain(pop(300, 120, 0.2, "square", seed=30), 0.5)),
                             (0.12, chime([72, 79, 84], 0.04, 0.6, 0.2))), BLAST),
    "流行轰炸": sfx(lambda: mix((0, rise(0.35, 200, 900, "saw", 0.3)), (0.32, boom(0.8, 60, seed=31))), BLAST),
    "红色圆形爆炸": sfx(lambda: boom(0.9, 55, seed=32, crackle=0.7, colour=1500), BLAST),
    "橙色正方形爆炸": sfx(lambda: boom(0.8, 65, seed=33, crackle=0.6, colour=2200), BLAST),
    "使用蓄力技能": sfx(lambda: mix((0, rise(0.6, 220, 1400, "saw", 0.5)), (0.5, gain(bell(midi(88), 0.5, 0.15), 0.6)))),
    "蓄力技能弹出": sfx(lambda: mix((0, pop(400, 1000, 0.12, "triangle", seed=34, click=0.1)),
                                 (0.06, gain(bell(midi(86), 0.4, 0.12), 0.5)))),
    "蓄力技能收回": sfx(lambda: pop(1000, 380, 0.14, "triangle", seed=35, click=0.1)),
    "蓄力技能消除方块": sfx(lambda: mix((0, pop(1300, 400, 0.1, seed=36)), (0, gain(bell(midi(91), 0.3, 0.08), 0.3))), 0.45),
    "点击紫色技能": sfx(lambda: mix((0, rise(0.3, 600, 1800, "sine", 0.6)), (0.1, chime([86, 93], 0.05, 0.5, 0.15, 0.8)))),
    "紫色技能--染色": sfx(lambda: mix((0, rise(0.5, 900, 2200, "triangle", 0.7)),
                                  (0.0, gain(bubbles(0.5, seed=37, low=1500, high=3000, every=0.04), 0.4)))),
    "红色技能--十字消除": sfx(lambda: mix((0, whoosh(0.3, 2500, 500, seed=38, q=2.0, peak=0.2)),
                                     (0.05, whoosh(0.3, 500, 2500, seed=39, q=2.0, peak=0.2)),
                                     (0.08, boom(0.5, 80, seed=40, crackle=0.5, colour=2500))), BLAST),
    "红橙技能--横竖消": sfx(lambda: mix((0, whoosh(0.35, 3000, 700, seed=41, q=2.5, peak=0.15)),
                                    (0.05, gain(boom(0.45, 90, seed=42, crackle=0.4, colour=3000), 0.8))), BLAST),
    "绿色技能--爆炸": sfx(lambda: boom(0.7, 70, seed=43, crackle=0.8, colour=2600), BLAST),
    "绿色技能--飞行": sfx(lambda: whoosh(0.6, 300, 1800, seed=44, q=1.8, peak=0.7)),
    "黄色技能--爆炸": sfx(lambda: mix((0, boom(0.6, 75, seed=45, crackle=0.5, colour=2000)), (0, gain(zap(0.3, 120, 46), 0.5))), BLAST),
    "黄色技能--电流": sfx(lambda: zap(0.7, 90, 47), 0.6),
    "蓝色技能--碰撞": sfx(lambda: mix((0, bell(midi(64), 0.5, 0.1, 1.6)), (0, gain(pop(500, 150, 0.1, "square", seed=48), 0.4)))),

    # Special pieces.
    "特殊方块--旋转球": sfx(lambda: envelope(tone(0.6, 500, 900, "triangle", vibrato=(14.0, 0.12)), 0.01, hold=0.6, release=0.15)),
    "特殊方块--汽水罐": sfx(lambda: mix((0, gain(whoosh(0.15, 3000, 5000, seed=49, q=1.0, peak=0.1), 0.8)),
                                   (0.05, bubbles(0.5, seed=50, every=0.035)))),
    "特殊方块--硬糖": sfx(lambda: mix((0, crack(0.2, seed=51, colour=3500)), (0, gain(bell(midi(91), 0.25, 0.06), 0.4)))),
    "特殊方块--蜂蜜": sfx(lambda: envelope(biquad(tone(0.45, 180, 110, "saw", vibrato=(7.0, 0.06)), "low", 700),
                                       0.02, decay=0.15)),
    "特殊方块--黑云": sfx(lambda: mix((0, boom(0.9, 45, seed=52, crackle=0.3, colour=500)),
                                  (0.1, gain(whoosh(0.8, 200, 500, seed=53, q=1.0, peak=0.3), 0.6)))),
    "特殊方块--爆米花": sfx(lambda: mix((0, pop(700, 200, 0.08, "triangle", seed=54, click=0.8)),
                                   (0.07, gain(pop(900, 300, 0.07, "triangle", seed=55, click=0.8), 0.7)))),
    "特殊方块--玉米粒": sfx(lambda: pop(1500, 700, 0.05, "triangle", seed=56, click=0.6), 0.6),
    "特殊方块--巧克力": sfx(lambda: crack(0.2, seed=57, colour=2200)),
    "特殊方块--礼盒巧克力": sfx(lambda: mix((0, gain(whoosh(0.2, 2000, 4000, seed=58, q=0.8, peak=0.3), 0.6)),
                                      (0.12, crack(0.2, seed=59, colour=2400)))),
}

# The tutorial's voice clips.
for _i in range(1, 19):
    RECIPES[f"语音{_i}"] = sfx(lambda i=_i: voice(i), 0.6)


def render(name):
    """The WAV file of one sound: its recipe scaled to the recipe's peak level, faded in over a millisecond
    and out over a few, so it never starts or stops with a click (a music loop is not faded: its ends meet)."""
    is_music, fn, level = RECIPES[name]
    signal = fn()
    n = len(signal)
    fade_in, fade_out = (0, 0) if is_music else (min(n // 4, count(0.001)), min(n // 4, count(0.004)))
    for i in range(fade_in):
        signal[i] *= i / fade_in
    for i in range(fade_out):
        signal[n - 1 - i] *= i / fade_out
    peak = max(1e-9, max(abs(s) for s in signal))
    scale = level / peak * 32767
    pcm = array("h", [max(-32767, min(32767, round(s * scale))) for s in signal])
    if sys.byteorder != "little":
        pcm.byteswap()
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return out.getvalue()


def file_name(name):
    """The file's name as bytes: the sound's name in UTF-8, as the player builds the path."""
    return (name + EXTENSION).encode("utf-8")


def on_disk(out):
    """{name: path bytes} of the sound files in the folder."""
    if not out.is_dir():
        return {}
    found = {}
    for entry in os.listdir(os.fsencode(out)):
        if entry.endswith(EXTENSION.encode()):
            found[entry[:-len(EXTENSION)].decode("utf-8")] = os.path.join(os.fsencode(out), entry)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT)
    parser.add_argument("--src", type=pathlib.Path, default=SRC)
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    parser.add_argument("--names", action="store_true", help="print the names the code plays and stop")
    args = parser.parse_args()

    try:
        used = scan(args.src)
    except ScanError as e:
        print(e, file=sys.stderr)
        return 1
    if args.names:
        for name in sorted(used):
            print(("music" if used[name] else "sound") + "\t" + name)
        return 0

    problems = []
    for name in sorted(used):
        if name not in RECIPES:
            problems.append(f"sound \"{name}\" is played by the code but has no recipe in tools/gen_sounds.py")
        elif RECIPES[name][0] != used[name]:
            problems.append(f"sound \"{name}\" is played as {'music' if used[name] else 'a sound item'} "
                            f"but its recipe makes {'music' if RECIPES[name][0] else 'a sound item'}")
    wanted = sorted(name for name in used if name in RECIPES)
    files = on_disk(args.out)

    if args.check:
        for name in wanted:
            if name not in files:
                problems.append(f"sound \"{name}\" has no file {args.out}/{name}{EXTENSION}")
            elif open(files[name], "rb").read() != render(name):
                problems.append(f"sound file {name}{EXTENSION} is out of date")
        for name in sorted(set(files) - set(used)):
            problems.append(f"sound file {name}{EXTENSION} is played by no code")
        if problems:
            print("\n".join(problems) + "\nrun python3 tools/gen_sounds.py and commit assets/audio", file=sys.stderr)
            return 1
        print(f"{len(wanted)} sound files are up to date")
        return 0

    args.out.mkdir(parents=True, exist_ok=True)
    for name in sorted(set(files) - set(wanted)):
        os.remove(files[name])
    total = 0
    for name in wanted:
        data = render(name)
        total += len(data)
        with open(os.path.join(os.fsencode(args.out), file_name(name)), "wb") as f:
            f.write(data)
    waiting = sorted(set(RECIPES) - set(used))
    print(f"wrote {len(wanted)} sound files ({total // 1024} KB) to {args.out}")
    if waiting:
        print(f"{len(waiting)} recipes wait for their caller: {', '.join(waiting)}")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
