"""Story 1's music and sound effects, synthesised and encoded to MP3.

Each page folder "story1/<page>/sounds/" holds its looping music "back.mp3" (eight
bars whose note tails wrap around to the start, so the loop has no seam), the
idle sound "default.mp3" (played once for every character with an idle animation,
all at the same moment, so it is quiet), "default3.mp3", "intro.mp3" (once for every
character with a "start" animation) and the effect of every action in the page's
action table, timed to its animation. Noise comes from seeded generators, so the same
source always gives the same samples.
"""

import os

import numpy as np

from sound.synth import RATE, bell, encode_mp3, fade, normalise, seconds

# The interface sounds' helpers shape these too.
INPUTS = [os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "sound", "synth.py")]
__all__ = ["SOUNDS", "INPUTS", "encode_mp3"]


# ----------------------------------------------------------------------------- building blocks

def silence(duration):
    return np.zeros(int(RATE * duration))


def place(out, sound, at):
    """Adds sound into out starting at time at (seconds), cut at out's end."""
    start = int(RATE * at)
    if start >= len(out):
        return out
    n = min(len(sound), len(out) - start)
    out[start:start + n] += sound[:n]
    return out


def noise(duration, seed):
    return np.random.RandomState(seed).uniform(-1.0, 1.0, int(RATE * duration))


def band(signal, low, high, soft=0.15):
    """Keeps the frequencies between low and high (Hz), with soft shoulders."""
    spectrum = np.fft.rfft(signal)
    f = np.fft.rfftfreq(len(signal), 1.0 / RATE)
    lo = 1.0 / (1.0 + np.exp(-(f - low) / max(low * soft, 1.0)))
    hi = 1.0 / (1.0 + np.exp((f - high) / max(high * soft, 1.0)))
    return np.fft.irfft(spectrum * lo * hi, len(signal))


def resonate(signal, peaks):
    """Colours a signal with resonances [(frequency, width, gain), ...]."""
    spectrum = np.fft.rfft(signal)
    f = np.fft.rfftfreq(len(signal), 1.0 / RATE)
    shape = np.zeros_like(f)
    for freq, width, gain in peaks:
        shape += gain / (1.0 + ((f - freq) / width) ** 2)
    return np.fft.irfft(spectrum * shape, len(signal))


def envelope(n, points):
    """A piecewise-linear envelope through [(time, level), ...]."""
    t = np.arange(n) / RATE
    return np.interp(t, [p[0] for p in points], [p[1] for p in points])


def sweep(duration, f0, f1, shape=1.0):
    """The phase of a tone gliding from f0 to f1 (shape bends the glide)."""
    t = seconds(duration)
    u = (t / max(duration, 1e-9)) ** shape
    freq = f0 + (f1 - f0) * u
    return 2 * np.pi * np.cumsum(freq) / RATE


def chirp(duration, f0, f1, level=1.0):
    t = seconds(duration)
    phase = sweep(duration, f0, f1, 0.7)
    return level * np.sin(phase) * np.sin(np.pi * t / duration) ** 1.5


def voice(duration, pitch, vowel, vibrato=5.0, depth=0.02):
    """A soft, sung vowel: a glottal-like buzz through two formants."""
    t = seconds(duration)
    freq = pitch(t) if callable(pitch) else np.full_like(t, pitch)
    freq = freq * (1 + depth * np.sin(2 * np.pi * vibrato * t))
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    buzz = sum(np.sin(k * phase) / k ** 1.2 for k in range(1, 24))
    f1, f2 = {"a": (800, 1200), "o": (500, 850), "u": (350, 700), "i": (300, 2300), "e": (450, 1900)}[vowel]
    shaped = resonate(buzz, [(f1, 90, 1.0), (f2, 130, 0.6), (2800, 300, 0.15)])
    return shaped


