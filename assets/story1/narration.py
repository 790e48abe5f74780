"""Story 1's narration in each language, spoken by espeak-ng and encoded to MP3, with the
word timings the description panel lights the words by; the other stories' narration
modules use the same reader and voice.

The texts are the language pack's own: for every "narration" entry "<story>_<page>_sound"
naming a file, the entry "<story>_<page>" is what the description panel shows and what
is spoken into "story<N>/i18n/<language>/<file>", and "<name>.timing.json" beside it
says when each word is said. Both come from a synthesis through espeak-ng's library:
its callback hands over the samples and, with them, an event for each word giving the
word's characters in the text and its place in the audio. Each text is spoken by a
fresh process, where espeak-ng always speaks it the same way, so the sound and its
timings, made apart, come from the same samples; lame writes no date or tag, so the
same text gives the same bytes.
"""

import ctypes
import json
import os
import shutil
import subprocess
import sys
import unicodedata
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = ["fa", "ar", "en"]
# Slower than espeak-ng's default and a little higher: a storyteller for small children.
SPEED, PITCH = 135, 55

# Where the MP3's samples stand against the synthesized ones, in seconds. Measured once
# by decoding a narration as the game does (SDL_mixer) and lining it up with the
# samples lame was given: 0. lame's Info tag records its delay and padding and the
# decoder drops them, so the MP3 starts with the first synthesized sample.
ENCODER_DELAY = 0.0
# A word is lit from its first voiced moment: espeak-ng's event for a word after a
# pause or a closure stands where its silence begins. Voiced means a 5 ms frame whose
# loudness is at least this fraction of the narration's loudest frame.
FRAME_SECONDS = 0.005
VOICED = 0.02
# How long the voice of one word may run on past the event of the next.
TRAIL_FRAMES = 12

_ESPEAK = {}


class _Event(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("unique_identifier", ctypes.c_uint), ("text_position", ctypes.c_int),
                ("length", ctypes.c_int), ("audio_position", ctypes.c_int), ("sample", ctypes.c_int),
                ("user_data", ctypes.c_void_p), ("id", ctypes.c_void_p)]


_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int, ctypes.POINTER(_Event))
_AUDIO_OUTPUT_SYNCHRONOUS, _POS_CHARACTER, _CHARS_UTF8 = 2, 1, 1
_EVENT_LIST_TERMINATED, _EVENT_WORD = 0, 1
_RATE, _PITCH = 1, 3


def _library():
    """espeak-ng's library, set up once a process, and its sample rate."""
    if not _ESPEAK:
        try:
            lib = ctypes.CDLL("libespeak-ng.so.1")
        except OSError:
            raise RuntimeError("libespeak-ng is missing: install the Debian package espeak-ng")
        rate = lib.espeak_Initialize(_AUDIO_OUTPUT_SYNCHRONOUS, 500, None, 0)
        if rate <= 0:
            raise RuntimeError("espeak-ng cannot start (no voice data?): install espeak-ng-data")
        _ESPEAK.update(lib=lib, rate=rate)
    return _ESPEAK["lib"], _ESPEAK["rate"]


def language_pack(story, lang):
    return os.path.join(os.path.dirname(HERE), "package", "story%d" % story, "i18n", lang, "Strings.json")


def inputs(story):
    return [language_pack(story, lang) for lang in LANGUAGES]


def texts(story, lang):
    with open(language_pack(story, lang), encoding="utf-8") as f:
        narration = json.load(f)["narration"]
    return {file: narration[key[:-len("_sound")]] for key, file in narration.items() if key.endswith("_sound")}


def _synthesize_here(lang, text):
    """One synthesis in this process: (sample rate, PCM bytes, word events)."""
    lib, rate = _library()
    samples = bytearray()
    events = []

    def take(wav, count, event):
        if wav and count > 0:
            samples.extend(ctypes.string_at(wav, count * 2))
        i = 0
        while event[i].type != _EVENT_LIST_TERMINATED:
            if event[i].type == _EVENT_WORD and event[i].length > 0:
                events.append((event[i].text_position - 1, event[i].length, event[i].audio_position / 1000.0))
            i += 1
        return 0

    callback = _CALLBACK(take)
    lib.espeak_SetSynthCallback(callback)
    if lib.espeak_SetVoiceByName(lang.encode()) != 0:
        raise RuntimeError("espeak-ng has no voice %s" % lang)
    lib.espeak_SetParameter(_RATE, SPEED, 0)
    lib.espeak_SetParameter(_PITCH, PITCH, 0)
    data = text.encode("utf-8")
    if lib.espeak_Synth(data, len(data) + 1, 0, _POS_CHARACTER, 0, _CHARS_UTF8, None, None) != 0:
        raise RuntimeError("espeak-ng could not speak %r" % text[:40])
    lib.espeak_Synchronize()
    return rate, bytes(samples), events


