"""Interface sound effects, synthesised and encoded to MP3.

Every effect is plain arithmetic on sample times (noise comes from a seeded
generator), so the same source gives the same samples; lame then gives the same
bytes, since it writes no date or ID3 tag.
"""

import os
import subprocess
import wave

import numpy as np

RATE = 44100
INPUTS = []


def seconds(duration):
    return np.arange(int(RATE * duration)) / RATE


def fade(signal, attack=0.002, release=0.02):
    n = len(signal)
    env = np.ones(n)
    a, r = int(RATE * attack), int(RATE * release)
    env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)
    env[n - r:] = np.minimum(env[n - r:], np.linspace(1.0, 0.0, r))
    return signal * env


def normalise(signal, peak_db=-3.0):
    return signal * (10 ** (peak_db / 20.0) / np.max(np.abs(signal)))


def bell(t, freq, decay):
    """A soft glockenspiel-like tone: a fundamental and a few inharmonic partials.

    Partials above 9 kHz are left out: they would only add a hiss on small speakers.
    """
    tone = np.zeros_like(t)
    for ratio, level, speed in [(1.0, 1.0, 1.0), (2.76, 0.35, 1.8), (5.40, 0.12, 3.0), (8.93, 0.05, 4.5)]:
        if freq * ratio > 9000.0:
            continue
        tone += level * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t * speed / decay)
    return tone


def click():
    """A soft wooden 'tock': a short falling sine with a tiny filtered tap of noise."""
    t = seconds(0.09)
    freq = 1050.0 * np.exp(-t * 18.0) + 620.0
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    body = np.sin(phase) * np.exp(-t * 60.0)
    body += 0.25 * np.sin(2 * phase) * np.exp(-t * 110.0)
    rng = np.random.RandomState(7)
    noise = np.convolve(rng.uniform(-1, 1, len(t)), np.ones(6) / 6, mode="same") * np.exp(-t * 400.0)
    return fade(normalise(body + 0.3 * noise, -4.0), 0.0005, 0.01)


def gem():
    """A rising sparkle: four bell notes of a major arpeggio with a gentle shimmer."""
    t = seconds(1.1)
    out = np.zeros_like(t)
    notes = [1318.5, 1661.2, 1975.5, 2637.0]  # E6, G#6, B6, E7
    for i, freq in enumerate(notes):
        start = int(RATE * 0.065 * i)
        local = t[: len(t) - start]
        out[start:] += (0.8 + 0.1 * i) * bell(local, freq, 0.32 + 0.05 * i)
    shimmer = 1.0 + 0.08 * np.sin(2 * np.pi * 7.0 * t)
    # Two quiet echoes give the sparkle a little room without a reverb.
    wet = out.copy()
    for delay, level in [(0.09, 0.25), (0.17, 0.12)]:
        d = int(RATE * delay)
        wet[d:] += level * out[:-d]
    return fade(normalise(wet * shimmer, -3.0), 0.001, 0.15)


def encode_mp3(samples, path):
    """Encodes mono samples in [-1, 1] at 96 kbit/s, through a temporary WAV file."""
    wav_path = path + ".wav"
    with wave.open(wav_path, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(RATE)
        wav.writeframes(np.round(np.clip(samples, -1.0, 1.0) * 32767).astype("<i2").tobytes())
    try:
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "96", "-q", "2", wav_path, path], check=True)
    finally:
        os.remove(wav_path)


SOUNDS = {
    "sound/click.mp3": click,
    "sound/Gem.mp3": gem,
}
