#!/usr/bin/python3
"""The browser build refuses the hostile archives the native one refuses: story 2's
archive is served as a zip-slip (an entry "../../escape.png" beside the story's own
files) and cut short (half of it, listed with that size and digest, so that it
downloads whole and fails to unpack). For each, the native runner asks for story 2
from the quick-access browser, the script it played is replayed in headless Chromium
from an empty profile, and in both the story stays offered, nothing of it is
installed and nothing is written outside the data folder.

    hostile.py --site build-web/site --build build --out DIR
"""

import sys

# Keep the source folders free of compiled modules.
sys.dont_write_bytecode = True

import argparse
import hashlib
import json
import os
import shutil
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts"))
sys.path.insert(0, HERE)

from browse_story2 import shown, thumbnail  # noqa: E402
from devtools import Browser  # noqa: E402
from read_story1 import Failure, Game, check, named, tap  # noqa: E402
from services import Service  # noqa: E402
from walk import play_in_browser  # noqa: E402


def zip_slip(original, path):
    shutil.copy(original, path)
    with zipfile.ZipFile(path, "a") as archive:
        archive.writestr("../../escape.png", b"not a picture")


def cut_short(original, path):
    with open(original, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[: len(data) // 2])


def hostile_site(site, out, make):
    """A copy of the served folder whose story2.zip is made by make, listed as it is."""
    copy = os.path.join(out, "site")
    shutil.copytree(site, copy, copy_function=os.link)
    os.remove(os.path.join(copy, "story2.zip"))
    make(os.path.join(site, "story2.zip"), os.path.join(copy, "story2.zip"))
    with open(os.path.join(copy, "story2.zip"), "rb") as f:
        data = f.read()
    with open(os.path.join(copy, "info.json"), encoding="utf-8") as f:
        info = json.load(f)
    info["files"]["story2.zip"] = {"size": len(data), "sha256": hashlib.sha256(data).hexdigest()}
    os.remove(os.path.join(copy, "info.json"))
    with open(os.path.join(copy, "info.json"), "w", encoding="utf-8") as f:
        json.dump(info, f)
    return copy


def ask_for_story2(game):
    game.send("wait 9")
    tree = game.step("map")
    if named(tree, "help"):
        tap(game, named(tree, "help")[0])
        game.send("wait 0.2")
        tree = game.step("map_help_closed")
    tap(game, named(tree, "QuickAccess")[0])
    game.send("wait 1.5")
    tree = game.step("browser")
    tap(game, thumbnail(tree, 2))
    game.send("settle 60")
    game.send("wait 1")
    return game.step("after")


def refused(tree, where):
    check(shown(thumbnail(tree, 2), "progressCover"), "%s: the hostile story 2 was taken" % where)


def run_case(args, name, make):
    out = os.path.join(os.path.abspath(args.out), name)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    site = hostile_site(os.path.abspath(args.site), out, make)
    server = Service([os.path.join(args.build, "bin", "tamberly-serve"), site, "--port", "0",
                      "--inbox", os.path.join(out, "inbox.jsonl")], os.path.join(out, "serve.log"))
    browser = None
    try:
        data = os.path.join(out, "native-data", "inner") + "/"
        shots = os.path.join(out, "native")
        os.makedirs(data)
        os.makedirs(shots)
        settings = os.path.join(out, "settings.json")
        with open(settings, "w", encoding="utf-8") as f:
            json.dump({"contentServerUrl": server.url}, f)
        game = Game(os.path.join(args.build, "bin", "tamberly"), os.path.join(args.build, "package"), data, shots,
                    ["--settings", settings])
        refused(ask_for_story2(game), "native")
        game.finish()
        for root, _, files in os.walk(os.path.join(out, "native-data")):
            check("escape.png" not in files, "native: the zip-slip entry was written in " + root)
        check(not os.path.exists(os.path.join(data, "story2", "1", "story.tmx")), "native: story 2 was installed")
        os.makedirs(os.path.join(site, "tests"), exist_ok=True)
        with open(os.path.join(site, "tests", "hostile.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(game.script) + "\n")

        browser = Browser(os.path.join(out, "profile"), log_path=os.path.join(out, "chromium.log"))
        web = os.path.join(out, "web")
        play_in_browser(browser, server.url, "tests/hostile.txt", web)
        with open(os.path.join(web, "after.json"), encoding="utf-8") as f:
            refused(json.load(f), "browser")
        escaped = browser.evaluate(
            "(() => { const found = []; const walk = (dir) => { for (const n of FS.readdir(dir)) {"
            " if (n === '.' || n === '..') continue; const p = (dir === '/' ? '' : dir) + '/' + n;"
            " if (n === 'escape.png') found.push(p);"
            " if (FS.isDir(FS.stat(p).mode) && !p.startsWith('/proc') && !p.startsWith('/dev')) walk(p); } };"
            " walk('/'); return found; })()")
        check(not escaped, "browser: the zip-slip entry was written at %s" % escaped)
        check(not browser.evaluate("FS.analyzePath('/data/story2/1/story.tmx').exists"), "browser: story 2 was installed")
    finally:
        if browser:
            browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", default="build-web/hostile")
    args = parser.parse_args()
    failed = 0
    for name, make in (("zip-slip", zip_slip), ("cut-short", cut_short)):
        try:
            run_case(args, name, make)
            print("hostile archive %s: refused natively and in the browser" % name)
        except Failure as e:
            print("hostile.py: %s: %s" % (name, e), file=sys.stderr)
            failed += 1
    print("hostile archives: %d passed, %d failed" % (2 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
