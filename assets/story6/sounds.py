"""Story 6's music and effects (see stories/sounds.py)."""

from stories.sounds import INPUTS, encode_mp3, page_sounds, s1, tune

__all__ = ["SOUNDS", "INPUTS", "encode_mp3"]


def desert_music():
    """"The camel at the spring": a warm, slow marimba song."""
    return tune(90, "marimba", "69:2 72:1 74:1  76:2 74:2  72:1 74:1 72:1 69:1  67:4  "
                "69:2 72:1 76:1  79:2 76:2  74:1 72:1 71:1 67:1  69:4", [45, 48, 43, 40, 45, 48, 43, 45],
                "mMMmmMMm")


SOUNDS = page_sounds(6, 1, desert_music, lambda: s1.idle_meadow(61), s1.jingle_fanfare,
                     {"chime.mp3": s1.chime, "rustle.mp3": s1.puff, "plop.mp3": s1.pop,
                      "chew.mp3": lambda: s1.giggle(900, 4, 0.18, 1.0), "boing.mp3": s1.boing,
                      "coo.mp3": lambda: s1.giggle(380, 3, 0.25, 1.0)})