def knock(depth=1.0, seed=3):
    """A wooden knock: a short low thump with a hard click on top."""
    t = seconds(0.22)
    body = np.sin(2 * np.pi * (180 * np.exp(-t * 10) + 90) * t) * np.exp(-t * 28)
    body += 0.5 * np.sin(2 * np.pi * 420 * t) * np.exp(-t * 45)
    click = band(noise(0.22, seed), 1500, 6000) * np.exp(-t * 160)
    return depth * (body + 0.8 * click)


def creak_sound(duration, f0, f1, seed):
    """A door hinge: stick-slip pulses whose rate glides, through wooden resonances."""
    rng = np.random.RandomState(seed)
    n = int(RATE * duration)
    pulses = np.zeros(n)
    t = 0.0
    while t < duration:
        u = t / duration
        rate = f0 + (f1 - f0) * np.sin(np.pi * u * 0.9)
        i = int(t * RATE)
        pulses[i] += 1.0 + 0.3 * rng.uniform(-1, 1)
        t += (1.0 / rate) * (1 + 0.12 * rng.uniform(-1, 1))
    wood = resonate(pulses, [(620, 60, 1.0), (1180, 90, 0.8), (2300, 160, 0.5), (3400, 220, 0.25)])
    return wood * envelope(n, [(0, 0), (0.03, 1), (duration * 0.8, 0.8), (duration, 0)])


# ----------------------------------------------------------------------------- instruments

def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def marimba(freq, duration):
    t = seconds(duration + 0.6)
    tone = np.sin(2 * np.pi * freq * t) * np.exp(-t * 5.5)
    tone += 0.25 * np.sin(2 * np.pi * freq * 3.93 * t) * np.exp(-t * 22)
    tone += 0.08 * np.sin(2 * np.pi * freq * 9.2 * t) * np.exp(-t * 60)
    return fade(tone, 0.002, 0.05)


def pluck(freq, duration):
    t = seconds(duration + 0.4)
    tone = sum((0.7 ** k) * np.sin(2 * np.pi * freq * (k + 1) * t) * np.exp(-t * (4 + 3 * k)) for k in range(6))
    return fade(tone, 0.003, 0.08)


def bass(freq, duration):
    t = seconds(duration + 0.2)
    tone = np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(4 * np.pi * freq * t) * np.exp(-t * 6)
    env = np.minimum(t / 0.015, 1.0) * np.exp(-t * 2.2)
    return fade(tone * env, 0.002, 0.1)


def tuba(freq, duration):
    t = seconds(duration + 0.15)
    phase = 2 * np.pi * freq * t
    tone = np.sin(phase) + 0.45 * np.sin(2 * phase) + 0.2 * np.sin(3 * phase) + 0.08 * np.sin(4 * phase)
    env = np.minimum(t / 0.03, 1.0) * np.exp(-t * 3.0)
    return fade(tone * env, 0.002, 0.1)


def pad(freq, duration):
    t = seconds(duration + 0.5)
    tone = sum(np.sin(2 * np.pi * freq * d * t) for d in (1.0, 1.004, 0.996)) / 3
    tone += 0.2 * np.sin(4 * np.pi * freq * t)
    env = np.minimum(t / 0.35, 1.0) * np.clip((duration + 0.5 - t) / 0.5, 0, 1)
    return tone * env


def music_box(freq, duration):
    return fade(bell(seconds(duration + 1.0), freq, 0.9), 0.001, 0.2)


def shaker(seed):
    t = seconds(0.06)
    return band(noise(0.06, seed), 5000, 11000) * np.exp(-t * 70)


def woodblock():
    t = seconds(0.08)
    return (np.sin(2 * np.pi * 880 * t) + 0.4 * np.sin(2 * np.pi * 1720 * t)) * np.exp(-t * 70)


INSTRUMENTS = {"marimba": marimba, "pluck": pluck, "bass": bass, "tuba": tuba, "pad": pad, "box": music_box}


