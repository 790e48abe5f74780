"""Story 2's narration in each language and its word timings (see story1/narration.py)."""

from story1.narration import encode_mp3, inputs, sounds, timing_files
from story1.rig import sources

__all__ = ["SOUNDS", "FILES", "INPUTS", "encode_mp3"]
INPUTS = inputs(2) + sources("narration")
SOUNDS = sounds(2)
FILES = timing_files(2)
