#!/usr/bin/python3
"""The story page's screens as a reader sees them, in the headless runner, with a
screenshot and a scene tree of each written into the output folder:
  - the description panel of page 1 in Persian, Arabic and English: no letter of its
    text under a page arrow; mid-narration the word being said is lit, legibly (its
    contrast against its shape measured from the pixels); a tap on a word plays it with
    the panel open, and a tap beside the panel closes it;
  - on page 1, the lantern: the skins the page names (a brass frame with its tassel,
    rose glass), its glass glowing by two-colour tint and its chain swinging by physics;
  - on page 3, the busiest page of demo story 1: the three-text quiz answered, its
    marks clear of the words; the result dialog of a gem, its greeting on a plate.

    story_screens.py --program build/bin/tamberly --package build/package --out DIR
"""

import argparse
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from read_story1 import Failure, check, nodes, of_class, centre, textured  # noqa: E402


class Page:
    """One page of story 1 opened directly, its script on standard input."""

    def __init__(self, program, package, data, shots, page):
        self.shots = shots
        self.log = open(os.path.join(shots, "program.log"), "w", encoding="utf-8")
        self.process = subprocess.Popen(
            [program, "--headless", "--package", package, "--data", data, "--story", "1", "--page", str(page),
             "--script", "-", "--shots", shots], stdin=subprocess.PIPE, stderr=self.log, text=True)

    def send(self, *commands):
        for command in commands:
            self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def tree(self, name):
        """A screenshot and the tree of the frame as it is now."""
        import json
        import time
        self.send("shot " + name, "tree " + name)
        path = os.path.join(self.shots, name + ".json")
        deadline = time.time() + 120
        while True:
            if os.path.exists(path) and os.path.exists(os.path.join(self.shots, name + ".png")):
                try:
                    with open(path, encoding="utf-8") as tree:
                        return json.load(tree)
                except ValueError:
                    pass
            check(self.process.poll() is None, "the game stopped before writing " + name)
            check(time.time() < deadline, "no " + name + " after two minutes")
            time.sleep(0.05)

    def tap(self, node):
        self.send("tap %g %g" % centre(node))

    def finish(self):
        self.send("quit")
        status = self.process.wait(timeout=60)
        self.log.close()
        check(status == 0, "the game ended with status %d" % status)


def overlaps(a, b):
    return a["box"][0] < b["box"][2] and b["box"][0] < a["box"][2] and \
        a["box"][1] < b["box"][3] and b["box"][1] < a["box"][3]


def read_png(path):
    """(width, height, rows of (r, g, b) tuples, top row first) of an 8-bit RGB or RGBA PNG."""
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
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def luminance(colour):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.03928 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def text_contrast(png, box):
    """The contrast of a text's glyphs against what is behind them, in its box (design
    coordinates, y up): the glyph cores are the brightest pixels, the panel the median."""
    width, height, rows = read_png(png)
    left, bottom, right, top = (int(v) for v in box)
    values = sorted(luminance(rows[height - 1 - y][x])
                    for y in range(max(bottom, 0), min(top, height)) for x in range(max(left, 0), min(right, width)))
    check(values, "the text's box is off the screen")
    glyphs = values[int(len(values) * 0.995)]
    panel = values[len(values) // 2]
    light, dark = max(glyphs, panel), min(glyphs, panel)
    return (light + 0.05) / (dark + 0.05)


def fresh_data(out, language):
    data = os.path.join(out, "data")
    os.makedirs(data)
    with sqlite3.connect(os.path.join(data, "settings.sqlite")) as db:
        db.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value TEXT)")
        rtl = language != "en"
        db.executemany("INSERT OR REPLACE INTO entries VALUES(?, ?, ?)",
                       [("lang", 4, language), ("isRTL", 0, "true" if rtl else "false"), ("FirstLunch", 0, "false"),
                        ("Sound", 1, "1")])
    return data


def named(tree, name):
    return [n for n in nodes(tree, lambda n: n["name"] == name) if n["visible"]]