def render_loop(bpm, beats, parts, drums=(), peak_db=-10.0):
    """Renders a loop of beats; parts are (instrument, level, [(beat, length, midi), ...]).
    Tails that run past the end are folded back onto the start."""
    beat = 60.0 / bpm
    n = int(round(RATE * beats * beat))
    out = np.zeros(n)

    def add(sound, at):
        start = int(round(RATE * at)) % n
        k = 0
        while k < len(sound):
            take = min(len(sound) - k, n - start)
            out[start:start + take] += sound[k:k + take]
            k += take
            start = 0

    for name, level, notes in parts:
        make = INSTRUMENTS[name]
        for at, length, midi in notes:
            add(level * make(note_freq(midi), length * beat), at * beat)
    for make, level, times in drums:
        for i, at in enumerate(times):
            add(level * make(i), at * beat)
    return normalise(out, peak_db)


def major(root):
    return [root, root + 4, root + 7]


def minor(root):
    return [root, root + 3, root + 7]


def melody(text, start=0.0):
    """Notes from "midi:beats midi:beats ..." ("r" for a rest)."""
    out, t = [], start
    for token in text.split():
        pitch, length = token.split(":")
        if pitch != "r":
            out.append((t, float(length), int(pitch)))
        t += float(length)
    return out


# ----------------------------------------------------------------------------- music

def music_page1():
    """"Building the ark": a bouncy marimba tune with plucked chords, a woodblock like a
    little hammer, and a soft shaker."""
    tune = melody("72:1 76:1 79:1 76:1  77:1 81:1 79:1 77:1  76:1 74:0.5 76:0.5 77:1 74:1  76:1 72:1 67:2 "
                  "69:1 72:1 76:1 72:1  77:1 76:1 74:1 72:1  74:1 76:1 77:1 74:1  72:3 r:1")
    roots = [48, 53, 55, 48, 57, 53, 55, 48]
    qualities = [major, major, major, major, minor, major, major, major]
    low = [(bar * 4 + b, 0.9, roots[bar] - (0 if b == 0 else 5)) for bar in range(8) for b in (0, 2)]
    comp = []
    for bar, root in enumerate(roots):
        for b in (1, 3):
            comp += [(bar * 4 + b, 0.5, n + 12) for n in qualities[bar](root)]
    return render_loop(112, 32, [("marimba", 1.0, tune), ("bass", 0.8, low), ("pluck", 0.22, comp)],
                       drums=[(lambda i: woodblock(), 0.18, [b + 0.0 for b in range(1, 32, 2)]),
                              (lambda i: shaker(i), 0.12, [b * 0.5 for b in range(64)])])


def music_page2():
    """"Two by two": a cheerful little march, tuba on the beat, plucks off the beat,
    and a music box echoing the tune an octave up."""
    tune = melody("67:1 67:0.5 69:0.5 71:1 67:1  72:1 71:0.5 69:0.5 67:2  69:1 69:0.5 71:0.5 72:1 69:1  "
                  "71:1 69:0.5 67:0.5 66:2  67:1 67:0.5 69:0.5 71:1 74:1  72:1 71:0.5 69:0.5 67:1 64:1  "
                  "66:1 69:1 72:1 66:1  67:3 r:1")
    roots = [43, 48, 50, 50, 43, 48, 50, 43]
    low = [(bar * 4 + b, 0.7, roots[bar] + (0 if b == 0 else 7)) for bar in range(8) for b in (0, 2)]
    comp = []
    for bar, root in enumerate(roots):
        for b in (1, 3):
            comp += [(bar * 4 + b, 0.4, n + 12) for n in major(root)]
    echo = [(t + 0.5, length, midi + 12) for t, length, midi in tune if length >= 1]
    return render_loop(104, 32, [("marimba", 1.0, tune), ("tuba", 0.7, low), ("pluck", 0.2, comp), ("box", 0.12, echo)],
                       drums=[(lambda i: shaker(100 + i), 0.1, [b * 1.0 + 0.5 for b in range(32)])])


