#!/usr/bin/python3
"""The game on a disk that fills up: with a file-size limit below story 2's package
(as `ulimit -f` sets it), a download of story 2 from the quick-access browser cannot
be written. The game must not die of SIGXFSZ: it says there is not enough space, offers
the story again, keeps no file of it and keeps its store whole.

    full_disk.py --program build/bin/tamberly --serve build/bin/tamberly-serve \
        --package build/package --server build/server --out DIR
"""

import argparse
import json
import os
import resource
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from browse_story2 import STORY, shown, thumbnail  # noqa: E402
from read_story1 import Failure, Game, check, named, nodes, tap  # noqa: E402
from services import Service  # noqa: E402

# Below story2.zip (about 800 kB), above the store, the scene trees and the logs.
FILE_SIZE_LIMIT = 400 * 1024


def run(args):
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    data = os.path.join(out, "data")
    os.makedirs(data)
    server = Service([args.serve, args.server, "--port", "0"], os.path.join(out, "serve.log"))
    try:
        settings = os.path.join(out, "settings.json")
        with open(settings, "w", encoding="utf-8") as f:
            json.dump({"contentServerUrl": server.url}, f)
        # The game inherits the limit; this script's own files stay small.
        soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
        resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, hard))
        try:
            game = Game(args.program, args.package, data + "/", out, ["--settings", settings])
        finally:
            resource.setrlimit(resource.RLIMIT_FSIZE, (soft, hard))
        game.send("wait 8")
        game.send("store before")
        tree = game.step("map")
        tap(game, named(tree, "QuickAccess")[0])
        game.send("wait 1.5")
        tree = game.step("browser")
        tap(game, thumbnail(tree, STORY))
        game.send("settle")
        game.send("wait 0.5")
        tree = game.step("failed")
        with open(os.path.join(args.package, "i18n", "fa", "string.json"), encoding="utf-8") as f:
            no_space = json.load(f)["UI"]["no_space"]
        toasts = nodes(tree, lambda n: n.get("text", "").strip() == no_space)
        check(toasts, "no toast said there is not enough space")
        item = thumbnail(tree, STORY)
        check(shown(item, "progressCover") and shown(item, "downloadIcon"), "story 2 is not offered again")
        game.send("store after")
        game.finish()
    finally:
        server.stop()
    left = sorted(name for name in os.listdir(data) if not name.startswith("settings.sqlite") and name != "device-id")
    check(not left, "the full disk left %s in the data folder" % left)
    with open(os.path.join(out, "before.json"), encoding="utf-8") as f:
        before = json.load(f)
    with open(os.path.join(out, "after.json"), encoding="utf-8") as f:
        after = json.load(f)
    lost = {key: value for key, value in before.items() if after.get(key) != value and not key.startswith("catalogue")}
    check(not lost, "the store lost or changed %s" % lost)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("--program", "--serve", "--package", "--server", "--out"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    try:
        run(args)
    except Failure as e:
        print("full_disk.py: %s" % e, file=sys.stderr)
        return 1
    print("a full disk: the game said so, offered story 2 again and kept its store")
    return 0


if __name__ == "__main__":
    sys.exit(main())
