"""Story 1's narration in each language, spoken by espeak-ng and encoded to MP3; the
other stories' narration modules use the same reader and voice.

The texts are the language pack's own: for every "narration" entry "<story>_<page>_sound"
naming a file, the entry "<story>_<page>" is what the description panel shows and what
is spoken into "story<N>/i18n/<language>/<file>". espeak-ng always speaks a text the same
way, and lame writes no date or tag, so the same text gives the same bytes.
"""

import json
import os
import shutil
import subprocess
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = ["fa", "ar", "en"]
# Slower than espeak-ng's default and a little higher: a storyteller for small children.
SPEED, PITCH = 135, 55


def language_pack(story, lang):
    return os.path.join(os.path.dirname(HERE), "package", "story%d" % story, "i18n", lang, "Strings.json")


def inputs(story):
    return [language_pack(story, lang) for lang in LANGUAGES]


def texts(story, lang):
    with open(language_pack(story, lang), encoding="utf-8") as f:
        narration = json.load(f)["narration"]
    return {file: narration[key[:-len("_sound")]] for key, file in narration.items() if key.endswith("_sound")}


def speak(lang, text):
    """The spoken text as (sample rate, 16-bit mono PCM bytes)."""
    if not shutil.which("espeak-ng"):
        raise RuntimeError("espeak-ng is missing: install the Debian package espeak-ng")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "speech.wav")
        subprocess.run(["espeak-ng", "-v", lang, "-s", str(SPEED), "-p", str(PITCH), "-w", path, text], check=True)
        with wave.open(path, "rb") as wav:
            return wav.getframerate(), wav.readframes(wav.getnframes())


def encode_mp3(speech, path):
    rate, frames = speech
    wav_path = path + ".wav"
    with wave.open(wav_path, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(rate)
        wav.writeframes(frames)
    try:
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "64", "-q", "2", wav_path, path], check=True)
    finally:
        os.remove(wav_path)


def sounds(story):
    """The generator table of a story's narration, keyed by package path."""
    return {"story%d/i18n/%s/%s" % (story, lang, file): (lambda lang=lang, text=text: speak(lang, text))
            for lang in LANGUAGES for file, text in texts(story, lang).items()}


INPUTS = inputs(1)
SOUNDS = sounds(1)
