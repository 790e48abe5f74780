"""The stage map's looping music and the sounds of its touchable decorations (the
frog's croak and the windmill's whirr, played from "sound/" as interface effects)."""

import numpy as np

from sound.synth import encode_mp3, fade, normalise, seconds
from story1 import sounds
from story1.sounds import band, melody, noise, place, render_loop, shaker, silence

INPUTS = sounds.INPUTS + [sounds.__file__]
__all__ = ["SOUNDS", "INPUTS", "encode_mp3"]


def music():
    """"Over the hills": a gentle, skipping tune for choosing a story; marimba and music
    box over a walking bass, with a soft shaker."""
    tune = melody("76:1 79:0.5 76:0.5 74:1 72:1  74:1 76:0.5 77:0.5 79:2  81:1 79:0.5 77:0.5 76:1 74:1  "
                  "72:1 74:1 76:2  76:1 79:0.5 76:0.5 74:1 72:1  77:1 76:0.5 74:0.5 72:2  74:1 77:1 76:1 74:1  "
                  "72:3 r:1")
    roots = [48, 43, 53, 48, 48, 53, 43, 48]
    low = [(bar * 4 + b, 0.9, roots[bar] + step) for bar in range(8) for b, step in ((0, 0), (1, 4), (2, 7), (3, 4))]
    comp = []
    for bar, root in enumerate(roots):
        for b in (1, 3):
            comp += [(bar * 4 + b, 0.5, n + 24) for n in (root, root + 4, root + 7)]
    echo = [(t + 0.5, length, midi + 12) for t, length, midi in tune if length >= 2]
    return render_loop(100, 32, [("marimba", 1.0, tune), ("bass", 0.55, low), ("pluck", 0.18, comp),
                                 ("box", 0.14, echo)],
                       drums=[(lambda i: shaker(300 + i), 0.08, [b * 1.0 + 0.5 for b in range(32)])])


def croak():
    """Two throaty ribbits."""
    out = silence(0.9)
    for at, pitch in ((0.05, 140.0), (0.42, 125.0)):
        t = seconds(0.26)
        buzz = np.sign(np.sin(2 * np.pi * pitch * t + 3 * np.sin(2 * np.pi * 28 * t)))
        tone = band(buzz, 200, 1800) * np.sin(np.pi * t / 0.26) ** 0.6
        place(out, tone, at)
    return fade(normalise(out, -5.0), 0.002, 0.05)


def whirr():
    """Wind in the sails: a swelling whoosh pulsing with each passing sail."""
    duration = 1.5
    t = seconds(duration)
    air = band(noise(duration, 41), 300, 2400)
    pulse = 0.55 + 0.45 * np.sin(2 * np.pi * (2 + 4 * t / duration) * t) ** 2
    swell = np.sin(np.pi * t / duration)
    return fade(normalise(air * pulse * swell, -7.0), 0.01, 0.1)


SOUNDS = {
    "stage/1/sounds/back.mp3": music,
    "sound/frog.mp3": croak,
    "sound/windmill.mp3": whirr,
}
