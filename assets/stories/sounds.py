"""Music and effects of the downloadable stories, made with story 1's instruments and
effects (story1/sounds.py).

A page's sound folder "story<N>/<page>/sounds/" holds its looping music "back.mp3",
the quiet idle sound "default.mp3", the jingle "intro.mp3" of its "start" animations
and one effect per action of its action table.
"""

import os

from story1 import sounds as s1

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = s1.INPUTS + [os.path.join(os.path.dirname(HERE), "story1", "sounds.py"), os.path.abspath(__file__)]
encode_mp3 = s1.encode_mp3


def tune(bpm, lead, tune_text, roots, qualities, lead_level=1.0):
    """An eight-bar loop: a lead instrument playing tune_text over a bass on the bar's
    root and a soft plucked chord on beats 2 and 4."""
    low = [(bar * 4 + b, 0.9, roots[bar] - (0 if b == 0 else 5)) for bar in range(8) for b in (0, 2)]
    comp = []
    for bar, root in enumerate(roots):
        chord = s1.major(root) if qualities[bar] == "M" else s1.minor(root)
        comp += [(bar * 4 + b, 0.5, n + 12) for b in (1, 3) for n in chord]
    return s1.render_loop(bpm, 32, [(lead, lead_level, s1.melody(tune_text)), ("bass", 0.7, low),
                                    ("pluck", 0.2, comp)],
                          drums=[(lambda i: s1.shaker(i), 0.1, [b * 0.5 for b in range(64)])])


def page_sounds(story, page, music, idle, intro, effects):
    """The generator table of one page's sounds, keyed by package path."""
    folder = "story%d/%d/sounds/" % (story, page)
    table = {"back.mp3": music, "default.mp3": idle, "intro.mp3": intro}
    table.update(effects)
    return {folder + name: make for name, make in table.items()}
