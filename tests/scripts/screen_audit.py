#!/usr/bin/python3
"""Audits the screens a parent and a child see, in Persian, Arabic and English, in the
headless runner, in three runs of the game for each language:
  - the menus: the loading scene, the map (with its help on a first start) and its leave
    toast, the side menu, each settings tab with the grown-up gate, the profile and
    contact pages filled in with the contact page's toasts (a subject needed, sent, not
    sent, sent after the dialog closed), the browser of all stories, the account dialog,
    both kinds of medals, the messenger, and the ranking: its consent question, the
    child's score alone, its loading, and among seeded players the own row pinned and
    at the list's end;
  - the stories, from a slow loopback content server: story 2's intro offered, failed,
    under way with its bar and ready, its pages with the panel open and closed and its
    end question with its answers; the browser's toasts of a damaged and of a refused
    download; story 1 with each gem's result and each kind of quiz, answered, and its
    end question;
  - the update notice over the map.
At each screen it reads the scene tree and the screenshot and checks:
  - walk: each run goes to its end (one that breaks is listed, and the others still walk);
  - fits: every text's glyphs lie on the screen and inside the picture they stand on;
  - apart: no text's glyphs overlap another text's, or an arrow;
  - circles: no choice's text runs into its round slot (empty, or marked right or wrong);
  - wraps: a title or a label (a few words) keeps to one line;
  - contrast: every text against the pixels behind it, 4.5:1 (3:1 for large titles);
  - arrows: every arrow's picture points the way it moves, out from the middle;
  - dimmed: a disabled arrow looks disabled;
  - direction: the browser's stories run the reading way, story 1 first; a bar fills
    from the reading side; Persian and Arabic paragraphs are not aligned to the left;
  - switches: the sound page's switches change what the pictures above them show;
  - feedback: a contact message answered after the dialog closed is still reported;
  - messages: each download failure is told in its own words.
It prints its counts and writes one contact sheet of the screens per language into the
output folder. Kinds named with --report-only are counted and listed, not failed (a kind
as "kind:part" only on the screens whose name has the part).

    screen_audit.py --program build/bin/tamberly --package build/package
                    --serve build/bin/tamberly-serve --leaderboard build/bin/tamberly-leaderboard
                    --server build/server --out DIR
"""

import argparse
import json
import os
import re
import shutil
import sqlite3
import struct
import sys
import urllib.parse
import urllib.request
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from read_story1 import Failure, check, launcher, of_class, quiz_answers, textured  # noqa: E402
from menu_walk import MenuGame, answer_gate, labelled, named, one, open_menu, showing, strings, tagged, wait_for_map  # noqa: E402
from services import Service  # noqa: E402
from story_screens import luminance  # noqa: E402

KINDS = ("walk", "fits", "apart", "circles", "wraps", "contrast", "arrows", "dimmed", "direction", "switches",
         "feedback", "messages")
ARROW = re.compile(r"(arrow|nextPage|prevPage)[^/]*\.png$", re.IGNORECASE)
# A quiz choice's round slot, empty or marked right or wrong.
MARK = re.compile(r"/(empty|okIcon|noIcon|corect|worng)\.png$")
# A title or a label, not a sentence: up to this many words.
TITLE_WORDS = 4
# Design pixels a box may stand over its frame before it counts: antialiasing.
SLACK = 2
LARGE_TITLE = 36
# Bytes a second the content server sends: story 2 takes a few seconds.
CONTENT_RATE = 400000


def read_png(path):
    """(width, height, rows of bytes in RGB(A), top row first, channels)."""
    with open(path, "rb") as file:
        data = file.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG")
    offset, chunks, header = 8, b"", None
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        offset += 12 + length
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    check(depth == 8 and colour in (2, 6) and header[6] == 0, path + ": not a plain 8-bit RGB(A) PNG")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind in (1, 3, 4):
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up = previous[i]
                if kind == 1:
                    line[i] = (line[i] + left) & 255
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 255
                else:
                    corner = previous[i - channels] if i >= channels else 0
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, rows, channels


