"""Story 5's music and effects (see stories/sounds.py)."""

from stories.sounds import INPUTS, encode_mp3, page_sounds, s1, tune

__all__ = ["SOUNDS", "INPUTS", "encode_mp3"]


def valley_music():
    """"The busy ants": a quick, tiptoeing pluck tune."""
    return tune(126, "pluck", "72:0.5 74:0.5 76:1 72:1 79:1  77:1 76:1 74:2  72:0.5 74:0.5 76:1 77:1 79:1  81:4  "
                "79:0.5 77:0.5 76:1 74:1 72:1  74:1 76:1 74:2  72:1 71:1 74:1 71:1  72:4",
                [48, 50, 48, 53, 48, 43, 43, 48], "MmMMMMMM", 1.2)


SOUNDS = page_sounds(5, 1, valley_music, lambda: s1.idle_meadow(51), s1.jingle_marimba,
                     {"chime.mp3": s1.chime, "puff.mp3": s1.puff, "scurry.mp3": lambda: s1.giggle(1100, 8, 0.09, 1.2),
                      "giggle.mp3": s1.giggle, "coo.mp3": lambda: s1.giggle(380, 3, 0.25, 1.0), "flutter.mp3": s1.puff})
