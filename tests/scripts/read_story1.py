#!/usr/bin/python3
"""Reads demo story 1 as a child would, in the headless runner, from the loading scene:
the stage map, the launcher of story 1, its intro, the three pages and back to the map,
where the intro opens again with a star more and the story's end question is asked.
Once in Persian on a first start (with the map's help), answering every quiz right and
reading the story a second time, when the end question is not asked again; once in
English (the map mirrored), answering every quiz wrong, and scrolling the map to its
middle at the end. Each step writes a screenshot and a scene tree into the output
folder, with the script that was played, and the checks below must hold.

    read_story1.py --program build/bin/tamberly --package build/package --out DIR
"""

import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

PAGES = 3


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Game:
    """The program running headless with its script on standard input."""

    def __init__(self, program, package, data, shots, options=()):
        self.shots = shots
        self.script = []
        self.log_path = os.path.join(shots, "program.log")
        with open(self.log_path, "w", encoding="utf-8") as log:
            self.process = subprocess.Popen(
                [program, "--headless", "--package", package, "--data", data, *options,
                 "--script", "-", "--shots", shots], stdin=subprocess.PIPE, stderr=log, text=True)

    def stopped(self, status):
        """Fails with what the program last said when it ended badly."""
        if status == 0:
            return
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            sys.stderr.write("".join(log.readlines()[-20:]))
        raise Failure("the game ended with status %d" % status)

    def send(self, command):
        self.script.append(command)
        try:
            self.process.stdin.write(command + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            self.stopped(self.process.wait(timeout=60))
            raise Failure("the game stopped before '%s'" % command)

    def written(self, name):
        path = os.path.join(self.shots, name)
        deadline = time.time() + 120
        while not os.path.exists(path):
            status = self.process.poll()
            if status is not None:
                self.stopped(status)
                raise Failure("the game stopped before writing " + name)
            check(time.time() < deadline, "no " + name + " after two minutes")
            time.sleep(0.02)
        return path

    def step(self, name):
        """A screenshot and a tree of the frame as it is now."""
        self.send("shot " + name)
        self.send("tree " + name)
        self.written(name + ".png")
        with open(self.written(name + ".json"), encoding="utf-8") as tree:
            return json.load(tree)

    def store(self, name):
        self.send("store " + name)
        with open(self.written(name + ".json"), encoding="utf-8") as values:
            return json.load(values)

    def finish(self):
        self.send("quit")
        self.process.stdin.close()
        status = self.process.wait(timeout=60)
        with open(os.path.join(self.shots, "script.txt"), "w", encoding="utf-8") as out:
            out.write("\n".join(self.script) + "\n")
        self.stopped(status)


def nodes(tree, test):
    found = []

    def walk(node):
        if test(node):
            found.append(node)
        for child in node["children"]:
            walk(child)

    walk(tree)
    return found


def of_class(tree, name):
    return nodes(tree, lambda n: n["class"] == name)


def centre(node):
    left, bottom, right, top = node["box"]
    return (left + right) / 2, (bottom + top) / 2


def textured(tree, picture):
    return [n for n in nodes(tree, lambda n: n.get("texture", "").endswith("/" + picture)) if n["visible"]]


def quiz_answers(package, page):
    """The right answer of each question gem of a page, by its question text."""
    root = ElementTree.parse(os.path.join(package, "story1", str(page), "story.tmx")).getroot()
    answers = {}
    for group in root.iter("objectgroup"):
        if group.get("name") != "Gem":
            continue
        for item in group.iter("object"):
            values = {p.get("name"): p.get("value") if p.get("value") is not None else (p.text or "")
                      for p in item.iter("property")}
            if values.get("type") == "question":
                answers[values["qustion"]] = values["answer"]
    return answers


def named(tree, name):
    return [n for n in nodes(tree, lambda n: n["name"] == name) if n["visible"]]


def launcher(tree, story):
    found = [n for n in nodes(tree, lambda n: n["name"] == "button" and n["tag"] == story) if n["visible"]]
    check(found, "the map shows no launcher of story %d" % story)
    return found[0]


def tap(game, node):
    x, y = centre(node)
    game.send("tap %g %g" % (x, y))


def open_intro(game, name, lit):
    """Waits for the intro to have flown out and checks its stars and button."""
    game.send("wait 2.5")
    tree = game.step(name)
    check(of_class(tree, "StoryIntro"), "no story intro in " + name)
    stars = named(tree, "starLit")
    check(len(stars) == lit, "%d stars lit in %s, %d expected" % (len(stars), name, lit))
    buttons = named(tree, "IntroButton")
    check(buttons and buttons[0]["enabled"], "the intro's start button is not ready in " + name)
    return tree


def start_reading(game, tree):
    tap(game, named(tree, "IntroButton")[0])
    game.send("wait 2.5")


def read(program, package, out, language, right):
    data = os.path.join(out, "data")
    shots = os.path.join(out, "shots")
    os.makedirs(data)
    os.makedirs(shots)
    # The reader's language, as the settings screen stores it.
    with sqlite3.connect(os.path.join(data, "settings.sqlite")) as db:
        db.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value TEXT)")
        rtl = language != "en"
        values = [("lang", 4, language), ("isRTL", 0, "true" if rtl else "false"), ("Sound", 1, "1"), ("Music", 1, "1")]
        # A first start forces right-to-left, so the English reader has started before.
        if not rtl:
            values.append(("FirstLunch", 0, "false"))
        db.executemany("INSERT OR REPLACE INTO entries VALUES(?, ?, ?)", values)

    game = Game(program, package, data, shots)
    # The loading scene preloads the interface, then the map replaces it.
    game.send("wait 9")
    tree = game.step("map_first_start" if rtl else "map_english")
    check(nodes(tree, lambda n: n["name"] == "stageLayer"), "the loading scene did not end on the stage map")
    if rtl:
        check(named(tree, "help"), "the map's help is not shown on a first start")
        tap(game, named(tree, "help")[0])
        game.send("wait 0.2")
        tree = game.step("map_help_closed")
        check(not named(tree, "help"), "the help did not close on a touch")
    # Story 1 stands on the screen at the map's start end: at the right for Persian, at
    # the left, mirrored, for English.
    x, _ = centre(launcher(tree, 1))
    check(x > 640 if rtl else x < 640, "story 1's launcher is not at the map's start end")
    tap(game, launcher(tree, 1))
    tree = open_intro(game, "intro", 0)
    start_reading(game, tree)

    score = read_pages(game, package, rtl, right)

    tree = game.step("end")
    check(nodes(tree, lambda n: n["name"] == "stageLayer"), "the story did not end on the stage map")
    game.send("wait 2")
    tree = game.step("back_on_map")
    check(of_class(tree, "QuestionLayer"), "the story's end question is not asked on the map")
    stored = game.store("back_on_map_store")
    check(stored.get("review_1") == 1, "review_1 is %s after one reading" % stored.get("review_1"))
    # Coming back to the map is worth 10 points.
    score += 10
    check(stored.get("score", 0) == score, "score %s back on the map, %d expected" % (stored.get("score"), score))
    closes = [n for n in textured(tree, "close.png")]
    check(closes, "the end question has no close button")
    tap(game, closes[0])
    game.send("wait 1")
    tree = open_intro(game, "intro_again", 1)

    if rtl:
        # A second reading, straight through: the end question is not asked again.
        start_reading(game, tree)
        for page in range(1, PAGES + 1):
            game.send("wait 1")
            game.send("tap 700 690")
            game.send("wait 1.5")
            tree = game.step("second_p%d" % page)
            forward = textured(tree, "nextPage.png")
            check(forward, "no arrow forward on page %d of the second reading" % page)
            tap(game, forward[0])
            game.send("wait 2")
        game.send("wait 2")
        tree = game.step("second_back_on_map")
        check(not of_class(tree, "QuestionLayer"), "the end question was asked again")
        open_intro(game, "second_intro", 2)
        check(game.store("second_store").get("review_1") == 2, "review_1 did not count the second reading")
    else:
        game.send("key back")
        game.send("wait 1.5")
        tree = game.step("intro_closed")
        check(not of_class(tree, "StoryIntro"), "the back key did not close the intro")
        for _ in range(3):
            game.send("drag 1200 360 300 360 1")
            game.send("wait 0.3")
        game.send("wait 2")
        tree = game.step("map_middle")
        check(not launcher_visible(tree, 1), "the map did not scroll away from story 1")
    game.finish()
    return score


