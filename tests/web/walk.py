#!/usr/bin/python3
"""The same walk in the native headless runner and in the browser build in headless
Chromium, from an empty data folder and an empty browser profile: the loading scene,
the map with its help, story 1's launcher and intro, story 1 read to its end, back on
the map with the reading counted; the quick-access browser, story 2 downloaded from
tamberly-serve and read. Then the page is reloaded (the program started again,
natively) and the score, the settings and story 2 must still be there.

The native run plays the walk step by step, finding what to tap in the scene trees,
and records the script it played; the browser plays that script through the page's
?script= parameter, so both show the same frames. Each screenshot of the browser is
compared with the native one of the same name; the differences are written to
differences.txt and must stay small. tamberly-serve isolates the page, so the walk
runs the program with worker threads; the program without them, which a page served
without isolation loads, must reach the map too.

    walk.py --site build-web/site --build build --out DIR
"""

import sys

# Keep the source folders free of compiled modules.
sys.dont_write_bytecode = True

import argparse
import functools
import http.server
import json
import os
import shutil
import threading
import time

from PIL import Image, ImageChops

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts"))
sys.path.insert(0, HERE)

from browse_story2 import shown, thumbnail  # noqa: E402
from devtools import Browser  # noqa: E402
from read_story1 import Failure, Game, check, launcher, named, of_class, open_intro, read_pages, start_reading, tap, textured  # noqa: E402
from services import Service  # noqa: E402

# Mean difference of a channel, out of 255, above which a person would see another picture.
MEAN_LIMIT = 6.0
# Frames the script may take in the browser at most.
SCRIPT_SECONDS = 900


def first_walk(game, package):
    """Story 1 from a first start, then story 2 from the browser."""
    game.send("wait 9")
    tree = game.step("map")
    check(named(tree, "help"), "the map's help is not shown on a first start")
    tap(game, named(tree, "help")[0])
    game.send("wait 0.2")
    tree = game.step("map_help_closed")
    tap(game, launcher(tree, 1))
    tree = open_intro(game, "intro", 0)
    start_reading(game, tree)
    score = read_pages(game, package, True, True)
    game.send("wait 2")
    tree = game.step("back_on_map")
    stored = game.store("back_on_map_store")
    check(stored.get("review_1") == 1, "review_1 is %s after one reading" % stored.get("review_1"))
    check(stored.get("score", 0) == score + 10, "score %s back on the map" % stored.get("score"))
    closes = textured(tree, "close.png")
    check(closes, "the end question has no close button")
    tap(game, closes[0])
    game.send("wait 1")
    game.send("key back")
    game.send("wait 1.5")

    tree = game.step("map_again")
    tap(game, named(tree, "QuickAccess")[0])
    game.send("wait 1.5")
    tree = game.step("browser")
    check(shown(thumbnail(tree, 2), "downloadIcon"), "story 2 is not offered for download")
    tap(game, thumbnail(tree, 2))
    game.send("settle 120")
    # The archives are checked and unpacked off the frame loop after the last byte:
    # half seconds until the story is ready (the browser replays as many).
    for step in range(120):
        game.send("wait 0.5")
        tree = game.step("story2_arriving_%03d" % step)
        if not shown(thumbnail(tree, 2), "progressCover"):
            break
    game.send("wait 1")
    tree = game.step("story2_arrived")
    check(not shown(thumbnail(tree, 2), "progressCover"), "story 2 did not arrive")
    tap(game, thumbnail(tree, 2))
    game.send("wait 2")
    for page in (1, 2):
        game.send("wait 1")
        tree = game.step("story2_p%d_description" % page)
        check(of_class(tree, "StoryScene"), "page %d of story 2 did not open" % page)
        game.send("tap 700 690")
        game.send("wait 1.5")
        tree = game.step("story2_p%d" % page)
        forward = textured(tree, "nextPage.png")
        check(forward, "no arrow forward on page %d of story 2" % page)
        tap(game, forward[0])
        game.send("wait 2")
    game.send("wait 2")
    tree = game.step("story2_back_on_map")
    check(of_class(tree, "StageScene"), "story 2 did not end on the map")
    return game.store("before_reload")


def second_walk(game):
    """After the reload: the map, the store and story 2 in the browser, ready."""
    game.send("wait 9")
    tree = game.step("reloaded_map")
    check(not named(tree, "help"), "the map's help came back after the reload")
    stored = game.store("reloaded_store")
    tap(game, named(tree, "QuickAccess")[0])
    game.send("wait 1.5")
    tree = game.step("reloaded_browser")
    check(not shown(thumbnail(tree, 2), "progressCover"), "story 2 is covered again after the reload")
    return stored


def record_native(args, out, server):
    """Plays both walks natively; returns the two scripts and the two stores."""
    data = os.path.join(out, "native-data") + "/"
    shots = os.path.join(out, "native")
    os.makedirs(data)
    os.makedirs(shots)
    settings = os.path.join(out, "settings.json")
    with open(settings, "w", encoding="utf-8") as f:
        json.dump({"contentServerUrl": server.url, "contactEndpoint": server.url + "contact"}, f)
    program = os.path.join(args.build, "bin", "tamberly")
    package = os.path.join(args.build, "package")
    scripts, stores = [], []
    for walk in (lambda g: first_walk(g, package), second_walk):
        game = Game(program, package, data, shots, ["--settings", settings])
        stores.append(walk(game))
        game.finish()
        scripts.append(list(game.script))
    return scripts, stores