def write_png(path, width, height, rows):
    """An RGB PNG of rows of bytes, unfiltered."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                   chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


class Shot:
    def __init__(self, path):
        self.width, self.height, self.rows, self.channels = read_png(path)

    def pixel(self, x, y):
        """The colour at design point (x, y), y up."""
        row = self.rows[self.height - 1 - y]
        return tuple(row[x * self.channels:x * self.channels + 3])

    def inside(self, box):
        left, bottom, right, top = (int(round(v)) for v in box)
        return [(x, y) for y in range(max(bottom, 0), min(top, self.height))
                for x in range(max(left, 0), min(right, self.width))]


def overlap(a, b, slack=SLACK):
    return a[0] + slack < b[2] and b[0] + slack < a[2] and a[1] + slack < b[3] and b[1] + slack < a[3]


def within(inner, outer, slack=SLACK):
    return inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and \
        inner[2] <= outer[2] + slack and inner[3] <= outer[3] + slack


def ratio(a, b):
    light, dark = max(a, b), min(a, b)
    return (light + 0.05) / (dark + 0.05)


class Picture:
    """Which way an arrow's picture points. A round button's arrow is the light shape in
    its disc, a shaft and a head, and the head's tall back stands nearer its tip than its
    tail; a plain arrow is a triangle, its tall back opposite its tip."""
    cache = {}

    @classmethod
    def points(cls, package, texture):
        if texture not in cls.cache:
            path = texture if os.path.isabs(texture) else os.path.join(package, texture)
            width, height, rows, channels = read_png(path)

            def heights(inside):
                columns = {}
                for y in range(height):
                    for x in range(width):
                        if (channels == 3 or rows[y][x * 4 + 3] > 200) and inside(x, y):
                            columns[x] = columns.get(x, 0) + 1
                return columns
            # Inside the disc's rim, which is light too.
            cx, cy, rim = width / 2, height / 2, 0.33 * min(width, height)
            columns = heights(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 < rim ** 2 and
                              luminance(rows[y][x * channels:x * channels + 3]) > 0.75)
            way = 1
            if not columns:
                columns, way = heights(lambda x, y: True), -1
            check(columns, texture + " has no arrow on it")
            tallest = max(columns, key=columns.get)
            cls.cache[texture] = way if tallest > (min(columns) + max(columns)) / 2 else -way
        return cls.cache[texture]


    pictures = {}

    @classmethod
    def opaque(cls, package, texture, across, up):
        """Whether the picture is opaque at a share of its width and height (from its
        bottom); a picture the package does not hold counts as opaque."""
        path = texture if os.path.isabs(texture) else os.path.join(package, texture)
        if path not in cls.pictures:
            cls.pictures[path] = read_png(path) if os.path.isfile(path) else None
        if not cls.pictures[path]:
            return True
        width, height, rows, channels = cls.pictures[path]
        if channels == 3:
            return True
        x = min(max(int(across * width), 0), width - 1)
        y = min(max(int((1 - up) * height), 0), height - 1)
        return rows[y][x * 4 + 3] > 128


class Audit:
    def __init__(self, package):
        self.package = package
        self.faults = {kind: [] for kind in KINDS}
        # Per language: screens, texts checked, arrows checked.
        self.counts = {}
        self.sheets = {}
        # Every fault with its screen, for tools that compare two audits.
        self.rows = []
        self.shots = {}
        self.last = (None, None)
        self.games = []

    def stop_games(self):
        """Ends what a broken walk left running."""
        for game in self.games:
            if game.process.poll() is None:
                game.process.kill()
                game.process.wait(timeout=60)
        self.games = []

    def fault(self, kind, where, what, box=None):
        """A fault of the screen last audited, `where` names it; `box` is what is wrong on it."""
        self.faults[kind].append("%s: %s" % (where, what))
        self.rows.append({"kind": kind, "where": where, "screen": re.sub(r"/\d+_", "/", where), "what": what,
                          "box": box, "shot": self.last[1]})

    def walk_failed(self, where, failure):
        self.faults["walk"].append("%s: %s" % (where, failure))
        self.rows.append({"kind": "walk", "where": where, "screen": where, "what": str(failure), "box": None,
                          "shot": None})

    def screen(self, where, tree, png):
        language = where.split("/")[0]
        counts = self.counts.setdefault(language, [0, 0, 0])
        counts[0] += 1
        self.last = (where, png)
        self.shots.setdefault(re.sub(r"/\d+_", "/", where), png)
        shot = Shot(png)
        self.sheets.setdefault(language, []).append(shot)
        screen = (0, 0, shot.width, shot.height)
        texts, arrows, marks, covers = [], [], [], []

        captions = set()

        def walk(node, frames, clip, caption=False):
            if not node["visible"] or node["opacity"] == 0:
                return
            # The browser's story captions may take two lines under their pictures.
            caption = caption or node["class"] == "Shortcut"
            if node.get("clipping"):
                box = node["box"]
                clip = (max(clip[0], box[0]), max(clip[1], box[1]), min(clip[2], box[2]), min(clip[3], box[3]))
            # A text its clipping layout cuts away (a page view's other pages) is not seen.
            if node["class"] == "Label" and node.get("shown", "").strip() and "glyphs" in node and \
                    contains(clip, middle(node["glyphs"])):
                texts.append((node, frames[-1] if frames else screen, len(covers)))
                if caption:
                    captions.add(id(node))
            if node.get("texture") and ARROW.search(node["texture"]):
                arrows.append(node)
            if node.get("texture") and MARK.search(node["texture"]):
                marks.append(node)
            pictured = bool(node.get("texture")) and node["class"] != "Label"
            if pictured or (node["class"] == "LayerColor" and node["opacity"] >= 100):
                covers.append(node)
            framed = frames + [node["box"]] if pictured else frames
            # Children are drawn in their z order, those of the same z in the order added.
            for child in sorted(node["children"], key=lambda c: c["z"]):
                walk(child, framed, clip, caption)

        def middle(box):
            return (box[0] + box[2]) / 2, (box[1] + box[3]) / 2

        def contains(box, point):
            return box[0] <= point[0] <= box[2] and box[1] <= point[1] <= box[3]

        walk(tree, [], screen)
        self.direction(where, tree)
        for bar in (n for n in showing(tree) if n["class"] == "LoadingBar"):
            if (language == "en") != (bar.get("fillsFrom") == "left"):
                self.fault("direction", where, "the bar fills from the %s" % bar.get("fillsFrom"), bar["box"])

        def hides(cover, point):
            """A cover hides what lies under its opaque part: a frame's open middle does not."""
            if not contains(cover["box"], point):
                return False
            if cover["class"] == "LayerColor":
                return True
            left, bottom, right, top = cover["box"]
            return Picture.opaque(self.package, cover["texture"], (point[0] - left) / max(right - left, 1),
                                  (point[1] - bottom) / max(top - bottom, 1))

        # A text under a dialog, or off the screen (a scrolled map's), is not seen: not audited.
        texts = [(node, frame) for node, frame, drawn in texts
                 if within(node["glyphs"], screen, 0) and
                 not any(hides(cover, middle(node["glyphs"])) for cover in covers[drawn:])]
        for node, frame in texts:
            counts[1] += 1
            glyphs, name = node["glyphs"], "'%s'" % node["shown"]
            if not within(glyphs, frame):
                self.fault("fits", where, name + " runs over the picture it stands on", glyphs)
            for arrow in arrows:
                if overlap(glyphs, arrow["box"]):
                    self.fault("apart", where, name + " lies on an arrow", glyphs)
            for mark in marks:
                if overlap(glyphs, mark["box"]):
                    self.fault("circles", where, name + " runs into a choice's circle", glyphs)
            if node.get("lines", 1) > 1 and "\n" not in node["text"] and len(node["text"].split()) <= TITLE_WORDS and \
                    id(node) not in captions:
                self.fault("wraps", where, name + " breaks over %d lines" % node["lines"], glyphs)
            if language != "en" and node.get("lines", 1) > 1 and node.get("align") == "left":
                self.fault("direction", where, name + " is aligned to the left", glyphs)
            self.contrast(where, shot, node, name)
        for i, (a, _) in enumerate(texts):
            for b, _ in texts[i + 1:]:
                if overlap(a["glyphs"], b["glyphs"]):
                    self.fault("apart", where, "'%s' overlaps '%s'" % (a["shown"], b["shown"]), a["glyphs"])
        for arrow in arrows:
            counts[2] += 1
            points = Picture.points(self.package, arrow["texture"]) * (-1 if arrow["mirrored"] else 1)
            across = (arrow["box"][0] + arrow["box"][2]) / 2
            outward = -1 if across < shot.width / 2 else 1
            if points != outward:
                self.fault("arrows", where, "the arrow at x=%d points %s" % (across, "left" if points < 0 else "right"),
                           arrow["box"])
        # A disabled arrow beside an enabled one shows darker than it.
        def brightness(arrow):
            values = [luminance(shot.pixel(x, y)) for x, y in shot.inside(arrow["box"])[::5]]
            return sum(values) / max(len(values), 1)
        enabled = [brightness(a) for a in arrows if a.get("enabled", True)]
        for arrow in arrows:
            if not arrow.get("enabled", True) and enabled and brightness(arrow) > 0.85 * max(enabled):
                self.fault("dimmed", where, "the disabled arrow at x=%d looks as bright as an enabled one"
                           % ((arrow["box"][0] + arrow["box"][2]) / 2), arrow["box"])

    def direction(self, where, tree):
        """Story 1 stands at the start of the browser's row: at the right in Persian and Arabic."""
        stories = sorted((n for n in showing(tree) if n["class"] == "TumbnailStory"), key=lambda n: n["tag"])
        if len(stories) < 2:
            return
        forward = -1 if where.split("/")[0] in ("fa", "ar") else 1
        if (stories[1]["x"] - stories[0]["x"]) * forward < 0:
            self.fault("direction", where, "story 2 stands %s of story 1" % ("right" if forward < 0 else "left"),
                       [min(stories[0]["box"][0], stories[1]["box"][0]), min(stories[0]["box"][1], stories[1]["box"][1]),
                        max(stories[0]["box"][2], stories[1]["box"][2]), max(stories[0]["box"][3], stories[1]["box"][3])])

    def contrast(self, where, shot, node, name):
        points = shot.inside(node["glyphs"])
        if not points:
            return
        text = luminance(node["color"][:3])
        values = sorted(luminance(shot.pixel(x, y)) for x, y in points[::3])
        # The glyphs cover less of their box than what is behind them: the median is the ground.
        ground = values[len(values) // 2]
        needed = 3.0 if node["fontSize"] >= LARGE_TITLE else 4.5
        found = ratio(text, ground)
        if found < needed:
            self.fault("contrast", where, "%s at %.1f:1, %.1f:1 needed" % (name, found, needed), node["glyphs"])

    def write_sheets(self, out):
        """One picture per language: its screens a quarter of their size, six a row."""
        for language, shots in self.sheets.items():
            step, across = 4, 6
            w, h = shots[0].width // step, shots[0].height // step
            down = (len(shots) + across - 1) // across
            rows = [bytearray(w * across * 3) for _ in range(h * down)]
            for n, shot in enumerate(shots):
                ox, oy = (n % across) * w, (n // across) * h
                for y in range(min(h, shot.height // step)):
                    source = shot.rows[y * step]
                    target = rows[oy + y]
                    for x in range(min(w, shot.width // step)):
                        at = x * step * shot.channels
                        target[(ox + x) * 3:(ox + x) * 3 + 3] = source[at:at + 3]
            write_png(os.path.join(out, "contact-sheet-%s.png" % language), w * across, h * down, rows)


class AuditGame(MenuGame):
    def __init__(self, audit, language, run, *args):
        super().__init__(*args)
        self.audit = audit
        self.language = language
        self.run = run
        audit.games.append(self)

    def look(self, name):
        tree = super().look(name)
        self.audit.screen("%s/%s/%02d_%s" % (self.language, self.run, self.count, name), tree,
                          os.path.join(self.shots, "%02d_%s.png" % (self.count, name)))
        return tree


def fill_forms(game, dialog):
    fields = {f["tag"]: f for f in showing(dialog) if f["class"] == "TextField"}
    for tag in sorted(fields):
        game.tap(fields[tag], 0.1)
        game.send("type " + ("grown-up.with.a.long.address@example.com" if tag in (1, 11) else
                             "A long line that a parent types in to see where it goes"))
    game.send("wait 0.3")


def data_folder(out, language, run, extra=()):
    """A fresh data folder for one run of the game, its language stored as the settings
    screen stores it."""
    data = os.path.join(out, language, run, "data")
    shots = os.path.join(out, language, run, "shots")
    os.makedirs(data)
    os.makedirs(shots)
    with sqlite3.connect(os.path.join(data, "settings.sqlite")) as db:
        db.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value TEXT)")
        values = [("lang", 4, language), ("isRTL", 0, "false" if language == "en" else "true"), *extra]
        db.executemany("INSERT OR REPLACE INTO entries VALUES(?, ?, ?)", values)
    return data, shots


STARTED_BEFORE = [("FirstLunch", 0, "false")]


def check_switches(game, tree):
    """The switch under the music note switches the music, the one under the speaker the
    effects: each tapped (and tapped back) changes its own key and no other."""
    before = game.store("switches_before")
    switches = [n for n in showing(tree) if n["class"] == "MenuItemImage" and n["tag"] in (1, 2)]
    for icon, key, other in (("musicIcon.png", "Music", "Sound"), ("soundIcon.png", "Sound", "Music")):
        picture = one(textured(tree, icon), "picture " + icon)
        x = (picture["box"][0] + picture["box"][2]) / 2
        under = min(switches, key=lambda n: abs((n["box"][0] + n["box"][2]) / 2 - x))
        game.tap(under, 0.3)
        after = game.store("switches_%s" % key)
        if after.get(key) == before.get(key) or after.get(other) != before.get(other):
            game.audit.fault("switches", game.audit.last[0],
                             "the switch under %s changed %s" % (icon, "%s, not %s" % (other, key)
                                                                  if after.get(other) != before.get(other) else "nothing"))
        game.tap(under, 0.3)


def send_toasts(game, tree, texts, server, filled):
    """The contact page's toasts: with the form empty, that a subject and a message are
    needed; filled, that the message was sent, and that it was not when the server fails."""
    dialog = one(of_class(tree, "SettingLayer"), "settings dialog")
    send = one(labelled(dialog, "MenuItemLabel", texts["send"]), "send item")
    if not filled:
        game.tap(send, 0.3)
        game.look("toast_subject_needed")
        game.send("wait 3.5")
        return
    for fault, name in (("", "toast_sent"), ("500", "toast_not_sent")):
        set_fault(server, "/contact", fault)
        game.tap(send, 0.3)
        answer_gate(game, game.look("contact_gate"), texts)
        game.send("settle 20")
        game.send("wait 0.2")
        game.look(name)
        game.send("wait 3.5")
    set_fault(server, "/contact", "")


def shows_text(tree, text):
    return any(n.get("text", "").strip() == text.strip() for n in showing(tree))


def close_while_sending(game, tree, texts, server):
    """A message whose answer comes after the settings dialog closed: its toast is shown
    on the menu."""
    dialog = one(of_class(tree, "SettingLayer"), "settings dialog")
    send = one(labelled(dialog, "MenuItemLabel", texts["send"]), "send item")
    # The answer comes a byte a second.
    set_fault(server, "/contact", "drip")
    game.tap(send, 0.3)
    answer_gate(game, game.step("%02d_gate_before_closing" % game.count), texts)
    game.send("key back")
    game.send("wait 0.5")
    tree = game.look("settings_closed")
    check(not of_class(tree, "SettingLayer"), "the back key did not close the settings")
    game.send("settle 20")
    game.send("wait 0.2")
    tree = game.look("toast_sent_after_closing")
    set_fault(server, "/contact", "")
    if not shows_text(tree, texts["send_message_succeed"]):
        game.audit.fault("feedback", game.audit.last[0],
                         "a message answered after the settings closed was never said to be sent")
    game.send("wait 3.5")
    return tree


def walk_ranking(game, tree, texts):
    """The ranking: its consent question, the child's score alone once declined, then
    joined, among the seeded players: the own row pinned under the list while it is below
    the rows shown, and in its place once the list is scrolled to it."""
    game.tap(one(named(tree, "joinRanking"), "join button"), 0.4)
    tree = game.look("ranking_join")
    game.tap(one(tagged(one(of_class(tree, "SharingConsent"), "consent question"), "Button", 1), "'yes' choice"), 0.4)
    answer_gate(game, game.look("ranking_gate"), texts)
    game.look("ranking_loading")
    # The sign-in, then the players, a few rounds of answers.
    wait_until(game, lambda tree: [n for n in showing(tree) if n["class"] == "Row"], "the ranking listed nobody", 30)
    game.send("wait 1.5")
    tree = game.look("ranking_pinned")
    lists = [n for n in of_class(tree, "ScrollView") if n["visible"]]
    check(lists, "the ranking shows no list of players")
    left, bottom, right, top = lists[0]["box"]
    # Dragged up from the rows above the pinned one: the list shows its end.
    x, y = (left + right) / 2, (bottom + top) / 2
    for _ in range(4):
        game.send("drag %g %g %g %g 0.4" % (x, y - 80, x, y + 150))
        game.send("wait 0.5")
    game.send("wait 1.5")
    tree = game.look("ranking_own_row")
    check(of_class(tree, "Ranking"), "scrolling the list closed the ranking")


def walk_menus(audit, program, package, out, language, settings, server):
    # Persian is a first start, with the map's help; the others have started before.
    data, shots = data_folder(out, language, "menus", [] if language == "fa" else STARTED_BEFORE)
    texts = strings(package, language)
    game = AuditGame(audit, language, "menus", program, package, data, shots, settings)
    game.send("wait 1")
    game.look("loading")
    tree = wait_for_map(game)
    game.look("map")
    if language == "fa":
        help_ = [n for n in showing(tree) if n["name"] == "help"]
        if help_:
            game.tap(help_[0], 0.3)
            game.look("map_help_closed")
    # The back key once on the map: the toast that a second press leaves, which then lapses.
    game.send("key back")
    game.send("wait 0.3")
    game.look("leave_toast")
    game.send("wait 4")
    tree = open_menu(game, game.look("map_again"))
    menu = of_class(tree, "MenuGame")[0]
    game.tap(one(tagged(menu, "Layout", 3), "settings row"), 1.5)
    tree = game.look("settings_language")
    dialog = one(of_class(tree, "SettingLayer"), "settings dialog")
    for tab in (2, 3, 4, 5):
        game.tap(one(tagged(dialog, "ButtonTTF", tab), "tab %d" % tab), 0.4)
        tree = game.look("settings_tab%d" % tab)
        if tab == 2:
            check_switches(game, tree)
        if tab in (3, 5):
            answer_gate(game, tree, texts)
            tree = game.look("settings_tab%d_open" % tab)
            if tab == 5:
                send_toasts(game, tree, texts, server, filled=False)
            fill_forms(game, one(of_class(tree, "SettingLayer"), "settings dialog"))
            tree = game.look("settings_tab%d_filled" % tab)
            if tab == 5:
                send_toasts(game, tree, texts, server, filled=True)
    tree = close_while_sending(game, tree, texts, server)
    menu = of_class(tree, "MenuGame")[0]
    game.tap(one(tagged(menu, "Layout", 2), "all-stories row"), 1.5)
    game.look("shortcut")
    game.send("key back")
    game.send("wait 0.5")
    tree = game.look("menu_again")
    menu = of_class(tree, "MenuGame")[0]
    game.tap(one(tagged(menu, "Layout", 1), "achievements row"), 1.5)
    tree = game.look("account")
    account = one(of_class(tree, "AccountLayer"), "account dialog")
    for tag, name in ((1, "medals_categories"), (3, "medals_gems"), (2, "messenger")):
        game.tap(one(tagged(account, "myButton", tag), "tile %d" % tag), 0.6)
        game.look(name)
        game.send("key back")
        game.send("wait 0.5")
    buttons = [b for b in of_class(account, "ButtonTTF") if b["texture"].endswith("/AccountBtnranking.png")]
    game.tap(one(buttons, "ranking button"), 1.0)
    tree = game.look("ranking_asks")
    consent = one(of_class(tree, "SharingConsent"), "consent question on the ranking's first opening")
    game.tap(one(tagged(consent, "Button", 2), "'not now' choice"), 0.6)
    walk_ranking(game, game.look("ranking_alone"), texts)
    game.finish()


def served_copy(server, out):
    """The content server's folder, with a story of each kind of broken download: story 3's
    archive damaged (its size kept, its bytes changed) and story 4's left out of the table
    of archives."""
    served = os.path.join(out, "content")
    shutil.copytree(server, served)
    damaged = os.path.join(served, "story3.zip")
    with open(damaged, "r+b") as archive:
        size = os.path.getsize(damaged)
        archive.seek(size // 2)
        archive.write(bytes(255 - b for b in archive.read(64)))
    info = os.path.join(served, "info.json")
    with open(info, encoding="utf-8") as file:
        table = json.load(file)
    del table["files"]["story4.zip"]
    with open(info, "w", encoding="utf-8") as file:
        json.dump(table, file)
    return served


def set_fault(content, path, kind):
    """Sets (or with an empty kind clears) a fault of the content server while it serves."""
    body = urllib.parse.urlencode({"path": path, "kind": kind}).encode()
    with urllib.request.urlopen(urllib.request.Request(content.url + "_fault", data=body), timeout=10) as answer:
        check(answer.status == 200, "the content server did not take the fault %s=%s" % (path, kind))


def quiz_choices(quiz):
    """A quiz's choices: text choices are title buttons, picture choices plain ones, both
    named by their untranslated choice."""
    return [b for b in of_class(quiz, "ButtonTTF") + of_class(quiz, "Button") if b["name"] and b["visible"]]


def close_dialog(game, tree, what):
    game.tap(one(textured(tree, "close.png"), "close button of " + what), 1.0)


def wait_until(game, test, what, seconds=60):
    """Waits a second at a time, unaudited, until the tree passes the test."""
    for _ in range(seconds):
        game.send("wait 1")
        game.count += 1
        tree = game.step("%02d_waiting" % game.count)
        if test(tree):
            return tree
    raise Failure(what)


def walk_intro(game, content, texts):
    """Story 2 from its launcher: offered, failed, under way with its bar, ready."""
    tree = game.look("map")
    game.tap(launcher(tree, 2), 2.5)
    tree = game.look("intro_offered")
    check(of_class(tree, "StoryIntro"), "story 2's launcher opened no intro")
    set_fault(content, "/story2.zip", "404")
    game.tap(one(named(tree, "IntroButton"), "intro button"), 0.2)
    game.send("settle 20")
    game.send("wait 0.3")
    tree = game.look("intro_failed")
    said(game, tree, texts, "conection_error", "a download the server did not answer")
    set_fault(content, "/story2.zip", "")
    game.tap(one(named(tree, "IntroButton"), "'try again' button"), 1.0)
    tree = game.look("intro_downloading")
    check(named(tree, "bar"), "no bar while story 2 downloads")
    ready = lambda tree: not named(tree, "bar")  # noqa: E731
    try:
        wait_until(game, ready, "")
    except Failure:
        # Stuck: listed, and the story is asked for again from its launcher.
        game.audit.walk_failed("%s/story: story 2" % game.language, "'try again' left the download stuck")
        game.send("key back")
        game.send("wait 1.5")
        game.tap(launcher(game.step("%02d_map_again" % game.count), 2), 2.5)
        game.tap(one(named(game.step("%02d_intro_again" % game.count), "IntroButton"), "intro button"), 1.0)
        wait_until(game, ready, "story 2 never became ready")
    tree = game.look("intro_ready")
    game.tap(one(named(tree, "IntroButton"), "start button"), 2.5)
    read_pages(game, 2, "s2")
    end_question(game, "s2")


def read_pages(game, pages, story, gems=None):
    """Each page with its panel open and closed; with the package, each gem's result or
    quiz (before and after an answer)."""
    for page in range(1, pages + 1):
        game.send("wait 1")
        tree = game.look("%s_p%d_panel_open" % (story, page))
        check(of_class(tree, "DescriptionLayer"), "page %d opened without its description panel" % page)
        game.send("tap 700 690")
        game.send("wait 1.5")
        tree = game.look("%s_p%d_panel_closed" % (story, page))
        if gems:
            answers = quiz_answers(gems, page)
            for index, gem in enumerate([g for g in of_class(tree, "Gem") if g["visible"]]):
                kind = gem["texture"].split("/")[-1][:-4]
                game.tap(gem, 1.0)
                tree = game.look("%s_p%d_%s" % (story, page, kind))
                quizzes = of_class(tree, "QuestionLayer")
                if quizzes:
                    choices = quiz_choices(quizzes[0])
                    answer = next((c for c in choices if c["name"] in answers.values()), choices[0])
                    game.tap(answer, 0.6)
                    tree = game.look("%s_p%d_%s_answered" % (story, page, kind))
                    close_dialog(game, tree, "the quiz")
                else:
                    check(of_class(tree, "ResultLayer"), "gem %d of page %d opened nothing" % (index + 1, page))
                    game.send("tap 100 100")
                    game.send("wait 0.8")
            tree = game.look("%s_p%d_done" % (story, page))
        forward = textured(tree, "nextPage.png" if game.language != "en" else "prevPage.png")
        game.tap(one(forward, "arrow forward on page %d" % page), 2.0)


def end_question(game, story):
    """Back on the map, the story's question with its answers."""
    game.send("wait 2")
    tree = game.look("%s_end_question" % story)
    quizzes = of_class(tree, "QuestionLayer")
    check(quizzes, "the story's end question is not asked on the map")
    game.tap(quiz_choices(quizzes[0])[0], 0.6)
    tree = game.look("%s_end_question_answered" % story)
    close_dialog(game, tree, "the end question")
    # The intro opens again with a star lit; the back key flies it home.
    game.send("wait 2")
    check(of_class(game.look("%s_intro_again" % story), "StoryIntro"), "the intro did not open again after the story")
    game.send("key back")
    game.send("wait 1.5")


def said(game, tree, texts, key, what):
    """Each failure's message names what happened."""
    if key not in texts or not shows_text(tree, texts[key]):
        game.audit.fault("messages", game.audit.last[0],
                         "%s is not said in its own words (\"%s\")" % (what, texts.get(key, key)))


def walk_download_toasts(game, texts):
    """The browser's toasts: a damaged download and a refused one."""
    game.send("wait 1.5")
    tree = game.look("map_after_story2")
    game.tap(one(named(tree, "QuickAccess"), "quick-access button"), 1.5)
    for story, name, key in ((3, "toast_damaged", "download_damaged"), (4, "toast_refused", "download_refused")):
        tree = game.look("browser_before_%d" % story)
        game.tap(one([n for n in of_class(tree, "TumbnailStory") if n["tag"] == story], "story %d" % story), 0.1)
        game.send("settle 60")
        game.send("wait 0.3")
        said(game, game.look(name), texts, key, "a %s download" % name.split("_")[1])
        game.send("wait 3.5")
    game.send("key back")
    game.send("wait 1")


def walk_story1(game, package):
    """Story 1 read from its intro: each kind of gem and quiz, then its end question."""
    tree = game.look("map_before_story")
    game.tap(launcher(tree, 1), 2.5)
    tree = game.look("intro_start")
    game.tap(one(named(tree, "IntroButton"), "start button"), 2.5)
    read_pages(game, 3, "s1", package)
    end_question(game, "s1")


def walk_story(audit, program, package, out, language, settings, content):
    data, shots = data_folder(out, language, "story", STARTED_BEFORE + [("Sound", 1, "1")])
    game = AuditGame(audit, language, "story", program, package, data, shots, settings)
    wait_for_map(game)
    texts = strings(package, language)
    # A part that cannot go on is a fault of its own; back on the map, the next part walks.
    for part, walk in (("story 2", lambda: walk_intro(game, content, texts)),
                       ("download toasts", lambda: walk_download_toasts(game, texts)),
                       ("story 1", lambda: walk_story1(game, package))):
        try:
            walk()
        except Failure as failure:
            audit.walk_failed("%s/story: %s" % (language, part), failure)
            # Closes what is open (twice on the bare map would leave the game), and lets
            # a leave toast lapse.
            game.send("key back")
            game.send("wait 4")
    game.finish()


def walk_update(audit, program, package, out, language, settings):
    """A newer version announced by an earlier start: the notice over the map."""
    data, shots = data_folder(out, language, "update", STARTED_BEFORE + [("currentversion", 1, "99")])
    game = AuditGame(audit, language, "update", program, package, data, shots, settings)
    tree = wait_for_map(game)
    game.send("wait 1")
    tree = game.look("update_notice")
    check(named(tree, "updatePanel"), "the newer version brought no update notice")
    game.finish()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--serve", required=True)
    parser.add_argument("--leaderboard", required=True)
    parser.add_argument("--server", required=True, help="the content server's folder")
    parser.add_argument("--out", required=True)
    parser.add_argument("--languages", default="fa,ar,en")
    parser.add_argument("--report-only", default="",
                        help="kinds of check counted but not failed, or kind:part for the screens whose name has the part")
    parser.add_argument("--rows", help="a JSON file to write every fault into, with its screen and box")
    options = parser.parse_args()
    shutil.rmtree(options.out, ignore_errors=True)
    os.makedirs(options.out)
    audit = Audit(options.package)
    os.makedirs(os.path.join(options.out, "served"))
    services = []
    try:
        server = Service([options.serve, os.path.join(options.out, "served"), "--port", "0",
                          "--inbox", os.path.join(options.out, "inbox.jsonl")])
        services.append(server)
        # More players than the list shows at once: a new player's row is below them.
        players = Service([options.leaderboard, "--port", "0", "--data", os.path.join(options.out, "leaderboard"),
                           "--seed", "8"])
        services.append(players)
        # Slow enough that a download's bar is seen part of the way.
        content = Service([options.serve, served_copy(options.server, options.out), "--port", "0",
                           "--rate", str(CONTENT_RATE), "--inbox", os.path.join(options.out, "content-inbox.jsonl")])
        services.append(content)
        menus = os.path.join(options.out, "tamberly.json")
        with open(menus, "w", encoding="utf-8") as file:
            json.dump({"contactEndpoint": server.url + "contact", "grownUpGate": True,
                       "playfabTitleId": "7A3B", "playfabBaseUrl": players.url,
                       "playfabTitleInfoEmail": "title@tamberly.example",
                       "playfabContactEmail": "grown-ups@tamberly.example",
                       "playfabSegmentId": "0000000000000001"}, file)
        stories = os.path.join(options.out, "tamberly-content.json")
        with open(stories, "w", encoding="utf-8") as file:
            json.dump({"contentServerUrl": content.url, "grownUpGate": True}, file)
        for language in options.languages.split(","):
            for run, walk, extra in (("menus", walk_menus, (menus, server)), ("story", walk_story, (stories, content)),
                                     ("update", walk_update, (stories,))):
                # A run that cannot go on is a fault of its own; the other runs still walk.
                try:
                    walk(audit, options.program, options.package, options.out, language, *extra)
                except Exception as failure:  # noqa: BLE001 (any way a walk breaks is reported)
                    audit.walk_failed("%s/%s" % (language, run), "%s: %s" % (type(failure).__name__, failure))
                finally:
                    audit.stop_games()
    except Failure as failure:
        print("screen audit could not start its services: %s" % failure, file=sys.stderr)
        return 1
    finally:
        for service in services:
            service.stop()
    audit.write_sheets(options.out)
    if options.rows:
        with open(options.rows, "w", encoding="utf-8") as file:
            json.dump({"counts": audit.counts, "rows": audit.rows, "screens": audit.shots}, file, ensure_ascii=False, indent=1)
    lenient = set(filter(None, options.report_only.split(",")))
    for language, (screens, texts, arrows) in audit.counts.items():
        print("%s: screens audited: %d, texts checked: %d, arrows checked: %d" % (language, screens, texts, arrows))
    print("in all: screens audited: %d, texts checked: %d, arrows checked: %d" %
          tuple(sum(counts[i] for counts in audit.counts.values()) for i in range(3)))
    failed = False
    for kind in KINDS:
        found = audit.faults[kind]
        # "kind" lists all of a kind's faults, "kind:part" those on screens whose name has the part.
        listed = [line for line in found if kind in lenient or
                  any(entry.startswith(kind + ":") and entry[len(kind) + 1:] in line.split(": ")[0] for entry in lenient)]
        print("%-9s %3d fault(s)%s" % (kind, len(found), " (%d reported only)" % len(listed) if listed else ""))
        for line in found:
            print("    " + line)
        failed = failed or len(listed) < len(found)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
