"""Story 3's music and effects (see stories/sounds.py)."""

from stories.sounds import INPUTS, encode_mp3, page_sounds, s1, tune

__all__ = ["SOUNDS", "INPUTS", "encode_mp3"]


def dream_music():
    """"The dream": a slow music-box lullaby over soft chords."""
    return tune(84, "box", "76:2 79:1 76:1  74:2 72:2  72:1 74:1 76:1 79:1  77:4  76:2 74:1 72:1  69:2 71:2  "
                "72:1 74:1 76:1 74:1  72:4", [48, 43, 45, 41, 48, 45, 43, 48], "MMmMMmMM", 0.9)


def morning_music():
    """"Good morning": a bright marimba tune."""
    return tune(118, "marimba", "72:1 74:1 76:1 79:1  81:2 79:2  77:1 76:1 74:1 72:1  74:4  "
                "76:1 77:1 79:1 81:1  84:2 81:2  79:1 77:1 76:1 74:1  72:4", [48, 53, 55, 50, 48, 53, 55, 48],
                "MMMmMMMM")


def coo():
    return s1.giggle(380, 3, 0.25, 1.0)


SOUNDS = page_sounds(3, 1, dream_music, lambda: s1.idle_meadow(31), s1.jingle_harp,
                     {"twinkle.mp3": s1.rainbow_sound, "bow.mp3": s1.chime})
SOUNDS.update(page_sounds(3, 2, morning_music, lambda: s1.idle_meadow(32), s1.jingle_marimba,
                          {"chime.mp3": s1.chime, "rustle.mp3": s1.puff, "plop.mp3": s1.pop, "coo.mp3": coo,
                           "flutter.mp3": s1.puff}))
