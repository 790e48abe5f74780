#!/usr/bin/python3
"""Checks that a built application package is complete.

    assets/check.py PACKAGE_DIR

Every JSON text parses; every picture and sound named by the two preload lists is
there, and so is every interface picture the game opens by name; pictures stretched
as nine slices leave room for their corners and stretch only plain bands;
backgrounds of fixed-size layouts have their layout's size; the three string tables
have the same keys in every section, with the kinds of values the game reads; the
fonts they name and the fonts the game opens by fixed names are there; the stage
texts give each story a title and references that pair up; every story's pages,
characters, quizzes and texts agree (storycheck.py). Prints every problem found and
exits with status 1 when there is any.
"""

import json
import math
import os
import sys

from storycheck import StoryChecker, missing_keys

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
UI_DIR = "UI/resources-large/"
# Interface pictures the game opens by name, besides those the preload list names.
UI_PICTURES = """
    dialog.png ribbon.png rateEnable.png rateDisable.png arrowLeft.png arrowRight.png dots.png startReading.png
    boy.png Girl.png AccountBtnItem.png qbackground.png
    _menu.png menu.png disciptionstory.png nextPage.png prevPage.png btn_home.png btn_sound.png
    btn_sound_mute.png btn_music.png btn_music_mute.png story.png curstory.png backgrounDis.png
    particel.png circle.png image.png rebon.png medal1.png medal2.png medal3.png medal4.png medal5.png medal6.png
    bigbackgorund.png sprite.png close.png okButton.png noButton.png empty.png okIcon.png noIcon.png
    corect.png worng.png
    backgroundPage.png titleLeft.png titleRight.png button.png messengerJam.png messengerItemListEnable.png
    messengerItemListDisable.png messengerScrollBackground.png messengerSprite1.png messengerSprite2.png
    messengerSprite3.png messengerSprite4.png messengerSprite5.png
    AccountBackground.png AccountAvatar.png AccountBackgrounditem.png AccountKardMessenger.png
    AccountDiamond.png AccountInsignia.png AccountBtnranking.png
    RankingDialog.png RankingDialogBorder.png RankingRowBorder.png RankingRowSelected.png RankingRowShadow.png
    RankingDefaultAvatar.png RankingGold.png RankingDots.png
    BgMenu.png Avatar.png AvatarGirl.png achivicon.png quickAccess.png setting.png abouticon.png space.png
    background.png btnSetting.png btnSettingPressed.png zone.png selectedLang.png diselectLang.png
    musicIcon.png soundIcon.png enable.png disable.png about.png
    inputbox.png backgraoundMessage.png user.png email.png tel.png tittle.png message.png
    dialogShortcut.png dialogBorder.png arrowLeftShortcut.png arrowRightShortcut.png scrollTab.png scrollButton.png
    disable_2.png download.png story1.png story2.png story3.png story4.png story5.png story6.png story7.png
""".split()
# Pictures the game draws as nine slices: the centre rectangle it uses (x, y, width,
# height from the top-left; None: the middle third of each side) and the directions
# in which it makes the picture larger, whose bands must then be plain.
NINE_SLICE = {
    "toast.png": ((15, 17, 25, 25), ["across"]),  # as wide as its text, lower than the picture
    "qbackground.png": (None, ["across"]),        # the update notice's 900 × 300 panel
    "points.png": (None, []),                     # the 220 × 30 coming-soon plate
}
# The largest step between neighbouring pixels (0-255, premultiplied) allowed along a
# stretched band: a gradient stretches well, an edge or a pattern smears.
STRETCH_TOLERANCE = 4
# Plain backgrounds of layouts with a fixed size: the picture keeps its own size and
# sits in the middle, so it must have the layout's size.
LAYOUT_SIZES = {
    "dialog.png": (460, 521),
    "arrowLeft.png": (14, 22),
    "arrowRight.png": (14, 22),
    "messengerItemListEnable.png": (280, 56),
    "messengerItemListDisable.png": (280, 56),
    "RankingDialog.png": (1049, 561),
    "RankingDialogBorder.png": (1049, 561),
    "RankingRowBorder.png": (858, 76),
    "RankingRowSelected.png": (858, 76),
    "RankingRowShadow.png": (858, 85),
    "BgMenu.png": (357, 720),
    "dialogShortcut.png": (1115, 395),
    "dialogBorder.png": (1115, 395),
}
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

    def interface_pictures(self):
        for name in UI_PICTURES:
            self.exists(UI_DIR + name, "opened by the game by this name")
        try:
            from PIL import Image
        except ImportError:
            self.problem("the picture checks need the Debian package python3-pil")
            return
        for name, size in sorted(LAYOUT_SIZES.items()):
            picture = self.picture(Image, name)
            if picture and picture.size != size:
                self.problem("%s%s: is %d × %d, its layout is %d × %d" % ((UI_DIR, name) + picture.size + size))
        for name, (centre, stretched) in sorted(NINE_SLICE.items()):
            picture = self.picture(Image, name)
            if picture:
                self.nine_slice(name, picture, centre, stretched)

    def picture(self, image_module, name):
        path = self.path(UI_DIR + name)
        if not os.path.isfile(path):
            return None
        try:
            with image_module.open(path) as picture:
                return picture.convert("RGBA")
        except OSError as e:
            self.problem("%s%s: cannot be read: %s" % (UI_DIR, name, e))
            return None

    def nine_slice(self, name, picture, centre, stretched):
        """The corners lie outside the centre rectangle with room to spare, and the
        bands that stretch carry nothing that would smear."""
        width, height = picture.size
        if centre is None:
            centre = (width / 3, height / 3, width / 3, height / 3)
        x, y, w, h = centre
        if x < 1 or y < 1 or x + w + 1 > width or y + h + 1 > height:
            self.problem("%s%s: is %d × %d, too small for its nine-slice centre (%g, %g, %g, %g)"
                         % ((UI_DIR, name, width, height) + tuple(centre)))
            return
        pixels = list(picture.convert("RGBa").getdata())

        def at(px, py):
            return pixels[py * width + px]

        def steps(points):
            return max((max(abs(a - b) for a, b in zip(at(*p), at(*q))) for p, q in points), default=0)
        if "across" in stretched:
            columns = range(math.ceil(x), math.floor(x + w) - 1)
            step = steps(((px, py), (px + 1, py)) for py in range(height) for px in columns)
            if step > STRETCH_TOLERANCE:
                self.problem("%s%s: its middle columns, stretched across, are not plain (a step of %d between "
                             "neighbours)" % (UI_DIR, name, step))
        if "down" in stretched:
            rows = range(math.ceil(y), math.floor(y + h) - 1)
            step = steps(((px, py), (px, py + 1)) for px in range(width) for py in rows)
            if step > STRETCH_TOLERANCE:
                self.problem("%s%s: its middle rows, stretched down, are not plain (a step of %d between "
                             "neighbours)" % (UI_DIR, name, step))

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
            for lang, key in missing_keys(keys):
                others = sorted(o for o in keys if key in keys[o])
                self.problem("i18n/%s/string.json: \"%s\" lacks \"%s\" (present in %s)"
                             % (lang, section, key, ", ".join(others)))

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
        for lang, story in missing_keys(stories):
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
        self.interface_pictures()
        self.string_tables()
        self.stage_texts()
        StoryChecker(self).run()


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
