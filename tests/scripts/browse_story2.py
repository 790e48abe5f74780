#!/usr/bin/python3
"""From a fresh data folder, the headless game opens the quick-access browser on the
stage map, downloads story 2 from a real tamberly-serve on loopback while the grey
cover on its thumbnail sweeps away screenshot by screenshot, starts the story, reads
it to its end and comes back to the map. Before reading, story 3 comes in one
`settle`, which returns only once it is unpacked and ready. Every step leaves a
screenshot and a scene tree in the output folder, with the script that was played.

    browse_story2.py --program build/bin/tamberly --serve build/bin/tamberly-serve \
        --package build/package --server build/server --out DIR
"""

import argparse
import json
import os
import shutil
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from read_story1 import Failure, Game, check, named, nodes, of_class, tap, textured  # noqa: E402
from services import Service  # noqa: E402

STORY = 2
PAGES = 2
ARCHIVES = ["story2.zip", "resources-large2-1.zip", "resources-large2-2.zip", "story2fa.zip"]
SETTLED_ARCHIVES = ["story3.zip", "resources-large3-1.zip", "resources-large3-2.zip", "story3fa.zip"]
# Frames to step through the download at most, one screenshot each.
DOWNLOAD_FRAMES = 600


def thumbnail(tree, story):
    found = [n for n in of_class(tree, "TumbnailStory") if n["tag"] == story]
    check(found, "the browser shows no thumbnail of story %d" % story)
    return found[0]


def shown(node, name):
    return any(n["visible"] for n in nodes(node, lambda n: n["name"] == name))


def covered(shot, box, clear):
    """The share of the thumbnail's ring, outside the download icon in its middle,
    that differs from the uncovered thumbnail."""
    left, bottom, right, top = box
    cx, cy = (left + right) / 2, 720 - (bottom + top) / 2
    radius = (right - left) / 2 * 0.85
    a, b = Image.open(shot).convert("RGB"), Image.open(clear).convert("RGB")
    differing = total = 0
    for y in range(int(cy - radius), int(cy + radius), 2):
        for x in range(int(cx - radius), int(cx + radius), 2):
            r2 = (x - cx) ** 2 + (y - cy) ** 2
            if r2 > radius ** 2 or r2 < (radius * 0.45) ** 2:
                continue
            total += 1
            pa, pb = a.getpixel((x, y)), b.getpixel((x, y))
            differing += sum(abs(p - q) for p, q in zip(pa, pb)) > 30
    return differing / total


def download(game, tree):
    """Taps story 2's thumbnail and steps the download frame by frame; returns the
    screenshots taken while the cover was up."""
    tap(game, thumbnail(tree, STORY))
    shots = []
    for frame in range(DOWNLOAD_FRAMES):
        game.send("frames 1")
        name = "download_%03d" % frame
        tree = game.step(name)
        item = thumbnail(tree, STORY)
        shots.append((name, item))
        if not shown(item, "progressCover"):
            return shots, tree
    raise Failure("story 2 did not arrive within %d frames" % DOWNLOAD_FRAMES)


def read_story(game):
    for page in range(1, PAGES + 1):
        game.send("wait 1")
        tree = game.step("p%d_description" % page)
        check(of_class(tree, "StoryScene"), "page %d of story 2 did not open" % page)
        check(of_class(tree, "DescriptionLayer"), "page %d opened without its description panel" % page)
        game.send("tap 700 690")
        game.send("wait 1.5")
        tree = game.step("p%d_page" % page)
        check(not of_class(tree, "DescriptionLayer"), "the panel did not close on page %d" % page)
        skeletons = of_class(tree, "SkeletonAnimationNode")
        check(len(skeletons) >= 5, "page %d shows %d characters" % (page, len(skeletons)))
        check(all(s.get("tracks") for s in skeletons), "a character of page %d is not animated" % page)
        forward = textured(tree, "nextPage.png")
        check(forward, "no arrow forward on page %d" % page)
        tap(game, forward[0])
        game.send("wait 2")