def synthesize(lang, text):
    """(sample rate, 16-bit mono PCM bytes, word events) of one synthesis; each event is
    (first character, character count, seconds into the audio).

    espeak-ng's library speaks a text a little differently after it has spoken another
    (and cannot be started afresh in a process), so each text is spoken by a process of
    its own: the sound and its timings, made apart, then come from the same samples."""
    script = ("import json, sys; sys.path.insert(0, %r); from story1.narration import _synthesize_here; "
              "rate, pcm, events = _synthesize_here(sys.argv[1], sys.stdin.read()); "
              "head = json.dumps([rate, events]).encode(); "
              "sys.stdout.buffer.write(len(head).to_bytes(4, 'big') + head + pcm)") % os.path.dirname(HERE)
    result = subprocess.run([sys.executable, "-c", script, lang], input=text.encode("utf-8"),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if result.returncode != 0:
        raise RuntimeError("espeak-ng failed on %r: %s" % (text[:40], result.stderr.decode(errors="replace").strip()))
    size = int.from_bytes(result.stdout[:4], "big")
    rate, events = json.loads(result.stdout[4:4 + size])
    return rate, result.stdout[4 + size:], [tuple(e) for e in events]


def speak(lang, text):
    """The spoken text as (sample rate, 16-bit mono PCM bytes)."""
    rate, samples, _ = synthesize(lang, text)
    return rate, samples


def _is_spoken(character):
    return unicodedata.category(character)[0] in "LN"


def text_words(text):
    """The words of a text as character ranges [from, to): runs between white space that
    hold a letter or a digit, without the punctuation around them."""
    words = []
    i = 0
    while i < len(text):
        if text[i].isspace():
            i += 1
            continue
        end = i
        while end < len(text) and not text[end].isspace():
            end += 1
        first, last = i, end
        while first < last and not _is_spoken(text[first]) and unicodedata.category(text[first])[0] == "P":
            first += 1
        while last > first and not _is_spoken(text[last - 1]) and unicodedata.category(text[last - 1])[0] == "P":
            last -= 1
        if any(_is_spoken(c) for c in text[first:last]):
            words.append((first, last))
        i = end
    return words


def word_timings(text, rate, samples, events):
    """The timing file's words: each word's characters [from, to) and the stretch of the
    audio in which it is heard, from its first voiced frame to its last.

    espeak-ng says some short words together with the word before ("on the") and gives
    them no event of their own: such words share the time of the word before, in
    proportion to their letters."""
    import numpy
    pcm = numpy.frombuffer(samples, dtype=numpy.int16).astype(numpy.float64)
    step = max(1, int(rate * FRAME_SECONDS))
    # The frame's real length: 110 samples at 22050 Hz is a little under 5 ms.
    frame = step / rate
    frames = len(pcm) // step
    loudness = numpy.sqrt(numpy.mean(pcm[:frames * step].reshape(frames, step) ** 2, axis=1)) if frames else []
    voiced = [v >= VOICED * max(loudness) for v in loudness] if frames else []
    duration = len(pcm) / rate

    words = text_words(text)
    said = [None] * len(words)
    for first, _, at in sorted(events, key=lambda e: e[2]):
        index = next((k for k, (a, b) in enumerate(words) if a <= first < b or first < a), None)
        if index is not None and said[index] is None and all(t is None or t < at for t in said[:index]):
            said[index] = at
    # Words without an event of their own take a share of the one before.
    raw = [None] * len(words)
    k = 0
    while k < len(words):
        group = [k]
        while group[-1] + 1 < len(words) and said[group[-1] + 1] is None:
            group.append(group[-1] + 1)
        begin = said[k] if said[k] is not None else 0.0
        following = group[-1] + 1
        finish = said[following] if following < len(words) else duration
        letters = [words[g][1] - words[g][0] for g in group]
        at = begin
        for g, count in zip(group, letters):
            raw[g] = at
            at += (finish - begin) * count / sum(letters)
        k = following

    timed = []
    for i, (first, end) in enumerate(words):
        begin = int(raw[i] / frame)
        limit = min(int(raw[i + 1] / frame) if i + 1 < len(words) else frames, frames)
        onset = next((f for f in range(begin, limit) if voiced[f]), begin)
        # Voice that began before the event is the word before trailing on: when a
        # silence soon follows it, the word's own voice starts after that silence.
        if onset == begin and 1 < begin < frames and (voiced[begin - 1] or voiced[begin - 2]):
            quiet = next((f for f in range(begin, min(limit, begin + TRAIL_FRAMES)) if not voiced[f]), None)
            if quiet is not None:
                onset = next((f for f in range(quiet, limit) if voiced[f]), begin)
        last = next((f for f in range(limit - 1, onset, -1) if voiced[f]), onset)
        start = onset * frame + ENCODER_DELAY
        if timed and start <= timed[-1]["start"]:
            start = timed[-1]["start"] + frame
        stop = min(max((last + 1) * frame, start + frame), duration) + ENCODER_DELAY
        timed.append({"word": text[first:end], "from": first, "to": end,
                      "start": round(start, 3), "end": round(stop, 3)})
    return timed


def timing_file(lang, text):
    rate, samples, events = synthesize(lang, text)
    words = word_timings(text, rate, samples, events)
    lines = ",\n".join("  " + json.dumps(word, ensure_ascii=False) for word in words)
    return ('{"words": [\n' + lines + "\n]}\n").encode("utf-8")


def encode_mp3(speech, path):
    rate, frames = speech
    wav_path = path + ".wav"
    if not shutil.which("lame"):
        raise RuntimeError("lame is missing: install the Debian package lame")
    with wave.open(wav_path, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(rate)
        wav.writeframes(frames)
    try:
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "64", "-q", "2", wav_path, path], check=True)
    finally:
        os.remove(wav_path)


def timing_name(sound):
    return os.path.splitext(sound)[0] + ".timing.json"


def sounds(story):
    """The generator table of a story's narration, keyed by package path."""
    return {"story%d/i18n/%s/%s" % (story, lang, file): (lambda lang=lang, text=text: speak(lang, text))
            for lang in LANGUAGES for file, text in texts(story, lang).items()}


def timing_files(story):
    """The generator table of the timing files beside a story's narration."""
    return {"story%d/i18n/%s/%s" % (story, lang, timing_name(file)): (lambda lang=lang, text=text: timing_file(lang, text))
            for lang in LANGUAGES for file, text in texts(story, lang).items()}


INPUTS = inputs(1)
SOUNDS = sounds(1)
FILES = timing_files(1)
