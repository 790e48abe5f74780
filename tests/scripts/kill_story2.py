#!/usr/bin/python3
"""Kills the game with SIGKILL at moments spread over the download and the unpacking of
story 2, as a tablet's system may at any moment, then starts it again and checks what
a child would see.

A first run fetches story 2 through the quick-access browser from a real tamberly-serve
on loopback and notes, through inotify on its data folder, every file and folder that
appears, is renamed into or leaves it: the archives' parts, the archives, the staging
folder and each file unpacked into it, the move into place, the archives' removal.
Each of the kill rounds picks one of those moments (the first and a middle file of
each archive's unpacking among them, the rest spread evenly), runs the same taps in a
fresh data folder and kills the game right after that moment. Then the game starts
again on that folder and:
- no story is shown ready (its thumbnail uncovered) with a file missing: a story shown
  ready holds every file of the server's archives, byte for byte;
- a story not shown ready is offered again, and one more tap makes it ready and whole;
- story 2 then opens on its first page with its characters drawn.

    kill_story2.py --program build/bin/tamberly --serve build/bin/tamberly-serve \
        --package build/package --server build/server --out DIR [--kills N] [--jobs J]
"""

import argparse
import ctypes
import ctypes.util
import json
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time
import zipfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from read_story1 import Failure, Game, check, named, nodes, of_class  # noqa: E402
from services import Service  # noqa: E402

STORY = 2
PAGES = 2
LANGUAGE = "fa"
# Where each archive's entries land in the data folder.
ARCHIVES = {"story2.zip": "story2/", "resources-large2-1.zip": "story2/1/resources-large/",
            "resources-large2-2.zip": "story2/2/resources-large/", "story2fa.zip": "story2/i18n/"}
IN_MODIFY, IN_MOVED_TO, IN_CREATE, IN_DELETE, IN_ISDIR = 0x2, 0x80, 0x100, 0x200, 0x40000000
# Bytes a second the server sends, so that the download spans many moments.
RATE = "600000"


class FolderWatch:
    """inotify on a folder and every folder made under it: each path that appears, is
    moved in or is deleted, once, in the order seen. A folder's entries made before
    its watch was added are found by listing it."""

    def __init__(self, root):
        self.libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.fd = self.libc.inotify_init()
        check(self.fd >= 0, "inotify is not available: errno %d" % ctypes.get_errno())
        self.root = root
        self.folders = {}
        self.seen = set()
        self.pending = b""
        self.watch(root)

    def watch(self, folder):
        wd = self.libc.inotify_add_watch(self.fd, folder.encode(), IN_CREATE | IN_MOVED_TO | IN_DELETE)
        if wd >= 0:
            self.folders[wd] = folder

    def note(self, kind, path, out):
        relative = os.path.relpath(path, self.root)
        if relative.startswith("settings.sqlite"):
            return
        key = "%s %s" % (kind, relative)
        if key in self.seen:
            return
        self.seen.add(key)
        out.append(key)
        if kind == "made" and os.path.isdir(path) and not os.path.islink(path):
            self.watch(path)
            try:
                names = sorted(os.listdir(path))
            except OSError:  # moved away meanwhile
                names = []
            for name in names:
                self.note("made", os.path.join(path, name), out)

    def moments(self, timeout):
        """The moments seen within timeout seconds."""
        out = []
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return out
        self.pending += os.read(self.fd, 1 << 16)
        while len(self.pending) >= 16:
            wd, mask, _, length = struct.unpack("iIII", self.pending[:16])
            name = self.pending[16:16 + length].rstrip(b"\0").decode()
            self.pending = self.pending[16 + length:]
            folder = self.folders.get(wd)
            if folder is None or not name:
                continue
            path = os.path.join(folder, name)
            if mask & (IN_CREATE | IN_MOVED_TO):
                self.note("made", path, out)
            elif mask & IN_DELETE:
                self.note("gone", path, out)
        return out

    def close(self):
        os.close(self.fd)


def taps(args, out):
    """Where the quick-access button and story 2's thumbnail are, from a run of the map."""
    data = os.path.join(out, "layout-data")
    os.makedirs(data)
    game = Game(args.program, args.package, data + "/", out, ["--settings", args.settings])
    game.send("wait 8")
    tree = game.step("layout_map")
    quick = named(tree, "QuickAccess")
    check(quick, "the map has no quick-access button")
    game.send(tap_line(quick[0]))
    game.send("wait 1.5")
    tree = game.step("layout_browser")
    game.finish()
    return tap_line(quick[0]), tap_line(thumbnail(tree))


def tap_line(node):
    left, bottom, right, top = node["box"]
    return "tap %g %g" % ((left + right) / 2, (bottom + top) / 2)


