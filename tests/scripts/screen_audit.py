#!/usr/bin/python3
"""Audits the screens a parent and a child see, in Persian, Arabic and English, in the
headless runner: the loading scene, the map (with its help on a first start), the side
menu, each settings tab with the grown-up gate, the profile and contact pages filled
in, the browser of all stories, the account dialog, both kinds of medals, the messenger
and the ranking. At each screen it reads the scene tree and the screenshot and checks:
  - fits: every text's glyphs lie on the screen and inside the picture they stand on;
  - apart: no text's glyphs overlap another text's, or an arrow;
  - contrast: every text against the pixels behind it, 4.5:1 (3:1 for large titles);
  - arrows: every arrow's picture points the way it moves, out from the middle;
  - dimmed: a disabled arrow looks disabled.
It prints its counts and writes one contact sheet of the screens per language into the
output folder. Kinds named with --report-only are counted and listed, not failed.

    screen_audit.py --program build/bin/tamberly --package build/package
                    --serve build/bin/tamberly-serve --leaderboard build/bin/tamberly-leaderboard --out DIR
"""

import argparse
import json
import os
import re
import shutil
import sqlite3
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from read_story1 import Failure, check, of_class  # noqa: E402
from menu_walk import MenuGame, answer_gate, one, open_menu, showing, strings, tagged, wait_for_map  # noqa: E402
from services import Service  # noqa: E402
from story_screens import luminance  # noqa: E402

KINDS = ("fits", "apart", "contrast", "arrows", "dimmed")
ARROW = re.compile(r"(arrow|nextPage|prevPage)[^/]*\.png$", re.IGNORECASE)
# Design pixels a box may stand over its frame before it counts: antialiasing.
SLACK = 2
LARGE_TITLE = 36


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
    """Which way an arrow's picture points: its arrow is the light shape in the disc, a
    shaft and a head, and the head's tall back stands nearer its tip than its tail."""
    cache = {}

    @classmethod
    def points(cls, package, texture):
        if texture not in cls.cache:
            path = texture if os.path.isabs(texture) else os.path.join(package, texture)
            width, height, rows, channels = read_png(path)
            # Inside the disc's rim, which is light too.
            cx, cy, rim = width / 2, height / 2, 0.33 * min(width, height)
            columns = {}
            for y in range(height):
                for x in range(width):
                    if (x - cx) ** 2 + (y - cy) ** 2 < rim ** 2 and \
                            (channels == 3 or rows[y][x * 4 + 3] > 200) and \
                            luminance(rows[y][x * channels:x * channels + 3]) > 0.75:
                        columns[x] = columns.get(x, 0) + 1
            check(columns, texture + " has no light arrow on it")
            tallest = max(columns, key=columns.get)
            cls.cache[texture] = 1 if tallest > (min(columns) + max(columns)) / 2 else -1
        return cls.cache[texture]


class Audit:
    def __init__(self, package):
        self.package = package
        self.faults = {kind: [] for kind in KINDS}
        self.screens = 0
        self.texts = 0
        self.arrows = 0
        self.sheets = {}

    def fault(self, kind, where, what):
        self.faults[kind].append("%s: %s" % (where, what))

    def screen(self, where, tree, png):
        self.screens += 1
        shot = Shot(png)
        self.sheets.setdefault(where.split("/")[0], []).append(shot)
        screen = (0, 0, shot.width, shot.height)
        texts, arrows, covers = [], [], []

        def walk(node, frames):
            if not node["visible"] or node["opacity"] == 0:
                return
            if node["class"] == "Label" and node.get("shown", "").strip() and "glyphs" in node:
                texts.append((node, frames[-1] if frames else screen, len(covers)))
            if node.get("texture") and ARROW.search(node["texture"]):
                arrows.append(node)
            pictured = bool(node.get("texture")) and node["class"] != "Label"
            if pictured or (node["class"] == "LayerColor" and node["opacity"] >= 100):
                covers.append(node["box"])
            framed = frames + [node["box"]] if pictured else frames
            # Children are drawn in their z order, those of the same z in the order added.
            for child in sorted(node["children"], key=lambda c: c["z"]):
                walk(child, framed)

        walk(tree, [])

        def middle(box):
            return (box[0] + box[2]) / 2, (box[1] + box[3]) / 2

        def contains(box, point):
            return box[0] <= point[0] <= box[2] and box[1] <= point[1] <= box[3]

        # A text under a dialog, or off the screen (a scrolled map's), is not seen: not audited.
        texts = [(node, frame) for node, frame, drawn in texts
                 if within(node["glyphs"], screen, 0) and
                 not any(contains(cover, middle(node["glyphs"])) for cover in covers[drawn + 1:])]
        for node, frame in texts:
            self.texts += 1
            glyphs, name = node["glyphs"], "'%s'" % node["shown"]
            if not within(glyphs, frame):
                self.fault("fits", where, name + " runs over the picture it stands on")
            for arrow in arrows:
                if overlap(glyphs, arrow["box"]):
                    self.fault("apart", where, name + " lies on an arrow")
            self.contrast(where, shot, node, name)
        for i, (a, _) in enumerate(texts):
            for b, _ in texts[i + 1:]:
                if overlap(a["glyphs"], b["glyphs"]):
                    self.fault("apart", where, "'%s' overlaps '%s'" % (a["shown"], b["shown"]))
        for arrow in arrows:
            self.arrows += 1
            points = Picture.points(self.package, arrow["texture"]) * (-1 if arrow["mirrored"] else 1)
            middle = (arrow["box"][0] + arrow["box"][2]) / 2
            outward = -1 if middle < shot.width / 2 else 1
            if points != outward:
                self.fault("arrows", where, "the arrow at x=%d points %s" % (middle, "left" if points < 0 else "right"))
        # A disabled arrow beside an enabled one shows darker than it.
        def brightness(arrow):
            values = [luminance(shot.pixel(x, y)) for x, y in shot.inside(arrow["box"])[::5]]
            return sum(values) / max(len(values), 1)
        enabled = [brightness(a) for a in arrows if a.get("enabled", True)]
        for arrow in arrows:
            if not arrow.get("enabled", True) and enabled and brightness(arrow) > 0.85 * max(enabled):
                self.fault("dimmed", where, "the disabled arrow at x=%d looks as bright as an enabled one"
                           % ((arrow["box"][0] + arrow["box"][2]) / 2))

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
            self.fault("contrast", where, "%s at %.1f:1, %.1f:1 needed" % (name, found, needed))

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
    def __init__(self, audit, language, *args):
        super().__init__(*args)
        self.audit = audit
        self.language = language

    def look(self, name):
        tree = super().look(name)
        self.audit.screen("%s/%02d_%s" % (self.language, self.count, name), tree,
                          os.path.join(self.shots, "%02d_%s.png" % (self.count, name)))
        return tree