def music_page3():
    """"After the rain": a slow music-box waltz over soft pads and a harp arpeggio."""
    beats = 24
    tune = melody("72:2 74:1  76:2 72:1  77:2 76:1  74:3  72:2 74:1  76:2 79:1  77:2 74:1  72:3")
    roots = [53, 48, 46, 43, 53, 48, 46, 48]
    pads = []
    for bar, root in enumerate(roots):
        pads += [(bar * 3, 2.8, n) for n in major(root)]
    harp = []
    for bar, root in enumerate(roots):
        for k, n in enumerate(major(root) + [root + 12]):
            harp.append((bar * 3 + k * 0.75, 1.2, n + 12))
    parts = [("box", 1.0, tune), ("pad", 0.35, pads), ("pluck", 0.25, harp),
             ("bass", 0.5, [(bar * 3, 2.5, r - 12) for bar, r in enumerate(roots)])]
    return render_loop(84, beats, parts)


# ----------------------------------------------------------------------------- page sounds

def idle_meadow(seed):
    """Birdsong far away and a breeze: quiet, since several characters start it at once."""
    out = silence(2.6)
    rng = np.random.RandomState(seed)
    for k in range(5):
        at = 0.2 + k * 0.45 + rng.uniform(0, 0.1)
        f0 = rng.uniform(2800, 3600)
        place(out, chirp(0.09, f0, f0 * 1.25, 0.5), at)
        place(out, chirp(0.07, f0 * 1.2, f0 * 0.9, 0.4), at + 0.12)
    breeze = band(noise(2.6, seed + 1), 200, 1200)
    breeze *= envelope(len(breeze), [(0, 0), (1.0, 0.4), (2.0, 0.3), (2.6, 0)])
    return fade(normalise(out + breeze, -22.0), 0.01, 0.2)


def idle_sea(seed):
    n = int(RATE * 3.0)
    wash = band(noise(3.0, seed), 150, 2500) * envelope(n, [(0, 0), (1.2, 1.0), (2.2, 0.5), (3.0, 0)])
    return fade(normalise(wash, -22.0), 0.01, 0.2)


def rain_bed(duration, seed, level_db):
    """Steady rain: soft hiss with scattered drops."""
    n = int(RATE * duration)
    hiss = band(noise(duration, seed), 800, 7000) * 0.35
    rng = np.random.RandomState(seed + 1)
    drops = np.zeros(n)
    t = seconds(0.03)
    for _ in range(int(duration * 40)):
        at = rng.uniform(0, duration - 0.05)
        f = rng.uniform(1800, 4200)
        place(drops, rng.uniform(0.2, 0.6) * np.sin(2 * np.pi * f * t) * np.exp(-t * 180), at)
    return fade(normalise(hiss + drops, level_db), 0.15, 0.4)


def breeze_soft(seed):
    n = int(RATE * 2.5)
    air = band(noise(2.5, seed), 250, 1500) * envelope(n, [(0, 0), (1.0, 1), (2.5, 0)])
    return fade(normalise(air, -24.0), 0.02, 0.2)


def jingle_marimba():
    out = silence(1.6)
    for i, midi in enumerate((72, 76, 79, 84)):
        place(out, marimba(note_freq(midi), 0.3), 0.12 * i)
    place(out, 0.5 * marimba(note_freq(88), 0.6), 0.55)
    return fade(normalise(out, -9.0), 0.002, 0.2)


def jingle_fanfare():
    out = silence(1.6)
    for i, (midi, at) in enumerate(((67, 0.0), (72, 0.18), (76, 0.36), (79, 0.54))):
        place(out, 0.6 * tuba(note_freq(midi), 0.2 if i < 3 else 0.6), at)
        place(out, 0.3 * music_box(note_freq(midi + 12), 0.2), at)
    return fade(normalise(out, -9.0), 0.002, 0.2)


def jingle_harp():
    out = silence(1.8)
    for i, midi in enumerate((65, 69, 72, 77, 81, 84)):
        place(out, pluck(note_freq(midi), 0.5), 0.09 * i)
    return fade(normalise(out, -10.0), 0.002, 0.3)


