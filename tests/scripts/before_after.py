#!/usr/bin/python3
"""Before and after the screen fixes: builds an older commit of the game in a temporary
worktree, runs the screen audit on it and on this build, and writes for each fault a
parent found (the list below) a picture of its screen before and after, side by side
with the fault's place outlined, and a table of the faults: the audit's row, whether it
failed before and whether it passes now.

    before_after.py --commit COMMIT [--build build] [--out build/screen-audit/before-after]

The older tree gets this tree's scene dump (host/SceneDump.cpp), which the audit reads,
in the words of that tree's text API; everything else is built as it was. The loopback
services (tamberly-serve, tamberly-leaderboard) are this build's. Not a test: it builds
a whole game and walks every screen twice, for minutes.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# The faults a parent found: what they saw, and the audit's row that shows it, as
# (kind, screen, what the row says). A screen is "language/run/name"; what the row says
# is a text, or a key of the language's string table in braces.
FAULTS = [
    ("A two-line story title in the description panel lies on its ornament line",
     "wraps", r"en/story/s2_p1_panel_open", "Jonah and the Whale"),
    ("A name in the messenger wraps over its ribbon and is cut at the panel's edge",
     "fits|wraps", r"\w+/menus/messenger", None),
    ("The end-of-story question's answers run into their radio circles",
     "circles", r"en/story/s2_end_question", "I will run away"),
    ("\"Loading\" in the ranking wraps onto two lines",
     "wraps", r"\w+/menus/ranking_loading", "{loading}"),
    ("The contact form's filled fields wrap inside their boxes and overlap each other",
     "apart", r"\w+/menus/settings_tab5_filled", None),
    ("The profile's filled fields overlap each other (and the nickname its switch)",
     "apart", r"\w+/menus/settings_tab3_filled", None),
    ("The about page's text is pale on cream",
     "contrast", r"\w+/menus/settings_tab4", "{about_content}"),
    ("The \"ok\" label is pale grey",
     "contrast", r"\w+/menus/settings_tab3_\w+", "{ok}"),
    ("The \"send\" label is pale grey",
     "contrast", r"\w+/menus/settings_tab5_\w+", "{send}"),
    ("The update notice's button is grey on orange",
     "contrast", r"\w+/update/update_notice", "{update}"),
    ("The \"press back again to leave\" toast is grey on the green map",
     "contrast", r"\w+/menus/leave_toast", "{back_exit}"),
    ("In English the forward arrow on the right points left",
     "arrows", r"en/\w+/\w+", None),
    ("Disabled arrows look the same as enabled ones",
     "dimmed", r"\w+/\w+/\w+", None),
    ("In Persian the browser runs left to right, story 1 at the far left",
     "direction", r"fa/\w+/(shortcut|browser\w*|toast_\w+)", "story 2 stands"),
    ("In Persian the browser's arrows are not mirrored",
     "arrows", r"fa/\w+/(shortcut|browser\w*)", None),
    ("In Persian the intro's download bar fills left to right",
     "direction", r"fa/story/intro_\w+", "the bar fills"),
    ("The about page's Persian text is left-aligned against the panel's edge",
     "direction", r"fa/menus/settings_tab4", "aligned to the left"),
    ("The switch under the music icon controls the effects, the other the music",
     "switches", r"\w+/menus/\w+", None),
    ("A contact message's answer after the settings closed is never told",
     "feedback", r"\w+/menus/\w+", None),
    ("A damaged download says \"no internet connection\"",
     "messages", r"\w+/story/toast_damaged", None),
]

REPORT_ALL = "walk,fits,apart,circles,wraps,contrast,arrows,dimmed,direction,switches,feedback,messages"


def run(command, **options):
    print("+ " + " ".join(command), flush=True)
    subprocess.run(command, check=True, **options)


def build_before(commit, tree, jobs):
    """The older commit in a worktree of its own, built with this tree's scene dump."""
    run(["git", "-C", SOURCE, "worktree", "add", "--detach", tree, commit])
    with open(os.path.join(SOURCE, "host", "SceneDump.cpp"), encoding="utf-8") as file:
        dump = file.read()
    with open(os.path.join(tree, "engine", "scene", "Label.h"), encoding="utf-8") as file:
        label = file.read()
    # Before labels could be fitted, what a label showed was its text at its size.
    if "getShownText" not in label:
        dump = dump.replace("getShownText()", "getString()").replace("getShownFontSize()", "getFontSize()")
    with open(os.path.join(tree, "host", "SceneDump.cpp"), "w", encoding="utf-8") as file:
        file.write(dump)
    build = os.path.join(tree, "build")
    run(["cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
        stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build, "-j%d" % jobs, "--target", "tamberly", "demo_content"], stdout=subprocess.DEVNULL)
    return build


def audit(build, tools, out):
    """The audit of one build's game; its rows (kept even where a run could not walk on)."""
    rows = out + ".json"
    with open(out + ".txt", "w", encoding="utf-8") as log:
        subprocess.run([sys.executable, os.path.join(HERE, "screen_audit.py"),
                        "--program", os.path.join(build, "bin", "tamberly"),
                        "--package", os.path.join(build, "package"), "--server", os.path.join(build, "server"),
                        "--serve", os.path.join(tools, "bin", "tamberly-serve"),
                        "--leaderboard", os.path.join(tools, "bin", "tamberly-leaderboard"),
                        "--report-only", REPORT_ALL, "--out", out, "--rows", rows], stdout=log, stderr=subprocess.STDOUT)
    with open(rows, encoding="utf-8") as file:
        return json.load(file)