def thumbnail(tree):
    found = [n for n in of_class(tree, "TumbnailStory") if n["tag"] == STORY]
    check(found, "the browser shows no thumbnail of story %d" % STORY)
    return found[0]


def covered(node):
    return any(n["visible"] for n in nodes(node, lambda n: n["name"] == "progressCover"))


def fetch(args, data, shots, open_browser, story_tap, kill_at=None, order=()):
    """Opens the browser, taps story 2 and lets it arrive; with kill_at, SIGKILLs the
    game right after that moment, or after the first one the first run saw later
    when this run's watch missed it (a folder moved away before it was listed).
    Returns the moments seen."""
    aim = order.index(kill_at) if kill_at else None
    os.makedirs(data, exist_ok=True)
    os.makedirs(shots, exist_ok=True)
    watch = FolderWatch(data)
    seen = []
    try:
        game = Game(args.program, args.package, data + "/", shots, ["--settings", args.settings])
        for line in ("wait 8", open_browser, "wait 1.5", story_tap):
            game.send(line)
        # The game's frames go on while the test waits on its files.
        stop = threading.Event()
        feeder = threading.Thread(target=feed, args=(game, stop), daemon=True)
        feeder.start()
        deadline = time.time() + 120
        try:
            while time.time() < deadline:
                for moment in watch.moments(0.02) + arriving(args, data, seen):
                    seen.append(moment)
                    if aim is not None and moment in order and order.index(moment) >= aim:
                        game.process.send_signal(signal.SIGKILL)
                        game.process.wait(timeout=30)
                        return seen
                arrived = "gone story2fa.zip" in seen and "made story2" in seen
                if arrived and kill_at is None:
                    stop.set()
                    feeder.join()
                    game.finish()
                    return seen
                check(not arrived, "story 2 arrived without the moment %s" % kill_at)
                check(game.process.poll() is None, "the game ended before %s" % (kill_at or "story 2 arrived"))
            raise Failure("story 2 did not arrive, nor was %s seen, within two minutes" % kill_at)
        finally:
            stop.set()
    finally:
        watch.close()


def arriving(args, data, seen):
    """Moments of the download itself: a quarter, half and three quarters of each
    archive's bytes in its part file."""
    out = []
    for archive in ARCHIVES:
        part = os.path.join(data, archive + ".part")
        try:
            size = os.path.getsize(part)
        except OSError:
            continue
        for quarter in (1, 2, 3):
            key = "%d/4 of %s" % (quarter, archive)
            if size >= args.sizes[archive] * quarter // 4 and key not in seen and key not in out:
                out.append(key)
    return out


def feed(game, stop):
    """Sends frames to the game until stopped."""
    try:
        while not stop.is_set() and game.process.poll() is None:
            game.process.stdin.write("frames 2\n")
            game.process.stdin.flush()
            time.sleep(0.01)
    except (BrokenPipeError, ValueError, OSError):
        return


