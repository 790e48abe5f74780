"""Story 7's music and effects (see stories/sounds.py)."""

from stories.sounds import INPUTS, encode_mp3, page_sounds, s1, tune

__all__ = ["SOUNDS", "INPUTS", "encode_mp3"]


def garden_music():
    """"The cool garden": a brave tuba march that turns bright."""
    return tune(108, "tuba", "67:1 67:1 72:2  71:1 72:1 74:2  76:1 74:1 72:1 71:1  69:4  "
                "67:1 69:1 71:1 72:1  74:2 76:2  77:1 76:1 74:1 71:1  72:4", [48, 43, 48, 41, 48, 43, 43, 48],
                "MMMMMMMM", 0.8)


SOUNDS = page_sounds(7, 1, garden_music, lambda: s1.idle_meadow(71), s1.jingle_fanfare,
                     {"whoosh.mp3": s1.whoosh, "chime.mp3": s1.chime, "coo.mp3": lambda: s1.giggle(380, 3, 0.25, 1.0),
                      "flutter.mp3": s1.puff})
