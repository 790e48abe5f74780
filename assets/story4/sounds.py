"""Story 4's music and effects (see stories/sounds.py)."""

from stories.sounds import INPUTS, encode_mp3, page_sounds, s1, tune

__all__ = ["SOUNDS", "INPUTS", "encode_mp3"]


def river_music():
    """"The little basket": a gentle rocking tune on the music box."""
    return tune(96, "box", "72:1.5 74:0.5 76:2  77:1 76:1 74:2  72:1.5 71:0.5 69:2  67:4  "
                "69:1.5 71:0.5 72:2  74:1 76:1 77:2  76:1 74:1 71:1 74:1  72:4", [48, 41, 45, 43, 41, 43, 43, 48],
                "MMmMMMMM", 0.9)


SOUNDS = page_sounds(4, 1, river_music, lambda: s1.idle_sea(41), s1.jingle_harp,
                     {"chime.mp3": s1.chime, "rock.mp3": s1.boing, "splash.mp3": s1.pop})