def tree_of(game, name):
    game.send("tree " + name)
    with open(game.written(name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def whole(args, data):
    """What of the server's archives is missing or different in the data folder."""
    wrong = []
    for archive, folder in ARCHIVES.items():
        with zipfile.ZipFile(os.path.join(args.server, archive)) as z:
            for entry in z.infolist():
                if entry.is_dir():
                    continue
                path = os.path.join(data, folder, entry.filename)
                if not os.path.isfile(path):
                    wrong.append("missing " + folder + entry.filename)
                else:
                    with open(path, "rb") as f:
                        if f.read() != z.read(entry):
                            wrong.append("different " + folder + entry.filename)
    return wrong


def relaunch(args, data, shots, open_browser, story_tap):
    """Starts the game again on the folder. Returns how story 2 was shown: "ready" or
    "offered" (then completed after one more tap)."""
    os.makedirs(shots, exist_ok=True)
    game = Game(args.program, args.package, data + "/", shots, ["--settings", args.settings])
    game.send("wait 8")
    game.send(open_browser)
    game.send("wait 1.5")
    # What a run before left is finished from the archives on disk meanwhile; the
    # record says when that is over.
    for attempt in range(100):
        store = game.store("store_%02d" % attempt)
        if str(store.get("catalogue_story2", "absent")).split(" ")[0] in ("ready", "absent"):
            break
        game.send("wait 0.1")
    game.send("frames 2")
    tree = game.step("browser")
    item = thumbnail(tree)
    shown = "ready" if not covered(item) else "offered"
    if shown == "ready":
        wrong = whole(args, data)
        check(not wrong, "story 2 is shown ready with %d files wrong: %s" % (len(wrong), ", ".join(wrong[:5])))
    else:
        check(any(n["visible"] for n in nodes(item, lambda n: n["name"] == "downloadIcon")),
              "story 2 is neither shown ready nor offered again")
        game.send(story_tap)
        for attempt in range(1000):
            game.send("frames 2")
            tree = tree_of(game, "again_%03d" % attempt)
            if not covered(thumbnail(tree)):
                break
        check(not covered(thumbnail(tree)), "one more tap did not bring story 2")
        wrong = whole(args, data)
        check(not wrong, "story 2 came after one more tap with %d files wrong: %s" % (len(wrong), ", ".join(wrong[:5])))
    store = game.store("store")
    check(str(store.get("catalogue_story2", "")).startswith("ready") and store.get("catalogue_story2_fa") == "ready",
          "story 2 is shown ready but not recorded so")
    # The story opens on its first page with its characters, not a black page.
    game.send(story_tap)
    game.send("wait 2.5")
    tree = game.step("story")
    check(of_class(tree, "StoryScene"), "story 2 did not open")
    game.send("tap 700 690")
    game.send("wait 1.5")
    tree = game.step("page")
    skeletons = of_class(tree, "SkeletonAnimationNode")
    check(len(skeletons) >= 5, "story 2's first page shows %d characters" % len(skeletons))
    game.finish()
    with open(os.path.join(shots, "program.log"), encoding="utf-8", errors="replace") as log:
        said = log.read()
    check("no atlas" not in said and "cannot be made" not in said, "story 2's page lacks its pictures")
    return shown


def spread(moments, count, chosen):
    rest = [m for m in moments if m not in chosen]
    for i in range(min(count, len(rest))):
        chosen.append(rest[(i * len(rest)) // count])


def choose(moments, kills):
    """kills moments: the first and a middle file unpacked from each archive, a third
    of the rest spread over the download, the others over the unpacking and the move."""
    unpacking = next(i for i, m in enumerate(moments) if m.startswith(("made .staging", "made story2")))
    download = moments[:unpacking]
    chosen = []
    for folder in ARCHIVES.values():
        staged = [m for m in moments if m.startswith("made .staging/") and m[len("made .staging/"):].startswith(folder)
                  and m != "made .staging/" + folder.rstrip("/")]
        if staged:
            for pick in (staged[0], staged[len(staged) // 2]):
                if pick not in chosen:
                    chosen.append(pick)
    left = max(0, kills - len(chosen))
    spread(download, left // 3 + left % 3, chosen)
    spread(moments[len(download):], kills - len(chosen), chosen)
    return chosen[:kills]


def run(args):
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    server = Service([args.serve, args.server, "--port", "0", "--rate", RATE, "--inbox",
                      os.path.join(out, "inbox.jsonl")], os.path.join(out, "serve.log"))
    try:
        args.settings = os.path.join(out, "settings.json")
        with open(args.settings, "w", encoding="utf-8") as f:
            json.dump({"contentServerUrl": server.url}, f)
        with open(os.path.join(args.server, "info.json"), encoding="utf-8") as f:
            args.sizes = {name: row["size"] for name, row in json.load(f)["files"].items()}
        open_browser, story_tap = taps(args, out)
        moments = fetch(args, os.path.join(out, "first-data"), os.path.join(out, "first"), open_browser, story_tap)
        check("made story2" in moments, "the first run did not move story 2 into place (see moments.txt)")
        if not any(m.startswith("made .staging/story2/") for m in moments):
            # The unpacking outran the watch: its files are those moved into place.
            at = moments.index("made story2")
            staged = ["made .staging/" + m[len("made "):] for m in moments[at:] if m.startswith("made story2")]
            moments[at:at] = staged
        with open(os.path.join(out, "moments.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(moments) + "\n")
        chosen = choose(moments, args.kills)

        def round_(index):
            moment = chosen[index]
            base = os.path.join(out, "kill%02d" % index)
            data = os.path.join(base, "data")
            seen = fetch(args, data, os.path.join(base, "killed"), open_browser, story_tap, moment, moments)
            return moment, seen[-1], relaunch(args, data, os.path.join(base, "again"), open_browser, story_tap)

        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(round_, range(len(chosen))))
    finally:
        server.stop()
    with open(os.path.join(out, "kills.txt"), "w", encoding="utf-8") as f:
        f.write("".join("aimed at %s, killed after %s -> %s\n" % result for result in results))
    ready = sum(1 for _, _, shown in results if shown == "ready")
    return len(results), ready


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--serve", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--kills", type=int, default=30)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    try:
        kills, ready = run(args)
    except Failure as e:
        print("kill_story2.py: %s" % e, file=sys.stderr)
        return 1
    print("%d kills during story 2's download and unpacking: 0 shown ready with a file missing; "
          "%d ready at the next start, %d offered again and whole after one more tap" % (kills, ready, kills - ready))
    return 0


if __name__ == "__main__":
    sys.exit(main())