def strings(package, language):
    with open(os.path.join(package, "i18n", language, "string.json"), encoding="utf-8") as table:
        return json.load(table)["UI"]


def matching(found, kinds, screen, said, texts):
    rows = []
    for row in found["rows"]:
        if not re.fullmatch(kinds, row["kind"]) or not re.fullmatch(screen, row["screen"]):
            continue
        text = said
        if said and said.startswith("{"):
            text = texts(row["screen"].split("/")[0]).get(said.strip("{}"), said)
        if text and text not in row["what"]:
            continue
        rows.append(row)
    return rows


def state(found, screen, rows):
    """Failed (with its rows), passed, or not walked: the screen was never reached."""
    if rows:
        return "failed (%d)" % len(rows)
    return "passed" if any(re.fullmatch(screen, name) for name in found["screens"]) else "not walked"


def picture(shot, box, width=640):
    """The screenshot at half size with the fault's place outlined; grey when missing."""
    if not shot or not os.path.exists(shot):
        image = Image.new("RGB", (width, width * 9 // 16), (90, 90, 90))
        ImageDraw.Draw(image).text((20, 20), "no such screen", fill=(255, 255, 255))
        return image
    image = Image.open(shot).convert("RGB")
    scale = width / image.width
    if box:
        draw = ImageDraw.Draw(image)
        left, bottom, right, top = box
        # Design points count from the bottom; pictures from the top.
        draw.rectangle([left - 4, image.height - top - 4, right + 4, image.height - bottom + 4],
                       outline=(255, 0, 0), width=4)
    return image.resize((width, int(image.height * scale)))


def side_by_side(path, before, after, caption):
    gap, band = 12, 28
    image = Image.new("RGB", (before.width + after.width + gap, max(before.height, after.height) + band), (255, 255, 255))
    image.paste(before, (0, band))
    image.paste(after, (before.width + gap, band))
    draw = ImageDraw.Draw(image)
    draw.text((6, 8), "before: " + caption[0], fill=(0, 0, 0))
    draw.text((before.width + gap + 6, 8), "after: " + caption[1], fill=(0, 0, 0))
    image.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--commit", required=True, help="the commit before the fixes")
    parser.add_argument("--build", default=os.path.join(SOURCE, "build"), help="this tree's build")
    parser.add_argument("--out", help="default: BUILD/screen-audit/before-after")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--keep", action="store_true", help="keep the older tree and its build")
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    out = os.path.abspath(options.out or os.path.join(build, "screen-audit", "before-after"))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    commit = subprocess.run(["git", "-C", SOURCE, "rev-parse", "--short", options.commit + "^{commit}"], check=True,
                            capture_output=True, text=True).stdout.strip()
    here = subprocess.run(["git", "-C", SOURCE, "rev-parse", "--short", "HEAD"], check=True,
                          capture_output=True, text=True).stdout.strip()
    # Inside the build folder, so that the compiler cache finds its earlier builds.
    tree = tempfile.mkdtemp(prefix="before-", dir=build)
    os.rmdir(tree)
    try:
        before = audit(build_before(commit, tree, options.jobs), build, os.path.join(out, "audit-before"))
    finally:
        if not options.keep:
            subprocess.run(["git", "-C", SOURCE, "worktree", "remove", "--force", tree])
    after = audit(build, build, os.path.join(out, "audit-after"))

    tables = {}

    def texts(language):
        if language not in tables:
            tables[language] = strings(os.path.join(build, "package"), language)
        return tables[language]

    lines = ["# Before (%s) and after (%s)" % (commit, here), "",
             "| # | fault | audit row | before | after | picture |", "|---|---|---|---|---|---|"]
    for number, (fault, kinds, screen, said, ) in enumerate(FAULTS, 1):
        was = matching(before, kinds, screen, said, texts)
        now = matching(after, kinds, screen, said, texts)
        shown = (was or now or [None])[0]
        row = "%s %s" % (kinds, screen) + (" '%s'" % said if said else "")
        name = ""
        if shown:
            row = "%s %s: %s" % (shown["kind"], shown["screen"], shown["what"])
            name = "%02d.png" % number
            after_shot = after["screens"].get(shown["screen"])
            before_shot = before["screens"].get(shown["screen"])
            side_by_side(os.path.join(out, name), picture(before_shot, shown["box"]),
                         picture(after_shot, now[0]["box"] if now else shown["box"]),
                         ("%s, %d row(s)" % (commit, len(was)), "%s, %d row(s)" % (here, len(now))))
        lines.append("| %d | %s | %s | %s | %s | %s |" % (number, fault, row.replace("|", "/"),
                                                           state(before, screen, was), state(after, screen, now), name))
    counts = ["", "| audit | screens | texts | arrows |", "|---|---|---|---|"]
    for label, found in (("before", before), ("after", after)):
        for language, (screens, checked, arrows) in found["counts"].items():
            counts.append("| %s %s | %d | %d | %d |" % (label, language, screens, checked, arrows))
    walks = [row["where"] + ": " + row["what"] for found in (before, after) for row in found["rows"]
             if row["kind"] == "walk"]
    if walks:
        counts += ["", "Runs that could not walk to their end:", ""] + ["- " + line for line in walks]
    with open(os.path.join(out, "before-after.md"), "w", encoding="utf-8") as file:
        file.write("\n".join(lines + counts) + "\n")
    print("\n".join(lines + counts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
