#!/usr/bin/python3
"""Checks that a built application package is complete.

    assets/check.py PACKAGE_DIR

Every JSON text parses; every picture and sound named by the two preload lists is
there; the three string tables have the same keys in every section, with the kinds
of values the game reads; the fonts they name and the fonts the game opens by fixed
names are there; the stage texts give each story a title and references that pair
up. Prints every problem found and exits with status 1 when there is any.
"""

import json
import os
import sys

LANGUAGES = ["fa", "ar", "en"]
SECTIONS = ["UI", "strings", "Medial", "medal_cat", "messanger", "numbers", "setting"]
FONT_ROLES = [
    ("mainfont", "main_font_size"),
    ("intro_title", "intro_title_size"),
    ("intro_ayat", "intro_ayat_size"),
    ("intro_button", "intro_button_size"),
    ("description_title", "description_title_size"),
    ("description_content", "description_content_size"),
    ("stage_score", "stage_score_size"),
    ("store_question_dialogs", "store_question_dialogs_size"),
    ("store_result_dialogs", "store_result_dialogs_size"),
]
FIXED_FILES = [
    "fonts/default.ttf",
    "fonts/arial.ttf",
    "fonts/IRAN Sans.ttf",
    "UI/resources-large/LOGO1.png",
    "UI/resources-large/progressA.png",
    "UI/resources-large/progressB.png",
]
UI_LIST = "UI/resources-large/resource.jsn"
STAGE_LIST = "stage/1/resource.jsn"
PROPHETS = 5


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.parsed = {}

    def problem(self, text):
        self.problems.append(text)

    def path(self, name):
        return os.path.join(self.root, name)

    def json_of(self, name):
        """The parsed file, or None (with a problem noted) when it is absent or broken."""
        if name in self.parsed:
            return self.parsed[name]
        value = None
        try:
            with open(self.path(name), encoding="utf-8") as f:
                value = json.load(f)
        except FileNotFoundError:
            self.problem("%s: missing" % name)
        except (OSError, UnicodeDecodeError, ValueError) as e:
            self.problem("%s: not valid JSON: %s" % (name, e))
        self.parsed[name] = value
        return value

    def all_json(self):
        for dirpath, _, files in os.walk(self.root):
            for f in files:
                if f.endswith((".json", ".jsn")):
                    self.json_of(os.path.relpath(os.path.join(dirpath, f), self.root).replace(os.sep, "/"))

    def file_kinds(self):
        """Catches truncated or placeholder files by their first bytes."""
        for dirpath, _, files in os.walk(self.root):
            for f in files:
                full = os.path.join(dirpath, f)
                name = os.path.relpath(full, self.root)
                with open(full, "rb") as fh:
                    head = fh.read(8)
                if f.endswith(".png") and head != b"\x89PNG\r\n\x1a\n":
                    self.problem("%s: not a PNG picture" % name)
                elif f.endswith(".mp3") and not (head.startswith(b"ID3") or
                                                  (len(head) > 1 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0)):
                    self.problem("%s: not an MP3 sound" % name)
                elif f.endswith(".ttf") and head[:4] not in (b"\x00\x01\x00\x00", b"true", b"OTTO"):
                    self.problem("%s: not a TrueType font" % name)

    def exists(self, name, why):
        if not os.path.isfile(self.path(name)):
            self.problem("%s: missing (%s)" % (name, why))

    def string_list(self, value, where):
        if not isinstance(value, list) or not all(isinstance(v, str) for v in value):
            self.problem("%s: must be an array of strings" % where)
            return []
        return value

    def preload_lists(self):
        ui = self.json_of(UI_LIST)
        if isinstance(ui, dict):
            for item in self.string_list(ui.get("resource"), UI_LIST + " \"resource\""):
                self.exists("UI/resources-large/" + item, "named by " + UI_LIST)
            for item in self.string_list(ui.get("sounds"), UI_LIST + " \"sounds\""):
                self.exists("sound/" + item, "named by " + UI_LIST)
        elif ui is not None:
            self.problem("%s: must be a JSON object" % UI_LIST)
        stage = self.json_of(STAGE_LIST)
        if isinstance(stage, dict):
            for item in self.string_list(stage.get("resource"), STAGE_LIST + " \"resource\""):
                self.exists("stage/1/resources-large/" + item, "named by " + STAGE_LIST)
        elif stage is not None:
            self.problem("%s: must be a JSON object" % STAGE_LIST)

    def string_tables(self):
        tables = {}
        for lang in LANGUAGES:
            name = "i18n/%s/string.json" % lang
            table = self.json_of(name)
            if not isinstance(table, dict):
                if table is not None:
                    self.problem("%s: must be a JSON object" % name)
                continue
            tables[lang] = table
            for section in SECTIONS:
                if not isinstance(table.get(section), dict):
                    self.problem("%s: section \"%s\" is missing or not an object" % (name, section))
            self.table_values(name, table)
        self.same_keys(tables)

    def table_values(self, name, table):
        for section in SECTIONS:
            entries = table.get(section)
            if not isinstance(entries, dict):
                continue
            for key, value in entries.items():
                wants_int = section == "setting" and key.endswith("_size")
                ok = (isinstance(value, int) and not isinstance(value, bool)) if wants_int else isinstance(value, str)
                if not ok:
                    self.problem("%s: \"%s\".\"%s\" must be %s" % (name, section, key,
                                                                 "an integer" if wants_int else "a string"))
        numbers = table.get("numbers")
        if isinstance(numbers, dict):
            for key in [str(d) for d in range(10)] + ["-"]:
                if key not in numbers:
                    self.problem("%s: \"numbers\" has no entry for \"%s\"" % (name, key))
        setting = table.get("setting")
        if isinstance(setting, dict):
            for font_key, size_key in FONT_ROLES:
                for key in (font_key, size_key):
                    if key not in setting:
                        self.problem("%s: \"setting\" has no \"%s\"" % (name, key))
                font = setting.get(font_key)
                if isinstance(font, str):
                    self.exists(font, "font \"%s\" of %s" % (font_key, name))
        self.messenger_ranges(name, table)

    def messenger_ranges(self, name, table):
        messenger, medals = table.get("messanger"), table.get("Medial")
        if not isinstance(messenger, dict) or not isinstance(medals, dict):
            return
        for p in range(1, PROPHETS + 1):
            keys = ["prophet_%d" % p, "prophet_%d_start" % p, "prophet_%d_end" % p]
            missing = [k for k in keys if k not in messenger]
            if missing:
                self.problem("%s: \"messanger\" has no %s" % (name, ", ".join('"%s"' % k for k in missing)))
                continue
            try:
                first, last = int(messenger[keys[1]]), int(messenger[keys[2]])
            except (TypeError, ValueError):
                self.problem("%s: \"messanger\" range of prophet %d is not two whole numbers" % (name, p))
                continue
            for n in range(first, last + 1):
                if "medal_%d" % n not in medals:
                    self.problem("%s: \"Medial\" has no \"medal_%d\" for prophet %d" % (name, n, p))

    def same_keys(self, tables):
        for section in SECTIONS:
            keys = {lang: set(t[section]) for lang, t in tables.items() if isinstance(t.get(section), dict)}
            every = set().union(*keys.values()) if keys else set()
            for lang, present in sorted(keys.items()):
                for key in sorted(every - present):
                    others = [o for o in keys if key in keys[o]]
                    self.problem("i18n/%s/string.json: \"%s\" lacks \"%s\" (present in %s)"
                                 % (lang, section, key, ", ".join(sorted(others))))

    def stage_texts(self):
        stories = {}
        for lang in LANGUAGES:
            name = "stage/1/i18n/%s/stage.json" % lang
            texts = self.json_of(name)
            if not isinstance(texts, dict):
                if texts is not None:
                    self.problem("%s: must be a JSON object" % name)
                continue
            stories[lang] = set(texts)
            for story, entry in texts.items():
                where = "%s: \"%s\"" % (name, story)
                if not isinstance(entry, dict):
                    self.problem("%s must be an object" % where)
                    continue
                if not isinstance(entry.get("title"), str):
                    self.problem("%s needs a string \"title\"" % where)
                self.string_list(entry.get("refrences"), where + " \"refrences\"")
                surahs = self.string_list(entry.get("surah_refrences"), where + " \"surah_refrences\"")
                verses = self.string_list(entry.get("ayat_refrences"), where + " \"ayat_refrences\"")
                if len(surahs) != len(verses):
                    self.problem("%s: \"surah_refrences\" and \"ayat_refrences\" differ in length" % where)
        every = set().union(*stories.values()) if stories else set()
        for lang, present in sorted(stories.items()):
            for story in sorted(every - present):
                self.problem("stage/1/i18n/%s/stage.json: lacks \"%s\"" % (lang, story))

    def run(self):
        if not os.path.isdir(self.root):
            self.problem("%s: no such folder" % self.root)
            return
        self.all_json()
        self.file_kinds()
        for name in FIXED_FILES:
            self.exists(name, "opened by the game by this name")
        self.preload_lists()
        self.string_tables()
        self.stage_texts()


def main():
    if len(sys.argv) != 2:
        print("usage: check.py PACKAGE_DIR", file=sys.stderr)
        return 2
    checker = Checker(os.path.abspath(sys.argv[1]))
    checker.run()
    if checker.problems:
        print("the package in %s is incomplete:" % checker.root)
        for p in checker.problems:
            print("  " + p)
        return 1
    print("the package in %s is complete" % checker.root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