def fill_forms(game, dialog):
    fields = {f["tag"]: f for f in showing(dialog) if f["class"] == "TextField"}
    for tag in sorted(fields):
        game.tap(fields[tag], 0.1)
        game.send("type " + ("grown-up.with.a.long.address@example.com" if tag in (1, 11) else
                             "A long line that a parent types in to see where it goes"))
    game.send("wait 0.3")


def walk_language(audit, program, package, out, language, settings):
    data = os.path.join(out, language, "data")
    shots = os.path.join(out, language, "shots")
    os.makedirs(data)
    os.makedirs(shots)
    with sqlite3.connect(os.path.join(data, "settings.sqlite")) as db:
        db.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value TEXT)")
        values = [("lang", 4, language), ("isRTL", 0, "false" if language == "en" else "true")]
        # Persian is a first start, with the map's help; the others have started before.
        if language != "fa":
            values.append(("FirstLunch", 0, "false"))
        db.executemany("INSERT OR REPLACE INTO entries VALUES(?, ?, ?)", values)
    texts = strings(package, language)
    game = AuditGame(audit, language, program, package, data, shots, settings)
    game.send("wait 1")
    game.look("loading")
    tree = wait_for_map(game)
    game.look("map")
    if language == "fa":
        help_ = [n for n in showing(tree) if n["name"] == "help"]
        if help_:
            game.tap(help_[0], 0.3)
            game.look("map_help_closed")
    tree = open_menu(game, tree)
    menu = of_class(tree, "MenuGame")[0]
    game.tap(one(tagged(menu, "Layout", 3), "settings row"), 1.5)
    tree = game.look("settings_language")
    dialog = one(of_class(tree, "SettingLayer"), "settings dialog")
    for tab in (2, 3, 4, 5):
        game.tap(one(tagged(dialog, "ButtonTTF", tab), "tab %d" % tab), 0.4)
        tree = game.look("settings_tab%d" % tab)
        if tab in (3, 5):
            answer_gate(game, tree, texts)
            tree = game.look("settings_tab%d_open" % tab)
            fill_forms(game, one(of_class(tree, "SettingLayer"), "settings dialog"))
            game.look("settings_tab%d_filled" % tab)
    game.send("key back")
    game.send("wait 0.5")
    tree = game.look("settings_closed")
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
    consents = of_class(tree, "SharingConsent")
    if consents:
        game.tap(one(tagged(consents[0], "Button", 2), "'not now' choice"), 0.6)
        game.look("ranking_alone")
    game.finish()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--serve", required=True)
    parser.add_argument("--leaderboard", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--languages", default="fa,ar,en")
    parser.add_argument("--report-only", default="", help="kinds of check counted but not failed")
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
        players = Service([options.leaderboard, "--port", "0", "--data", os.path.join(options.out, "leaderboard")])
        services.append(players)
        settings = os.path.join(options.out, "tamberly.json")
        with open(settings, "w", encoding="utf-8") as file:
            json.dump({"contactEndpoint": server.url + "contact", "grownUpGate": True,
                       "playfabTitleId": "7A3B", "playfabBaseUrl": players.url}, file)
        for language in options.languages.split(","):
            walk_language(audit, options.program, options.package, options.out, language, settings)
    except Failure as failure:
        print("screen audit could not walk: %s" % failure, file=sys.stderr)
        return 1
    finally:
        for service in services:
            service.stop()
    audit.write_sheets(options.out)
    lenient = set(filter(None, options.report_only.split(",")))
    print("screens audited: %d, texts checked: %d, arrows checked: %d" % (audit.screens, audit.texts, audit.arrows))
    failed = False
    for kind in KINDS:
        found = audit.faults[kind]
        print("%-9s %3d fault(s)%s" % (kind, len(found), " (reported only)" if kind in lenient and found else ""))
        for line in found:
            print("    " + line)
        failed = failed or (found and kind not in lenient)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