def hammer():
    """Three knocks on a plank, when the hammer lands (0.45, 0.9 and 1.35 s)."""
    out = silence(1.8)
    for i, at in enumerate((0.45, 0.9, 1.35)):
        place(out, knock(1.0 - 0.1 * i, 10 + i), at)
    return fade(normalise(out, -4.0), 0.001, 0.1)


def bird_song():
    """Five little phrases, one each time the beak opens."""
    out = silence(2.0)
    rng = np.random.RandomState(21)
    for i in range(5):
        at = 0.2 + i * 0.36
        base = 2600 + 300 * (i % 3)
        place(out, chirp(0.08, base, base * 1.4), at)
        place(out, chirp(0.06, base * 1.5, base * 1.1, 0.8), at + 0.1)
        if i % 2 == 0:
            place(out, chirp(0.05, base * 1.2, base * 1.6, 0.6), at + 0.18 + rng.uniform(0, 0.02))
    return fade(normalise(out, -5.0), 0.001, 0.1)


def door_open():
    return fade(normalise(creak_sound(0.7, 140, 380, 31), -5.0), 0.005, 0.08)


def door_close():
    out = silence(0.9)
    place(out, 0.7 * creak_sound(0.35, 320, 160, 32), 0.0)
    place(out, 1.2 * knock(1.0, 33), 0.62)
    return fade(normalise(out, -4.0), 0.005, 0.1)


def phew():
    """A breathy "phew", then a happy little hum."""
    n = int(RATE * 1.6)
    breath = band(noise(1.6, 41), 500, 3500) * envelope(n, [(0, 0), (0.1, 1.0), (0.5, 0.7), (0.8, 0), (1.6, 0)])
    whistle = np.sin(sweep(1.6, 1400, 700, 0.6)) * envelope(n, [(0, 0), (0.1, 0.25), (0.6, 0.2), (0.8, 0), (1.6, 0)])
    hum = voice(0.7, lambda t: 220 + 60 * np.sin(np.pi * t / 0.7), "u")
    out = breath + whistle
    place(out, 0.5 * hum * np.hanning(len(hum)), 0.85)
    return fade(normalise(out, -6.0), 0.005, 0.1)


def chime():
    """The sun's smile: a warm sparkle of bells going up."""
    out = silence(1.6)
    for i, midi in enumerate((79, 84, 88, 91, 96)):
        place(out, (0.9 - 0.1 * i) * bell(seconds(1.2), note_freq(midi), 0.5), 0.08 * i)
    return fade(normalise(out, -6.0), 0.001, 0.3)


def trumpet():
    """An elephant's trumpet: a brassy tone that jumps up, wobbles and falls, as the
    trunks rise (0.3 s) and come down."""
    duration = 1.2
    t = seconds(duration)
    pitch = np.interp(t, [0, 0.25, 0.4, 0.75, 0.95, 1.2], [260, 280, 620, 560, 420, 300])
    pitch = pitch * (1 + 0.025 * np.sin(2 * np.pi * 7 * t))
    phase = 2 * np.pi * np.cumsum(pitch) / RATE
    brass = sum(np.sin(k * phase) / k ** 0.9 for k in range(1, 16))
    brass = resonate(brass, [(900, 250, 1.0), (1800, 400, 0.6), (3000, 600, 0.3)])
    rasp = band(noise(duration, 51), 1500, 5000) * 0.15
    env = envelope(len(t), [(0, 0), (0.25, 0.15), (0.32, 1.0), (0.8, 0.85), (1.05, 0.3), (1.2, 0)])
    return fade(normalise((brass + rasp) * env, -4.0), 0.005, 0.05)