def play_in_browser(browser, site_url, script, shots, program="tamberly.js"):
    browser.navigate(site_url + "?script=" + script)
    deadline = time.time() + SCRIPT_SECONDS
    status = None
    while status is None:
        time.sleep(0.5)
        try:
            status = browser.evaluate("typeof Module === 'undefined' ? null : Module.tamberlyStatus")
        except RuntimeError:
            status = None  # the page is still loading
        check(time.time() < deadline, "the script %s did not end in the browser" % script)
    check(status == 0, "the script %s ended with status %s in the browser" % (script, status))
    ran = browser.evaluate("Module.tamberlyProgram")
    check(ran == program, "the page ran %s, not %s" % (ran, program))
    os.makedirs(shots, exist_ok=True)
    for name in browser.evaluate("FS.readdir('/shots').filter((n) => n[0] !== '.')"):
        with open(os.path.join(shots, name), "wb") as f:
            f.write(browser.file("/shots/" + name))
    # What the game wrote is copied to IndexedDB in the background: the reload waits for it.
    browser.evaluate("Module.tamberlySync ? Module.tamberlySync.done : null", wait=True)


def without_isolation(browser, site, out):
    """The page served plainly (no cross-origin isolation, so no shared memory) runs
    the program without threads, which reaches the map."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        with open(os.path.join(site, "tests", "single.txt"), "w", encoding="utf-8") as f:
            f.write("wait 9\ntree single_map\n")
        url = "http://127.0.0.1:%d/" % server.server_address[1]
        play_in_browser(browser, url, "tests/single.txt", os.path.join(out, "single"), "tamberly-single.js")
    finally:
        server.shutdown()
        server.server_close()
    with open(os.path.join(out, "single", "single_map.json"), encoding="utf-8") as f:
        check('"name": "stageLayer"' in f.read(), "the program without threads did not reach the map")


def difference(a_path, b_path):
    """Mean channel difference (0-255) and the share of pixels off by more than 32."""
    a, b = Image.open(a_path).convert("RGB"), Image.open(b_path).convert("RGB")
    if a.size != b.size:
        return 255.0, 1.0
    diff = ImageChops.difference(a, b)
    histogram = diff.histogram()
    total = a.size[0] * a.size[1] * 3
    mean = sum((i % 256) * n for i, n in enumerate(histogram)) / total
    channels = diff.split()
    far = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2]).point(lambda v: 255 if v > 32 else 0)
    return mean, far.histogram()[255] / (a.size[0] * a.size[1])


def run(args):
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    site = os.path.abspath(args.site)
    server = Service([os.path.join(args.build, "bin", "tamberly-serve"), site, "--port", "0",
                      "--inbox", os.path.join(out, "inbox.jsonl")], os.path.join(out, "serve.log"))
    browser = None
    try:
        started = time.time()
        scripts, native_stores = record_native(args, out, server)
        print("walk: native run %.0f s" % (time.time() - started))
        tests = os.path.join(site, "tests")
        os.makedirs(tests, exist_ok=True)
        for number, script in enumerate(scripts, 1):
            with open(os.path.join(tests, "walk%d.txt" % number), "w", encoding="utf-8") as f:
                f.write("\n".join(script) + "\n")
        # Downloads are served again, to the browser.
        browser = Browser(os.path.join(out, "profile"), log_path=os.path.join(out, "chromium.log"))
        web = os.path.join(out, "web")
        started = time.time()
        play_in_browser(browser, server.url, "tests/walk1.txt", web)
        browser.call("Page.reload", ignoreCache=True)
        play_in_browser(browser, server.url, "tests/walk2.txt", web)
        print("walk: browser run %.0f s" % (time.time() - started))
        without_isolation(browser, site, out)
        with open(os.path.join(out, "console.log"), "w", encoding="utf-8") as f:
            f.write("\n".join(browser.console) + "\n")
    finally:
        if browser:
            browser.close()
        server.stop()

    def store(name):
        with open(os.path.join(web, name + ".json"), encoding="utf-8") as f:
            return json.load(f)

    before, after = store("before_reload"), store("reloaded_store")
    check(before.get("review_1") == 1, "the browser's store counted %s readings of story 1" % before.get("review_1"))
    for key in ("score", "review_1", "lang", "isRTL", "Sound", "Music", "FirstLunch"):
        check(before.get(key) == after.get(key), "%s was %s before the reload, %s after" % (key, before.get(key), after.get(key)))
    check(before.get("score") == native_stores[0].get("score"),
          "the browser scored %s, the native run %s" % (before.get("score"), native_stores[0].get("score")))

    rows = []
    for name in sorted(os.listdir(os.path.join(out, "native"))):
        if not name.endswith(".png"):
            continue
        web_shot = os.path.join(web, name)
        check(os.path.exists(web_shot), "the browser took no screenshot " + name)
        mean, far = difference(os.path.join(out, "native", name), web_shot)
        rows.append((name[:-4], mean, far))
    with open(os.path.join(out, "differences.txt"), "w", encoding="utf-8") as f:
        f.write("# shot  mean channel difference (0-255)  share of pixels off by more than 32\n")
        for name, mean, far in rows:
            f.write("%-28s %6.2f %7.4f\n" % (name, mean, far))
    worst = max(rows, key=lambda r: r[1])
    print("walk: %d screenshots compared, mean difference %.2f, worst %s %.2f (%.2f%% of pixels off)"
          % (len(rows), sum(r[1] for r in rows) / len(rows), worst[0], worst[1], worst[2] * 100))
    check(worst[1] <= MEAN_LIMIT, "the browser's %s differs from the native one by %.2f" % (worst[0], worst[1]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the served folder scripts/web built")
    parser.add_argument("--build", required=True, help="the native build folder")
    parser.add_argument("--out", default="build-web/walk")
    args = parser.parse_args()
    try:
        run(args)
    except Failure as e:
        print("walk.py: %s" % e, file=sys.stderr)
        print("0 passed, 1 failed")
        return 1
    print("browser walk: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