def launcher_visible(tree, story):
    found = [n for n in nodes(tree, lambda n: n["name"] == "button" and n["tag"] == story) if n["visible"]]
    return any(n["box"][2] > 0 and n["box"][0] < 1280 for n in found)


def read_pages(game, package, rtl, right):
    score = 0
    for page in range(1, PAGES + 1):
        game.send("wait 1")
        tree = game.step("p%d_description" % page)
        panels = of_class(tree, "DescriptionLayer")
        check(len(panels) == 1, "page %d opened without its description panel" % page)
        backgrounds = textured(tree, "backgrounDis.png")
        check(backgrounds, "the description panel has no background")
        left, _, right_edge, _ = backgrounds[0]["box"]
        # The panel runs off the screen's edge a little (its rolled end), on the right in
        # right-to-left languages and on the left otherwise.
        if rtl:
            check(right_edge >= 1279 and left > 640, "the Persian panel is not at the right edge")
        else:
            check(left <= 1 and right_edge < 640, "the English panel is not at the left edge")

        # Any tap on the page closes the panel; this one lands on bare grass.
        game.send("tap 700 690")
        game.send("wait 1.5")
        tree = game.step("p%d_page" % page)
        check(not of_class(tree, "DescriptionLayer"), "the panel did not close on page %d" % page)

        answers = quiz_answers(package, page)
        for index, gem in enumerate([g for g in of_class(tree, "Gem") if g["visible"]]):
            x, y = centre(gem)
            game.send("tap %g %g" % (x, y))
            game.send("wait 0.8")
            tree = game.step("p%d_gem%d" % (page, index + 1))
            results = of_class(tree, "ResultLayer")
            quizzes = of_class(tree, "QuestionLayer")
            if results:
                check(gem["texture"].split("/")[-1] in ("simin.png", "blorin.png"), "a result for a quiz gem")
                score += 20 if gem["texture"].endswith("simin.png") else 10
                game.send("tap 100 100")
                game.send("wait 0.6")
            elif quizzes:
                # Text choices are title buttons, picture choices plain ones; both are named
                # by their untranslated choice.
                choices = [b for b in of_class(quizzes[0], "ButtonTTF") + of_class(quizzes[0], "Button")
                           if b["name"]]
                check(len(choices) in (2, 3), "a quiz with %d choices" % len(choices))
                answer = next((a for a in answers.values() if a in [c["name"] for c in choices]), None)
                check(answer, "no choice of the quiz on page %d is its answer" % page)
                chosen = next(c for c in choices if (c["name"] == answer) == right)
                x, y = centre(chosen)
                game.send("tap %g %g" % (x, y))
                game.send("wait 0.5")
                tree = game.step("p%d_gem%d_answered" % (page, index + 1))
                # Text choices are marked in their own slot, picture choices over the picture.
                check(textured(tree, "okIcon.png") or textured(tree, "corect.png"), "the right choice is not marked")
                if not right:
                    check(textured(tree, "noIcon.png") or textured(tree, "worng.png"), "the wrong choice is not marked")
                answered = [b for b in of_class(tree, "ButtonTTF") + of_class(tree, "Button")
                            if b["name"] in [c["name"] for c in choices]]
                check(answered and all(not b["enabled"] for b in answered), "choices stay open")
                if right:
                    score += 20
                closes = textured(tree, "close.png")
                check(closes, "the quiz has no close button")
                x, y = centre(closes[0])
                game.send("tap %g %g" % (x, y))
                game.send("wait 1")
            else:
                raise Failure("gem %d of page %d opened nothing" % (index + 1, page))
            stored = game.store("p%d_gem%d_store" % (page, index + 1))
            check(stored.get("score", 0) == score,
                  "score %s after gem %d of page %d, %d expected" % (stored.get("score"), index + 1, page, score))

        tree = game.step("p%d_done" % page)
        forward = textured(tree, "nextPage.png" if rtl else "prevPage.png")
        check(forward, "no arrow forward on page %d" % page)
        x, y = centre(forward[0])
        game.send("tap %g %g" % (x, y))
        game.send("wait 2")
    return score


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--out", required=True)
    options = parser.parse_args()
    shutil.rmtree(options.out, ignore_errors=True)
    try:
        for language, right in (("fa", True), ("en", False)):
            score = read(options.program, options.package, os.path.join(options.out, language), language, right)
            print("story 1 read in %s: score %d" % (language, score))
    except Failure as failure:
        print("story 1 reading failed: %s" % failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