def lit_contrast(png, box):
    """The contrast of the lit word's glyphs against the shape behind them: inside the
    shape (its rounded ends left out) the glyph cores are the darkest pixels, the shape
    the median."""
    width, height, rows = read_png(png)
    left, bottom, right, top = (int(v) for v in box)
    left, right, bottom, top = left + ROUNDED_END, right - ROUNDED_END, bottom + 2, top - 2
    values = sorted(luminance(rows[height - 1 - y][x])
                    for y in range(max(bottom, 0), min(top, height)) for x in range(max(left, 0), min(right, width)))
    check(values, "the lit word's shape is off the screen")
    glyphs = values[int(len(values) * 0.005)]
    shape = values[len(values) // 2]
    light, dark = max(glyphs, shape), min(glyphs, shape)
    return (light + 0.05) / (dark + 0.05)


# The width of the lit word's shape that is its rounded end, the word's margin and more.
ROUNDED_END = 10


def lit_pieces(tree):
    return [piece for highlight in named(tree, "readAlongHighlight") for piece in highlight["children"]
            if piece["visible"]]


def description(program, package, out, language):
    shots = os.path.join(out, language)
    os.makedirs(shots)
    page = Page(program, package, fresh_data(shots, language), shots, 1)
    page.send("wait 2")
    tree = page.tree("description_" + language)
    texts = named(tree, "descriptionText")
    check(len(texts) == 1, "no description text in " + language)
    arrows = textured(tree, "nextPage.png") + textured(tree, "prevPage.png")
    check(len(arrows) == 2, "the page arrows are not both shown")
    for arrow in arrows:
        check(not overlaps(texts[0], arrow), "in %s the text's box %s runs under the arrow at %s"
              % (language, texts[0]["box"], arrow["box"]))
    contrast = text_contrast(os.path.join(shots, "description_" + language + ".png"), texts[0]["box"])
    check(contrast >= 4.5, "in %s the description's contrast is %.2f:1, below 4.5:1" % (language, contrast))
    print("description in %s: text contrast %.1f:1" % (language, contrast))

    # The narration plays in real time (on the null audio device) while the runner waits
    # for its next line: a second and a half into it, some word is lit.
    import time
    time.sleep(1.5)
    page.send("frames 2")
    tree = page.tree("reading_" + language)
    pieces = lit_pieces(tree)
    check(pieces, "mid-narration no word is lit in " + language)
    lit = min(lit_contrast(os.path.join(shots, "reading_" + language + ".png"), piece["box"]) for piece in pieces)
    check(lit >= 4.5, "in %s the lit word's contrast is %.2f:1, below 4.5:1" % (language, lit))
    print("reading along in %s: lit word contrast %.1f:1" % (language, lit))

    # A tap on a word plays it, lit, and the panel stays; a tap beside it closes it.
    page.tap(pieces[0])
    page.send("frames 2")
    tree = page.tree("word_tapped_" + language)
    check(of_class(tree, "DescriptionLayer"), "a tap on a word closed the panel in " + language)
    check(lit_pieces(tree), "the tapped word is not lit in " + language)
    page.send("tap 640 200", "wait 1.5")
    tree = page.tree("description_closed_" + language)
    check(not of_class(tree, "DescriptionLayer"), "a tap beside the panel left it open in " + language)
    page.finish()


def busiest_page(program, package, out):
    shots = os.path.join(out, "page3")
    os.makedirs(shots)
    page = Page(program, package, fresh_data(shots, "en"), shots, 3)
    page.send("wait 2", "tap 640 200", "wait 2.5")
    tree = page.tree("page3")
    gems = {g["texture"].split("/")[-1]: g for g in of_class(tree, "Gem") if g["visible"]}
    check({"question.png", "simin.png"} <= set(gems), "page 3 lacks its quiz or its silver gem: %s" % sorted(gems))

    page.tap(gems["question.png"])
    page.send("wait 1")
    tree = page.tree("quiz_three_texts")
    choices = [n for n in of_class(tree, "ButtonTTF") if n["visible"] and n["enabled"]]
    check(len(choices) == 3, "the quiz shows %d text choices" % len(choices))
    page.tap(choices[0])
    page.send("wait 0.5")
    tree = page.tree("quiz_three_texts_answered")
    marks = textured(tree, "corect.png") + textured(tree, "worng.png")
    check(marks, "the answered quiz shows no mark")
    words = [label for button in of_class(tree, "ButtonTTF") for label in of_class(button, "Label") if label.get("text")]
    check(len(words) == 3, "the choices' words are not all shown")
    for mark in marks:
        for label in words:
            check(not overlaps(mark, label), "a mark at %s hides the words at %s" % (mark["box"], label["box"]))
    closes = textured(tree, "close.png")
    check(closes, "the quiz has no close button")
    page.tap(closes[0])
    page.send("wait 1")

    page.tap(gems["simin.png"])
    page.send("wait 1.5")
    tree = page.tree("result_over_page3")
    plates = named(tree, "greetingPlate")
    check(len(plates) == 1, "the greeting stands on no plate")
    greeting = [n for n in of_class(tree, "Label") if "\n\n" in n.get("text", "")]
    check(greeting, "no greeting in the result dialog")
    plate = plates[0]["box"]
    box = greeting[0]["box"]
    check(plate[0] <= box[0] and plate[1] <= box[1] and plate[2] >= box[2] and plate[3] >= box[3],
          "the plate %s does not hold the greeting %s" % (plate, box))
    page.finish()


def lantern_page(program, package, out):
    """Page 1's lantern, shot a few times as it swings."""
    shots = os.path.join(out, "page1")
    os.makedirs(shots)
    page = Page(program, package, fresh_data(shots, "en"), shots, 1)
    page.send("wait 2", "tap 640 200", "wait 1.5")
    tilts, glowing = [], []
    for shot in range(6):
        name = "lantern_%d" % shot
        tree = page.tree(name)
        page.send("wait 0.25")
        lanterns = [n for n in nodes(tree, lambda n: "tracks" in n) if 1040 < n["box"][0] and n["box"][2] < 1180]
        check(len(lanterns) == 1, "no lantern by the ark's rail in " + name)
        left, bottom, right, top = lanterns[0]["box"]
        check(bottom < 360, "the lantern has no tassel, which its brass frame brings: %s" % lanterns[0]["box"])
        width, height, rows = read_png(os.path.join(shots, name + ".png"))
        box = [(x, y) for y in range(int(bottom), int(top)) for x in range(int(left), int(right) + 1)]

        def pixel(x, y):
            return rows[height - 1 - y][x]

        def middle(points):
            return sum(x for x, _ in points) / len(points) if points else None
        # The tilt: the tassel's red against the gold of the cap.
        tassel = [(x, y) for x, y in box if y < bottom + 14 and pixel(x, y)[0] > 170 and pixel(x, y)[1] < 100]
        cap = [(x, y) for x, y in box if top - 60 < y < top - 40 and pixel(x, y)[0] > 200 and
               0.65 < pixel(x, y)[1] / pixel(x, y)[0] < 0.85 and pixel(x, y)[2] < 100]
        check(tassel and cap, "the lantern's tassel or cap is not drawn in " + name)
        tilts.append(middle(tassel) - middle(cap))
        # Its glass's black parts take the dark colour: orange rather than black.
        glowing.append(sum(1 for x, y in box if bottom + 30 < y < bottom + 66 and pixel(x, y)[0] >= 150 and
                           pixel(x, y)[1] < 0.62 * pixel(x, y)[0] and pixel(x, y)[2] < 0.35 * pixel(x, y)[0]))
    page.finish()
    print("lantern: tassel off the cap by %s px, %s glowing pixels" %
          (", ".join("%.1f" % t for t in tilts), ", ".join(str(g) for g in glowing)))
    check(max(tilts) - min(tilts) > 4, "the lantern hangs straight: it does not swing (%s)" % tilts)
    check(min(glowing) > 20, "the lantern's glass does not glow: its dark colour is not drawn (%s)" % glowing)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--out", required=True)
    options = parser.parse_args()
    shutil.rmtree(options.out, ignore_errors=True)
    os.makedirs(options.out)
    try:
        for language in ("fa", "ar", "en"):
            description(options.program, options.package, options.out, language)
        lantern_page(options.program, options.package, options.out)
        busiest_page(options.program, options.package, options.out)
    except Failure as failure:
        sys.stderr.write("story screens: %s\n" % failure)
        return 1
    print("story screens written to " + options.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