def roar():
    """A small, friendly roar ("rrraah!") and a lighter one from the lioness."""
    duration = 1.4
    out = silence(duration)
    for k, (at, base, level) in enumerate(((0.1, 130, 1.0), (0.28, 190, 0.6))):
        d = 0.9
        growl = voice(d, lambda t: base * (1 + 0.4 * np.sin(np.pi * t / d)), "a", vibrato=28, depth=0.06)
        tremor = 1 + 0.5 * np.sin(2 * np.pi * 26 * seconds(d))
        breath = band(noise(d, 60 + k), 300, 3000) * 0.3
        env = envelope(len(growl), [(0, 0), (0.08, 1), (0.6, 0.8), (d, 0)])
        place(out, level * (growl * tremor + breath) * env, at)
    return fade(normalise(band(out, 60, 2400), -4.0), 0.005, 0.1)


def hello():
    """Noah's friendly "yoo-hoo" whistle, three times for the three waves."""
    out = silence(1.8)
    for i in range(3):
        at = 0.3 + i * 0.36
        place(out, 0.5 * np.sin(sweep(0.14, 900, 1300)) * np.hanning(int(RATE * 0.14)), at)
        place(out, 0.4 * np.sin(sweep(0.16, 1300, 1000)) * np.hanning(int(RATE * 0.16)), at + 0.15)
    return fade(normalise(out, -7.0), 0.005, 0.1)


def count():
    """One, two: two bright dings as Noah nods."""
    out = silence(1.4)
    place(out, bell(seconds(0.9), note_freq(84), 0.4), 0.25)
    place(out, bell(seconds(0.9), note_freq(88), 0.4), 0.75)
    return fade(normalise(out, -6.0), 0.001, 0.2)


def giggle(base=700.0, count=5, gap=0.12, length=1.2):
    """A high "hee-hee-hee" that falls as it goes."""
    out = silence(length)
    for i in range(count):
        d = 0.085
        f = base * (1.25 - 0.06 * i)
        v = voice(d, lambda t, f=f: f * (1 + 0.3 * t / d), "i", depth=0.0)
        place(out, v * np.hanning(len(v)), 0.1 + i * gap)
    return fade(normalise(out, -7.0), 0.002, 0.1)


def pop():
    """Bloop as the snails hide (0.3 s), pop as they come back out (1.45 s)."""
    out = silence(1.8)
    t = seconds(0.18)
    place(out, np.sin(sweep(0.18, 600, 180)) * np.exp(-t * 14), 0.25)
    place(out, np.sin(sweep(0.12, 300, 900)) * np.exp(-seconds(0.12) * 18), 1.42)
    return fade(normalise(out, -6.0), 0.002, 0.1)


def puff():
    """The cloud draws a breath and blows: "fff... poof"."""
    n = int(RATE * 1.2)
    inhale = band(noise(1.2, 80), 600, 4000) * envelope(n, [(0, 0), (0.45, 0.5), (0.5, 0), (1.2, 0)])
    blow = band(noise(1.2, 81), 150, 1500) * envelope(n, [(0, 0), (0.5, 0), (0.56, 1.0), (0.9, 0.2), (1.2, 0)])
    thump = np.zeros(n)
    place(thump, np.sin(sweep(0.2, 160, 70)) * np.exp(-seconds(0.2) * 12), 0.52)
    return fade(normalise(inhale + blow + 0.8 * thump, -6.0), 0.005, 0.1)


def thunder():
    """A crack with the lightning (0.34 s), then a long rolling rumble."""
    duration = 3.0
    n = int(RATE * duration)
    rumble = band(np.cumsum(noise(duration, 90)) * 0.02, 25, 260)
    rumble = rumble * envelope(n, [(0, 0), (0.3, 0), (0.45, 1.0), (1.0, 0.7), (1.6, 0.9), (2.4, 0.4), (3.0, 0)])
    roll = 1 + 0.4 * np.sin(2 * np.pi * 3.1 * np.arange(n) / RATE)
    crack = band(noise(0.5, 91), 400, 6000) * np.exp(-seconds(0.5) * 9)
    out = rumble * roll
    out = out / (np.max(np.abs(out)) + 1e-9)
    place(out, 0.8 * crack, 0.34)
    return fade(normalise(out, -3.0), 0.01, 0.3)


def downpour():
    return rain_bed(1.8, 95, -5.0)