def settle_story3(game, tree, data):
    """A download and its unpacking, waited for by one settle and nothing else;
    returns the browser's tree afterwards."""
    tap(game, thumbnail(tree, 3))
    game.send("settle")
    store = game.store("settled_store")
    check(store.get("catalogue_story3", "").startswith("ready") and store.get("catalogue_story3_fa") == "ready",
          "settle returned with story 3 at %r, %r" % (store.get("catalogue_story3"), store.get("catalogue_story3_fa")))
    tree = game.step("settled")
    check(not shown(thumbnail(tree, 3), "progressCover"), "story 3 is ready, yet covered")
    for archive in SETTLED_ARCHIVES:
        check(not os.path.exists(os.path.join(data, archive)), archive + " was kept after unpacking")
    return tree


def run(args):
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    data = os.path.join(out, "data")
    os.makedirs(data)
    server = Service([args.serve, args.server, "--port", "0", "--inbox", os.path.join(out, "inbox.jsonl")],
                     os.path.join(out, "serve.log"))
    try:
        settings = os.path.join(out, "settings.json")
        with open(settings, "w", encoding="utf-8") as f:
            json.dump({"contentServerUrl": server.url}, f)
        game = Game(args.program, args.package, data + "/", out, ["--settings", settings])
        game.send("wait 8")
        tree = game.step("map")
        quick = named(tree, "QuickAccess")
        check(quick, "the map has no quick-access button")
        tap(game, quick[0])
        game.send("wait 1.5")
        tree = game.step("browser")
        browsers = named(tree, "Shortcut")
        check(len(browsers) == 1, "the quick-access button did not open the browser")
        check(len(of_class(tree, "TumbnailStory")) == 7, "the browser does not show seven stories")
        check(not shown(thumbnail(tree, 1), "progressCover"), "story 1 is in the package, yet covered")
        fresh = thumbnail(tree, STORY)
        check(shown(fresh, "progressCover") and shown(fresh, "downloadIcon"),
              "story 2 is not on the device, yet not covered with the download icon")

        shots, tree = download(game, tree)
        check(not shown(thumbnail(tree, STORY), "downloadIcon"), "the download icon stayed after the download")
        clear = os.path.join(out, shots[-1][0] + ".png")
        full = covered(os.path.join(out, "browser.png"), fresh["box"], clear)
        check(full > 0.9, "the cover hid only %.0f%% of story 2 before the download" % (full * 100))
        shares = [covered(os.path.join(out, name + ".png"), item["box"], clear) for name, item in shots]
        with open(os.path.join(out, "cover.txt"), "w", encoding="utf-8") as f:
            f.write("".join("%s %.3f\n" % (name, share) for (name, _), share in zip(shots, shares)))
        for before, after in zip(shares, shares[1:]):
            check(after <= before + 0.02, "the cover grew back during the download (see cover.txt)")
        steps = sorted({round(s, 2) for s in shares if 0.02 < s < full - 0.02})
        check(len(steps) >= 3, "the cover went from full to gone in fewer than three steps (see cover.txt)")
        for folder in ("story2/1/story.tmx", "story2/2/story.tmx", "story2/1/resources-large/whale.json",
                       "story2/2/resources-large/palm.json", "story2/i18n/fa/Strings.json", "story2/i18n/fa/2_1.mp3"):
            check(os.path.isfile(os.path.join(data, folder)), "story 2 arrived without " + folder)
        for archive in ARCHIVES:
            check(not os.path.exists(os.path.join(data, archive)), archive + " was kept after unpacking")

        tree = settle_story3(game, tree, data)
        tap(game, thumbnail(tree, STORY))
        game.send("wait 2")
        read_story(game)
        game.send("wait 2")
        tree = game.step("back_on_map")
        check(of_class(tree, "StageScene"), "the last page did not lead back to the map")
        game.finish()
    finally:
        requests = server.stop()
    got = [r.split(" ")[1].lstrip("/") for r in requests if r.startswith("GET /") and ".zip" in r]
    check(got == ARCHIVES + SETTLED_ARCHIVES,
          "the server was asked for %s, not %s in that order" % (got, ARCHIVES + SETTLED_ARCHIVES))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--serve", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    try:
        run(args)
    except Failure as e:
        print("browse_story2.py: %s" % e, file=sys.stderr)
        return 1
    print("story 2 browsed, downloaded and read; screenshots in %s" % os.path.abspath(args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
