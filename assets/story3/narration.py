"""Story 3's narration in each language (see story1/narration.py)."""

from story1.narration import encode_mp3, inputs, sounds
from story1.rig import sources

__all__ = ["SOUNDS", "INPUTS", "encode_mp3"]
INPUTS = inputs(3) + sources("narration")
SOUNDS = sounds(3)