def sunshine():
    """The sun comes out: a shimmering chord rising under bright bells."""
    out = silence(1.6)
    for i, midi in enumerate((72, 76, 79, 84, 88)):
        place(out, 0.4 * pad(note_freq(midi), 1.2 - 0.1 * i), 0.1 * i)
        place(out, 0.5 * bell(seconds(0.8), note_freq(midi + 12), 0.35), 0.1 + 0.2 * i)
    return fade(normalise(out, -6.0), 0.01, 0.3)


def whoosh():
    """Wind brings the clouds back."""
    n = int(RATE * 1.6)
    wind = band(noise(1.6, 100), 200, 2000) * envelope(n, [(0, 0), (0.7, 1.0), (1.6, 0)])
    howl = np.sin(sweep(1.6, 300, 500, 1.4)) * envelope(n, [(0, 0), (0.8, 0.15), (1.6, 0)])
    return fade(normalise(wind + howl, -6.0), 0.02, 0.2)


def rainbow_sound():
    """A harp glissando up the scale as the rainbow appears, a soft chord, and the dove's
    "coo-COO-coo" as it lands on the roof."""
    out = silence(2.9)
    scale = [60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79, 81, 83, 84]
    for i, midi in enumerate(scale):
        place(out, 0.6 * pluck(note_freq(midi), 0.6), 0.3 + i * 0.07)
    for midi in (72, 76, 79, 84):
        place(out, 0.25 * music_box(note_freq(midi + 12), 0.8), 1.45)
    for at, f, d in ((2.05, 420, 0.18), (2.27, 470, 0.26), (2.57, 400, 0.22)):
        v = voice(d, lambda t, f=f, d=d: f * (1 - 0.12 * t / d), "u", depth=0.01)
        place(out, 0.5 * v * np.hanning(len(v)), at)
    return fade(normalise(out, -5.0), 0.002, 0.2)


def boing():
    """A springy "boing" as the giraffe pops up."""
    duration = 1.0
    t = seconds(duration)
    pitch = 300 + 220 * np.exp(-t * 4) * np.cos(2 * np.pi * 9 * t)
    tone = np.sin(2 * np.pi * np.cumsum(pitch) / RATE) * np.exp(-t * 3.5)
    out = silence(1.4)
    place(out, tone, 0.1)
    return fade(normalise(out, -6.0), 0.002, 0.1)


def folder(page):
    return "story1/%d/sounds/" % page


COMMON = {
    1: {"back.mp3": music_page1, "default.mp3": lambda: idle_meadow(1), "default3.mp3": lambda: breeze_soft(2),
        "intro.mp3": jingle_marimba},
    2: {"back.mp3": music_page2, "default.mp3": lambda: idle_meadow(5), "default3.mp3": lambda: breeze_soft(6),
        "intro.mp3": jingle_fanfare},
    3: {"back.mp3": music_page3, "default.mp3": lambda: idle_sea(9), "default3.mp3": lambda: rain_bed(4.0, 10, -12.0),
        "intro.mp3": jingle_harp},
}
EFFECTS = {
    1: {"creak.mp3": door_open, "door_close.mp3": door_close, "chirp.mp3": bird_song, "hammer.mp3": hammer,
        "phew.mp3": phew, "chime.mp3": chime},
    2: {"creak.mp3": door_open, "door_close.mp3": door_close, "trumpet.mp3": trumpet, "roar.mp3": roar,
        "hello.mp3": hello, "count.mp3": count, "giggle.mp3": giggle, "pop.mp3": pop,
        "tickle.mp3": lambda: giggle(520, 6, 0.13, 1.3), "puff.mp3": puff},
    3: {"thunder.mp3": thunder, "rain.mp3": downpour, "sunshine.mp3": sunshine, "whoosh.mp3": whoosh,
        "rainbow.mp3": rainbow_sound, "boing.mp3": boing},
}
SOUNDS = {folder(page) + name: make for page in (1, 2, 3) for table in (COMMON, EFFECTS)
          for name, make in table[page].items()}
