"""Story 2's music and effects (see stories/sounds.py)."""

from stories.sounds import INPUTS, encode_mp3, page_sounds, s1, tune

__all__ = ["SOUNDS", "INPUTS", "encode_mp3"]


def sea_music():
    """"The big fish": a rolling sea shanty on the marimba."""
    return tune(100, "marimba", "67:1 72:1 72:1 74:1  76:2 72:2  74:1 71:1 67:1 71:1  74:4  "
                "67:1 72:1 72:1 74:1  76:2 79:2  77:1 76:1 74:1 71:1  72:4", [48, 48, 43, 43, 48, 45, 43, 48],
                "MMMMMmMM")


def shore_music():
    """"Safe on the shore": a calm music-box song."""
    return tune(88, "box", "72:2 76:1 79:1  77:2 76:2  74:1 76:1 77:1 74:1  72:4  "
                "76:2 79:1 81:1  79:2 77:2  76:1 74:1 71:1 74:1  72:4", [48, 41, 43, 48, 45, 41, 43, 48],
                "MMMMmMMM", 0.9)


def coo():
    return s1.giggle(380, 3, 0.25, 1.0)


SOUNDS = page_sounds(2, 1, sea_music, lambda: s1.idle_sea(21), s1.jingle_marimba,
                     {"chime.mp3": s1.chime, "puff.mp3": s1.puff, "spout.mp3": s1.whoosh,
                      "song.mp3": s1.trumpet, "splash.mp3": s1.pop})
SOUNDS.update(page_sounds(2, 2, shore_music, lambda: s1.idle_sea(22), s1.jingle_harp,
                          {"chime.mp3": s1.chime, "splash.mp3": s1.pop, "rustle.mp3": s1.puff, "coo.mp3": coo,
                           "flutter.mp3": s1.puff}))
