#!/usr/bin/python3
"""Kills the game right after its store commits while a child takes the gems of a
page, as a tablet's system may at any moment, then checks what the store kept.

Each round runs the headless program on page 3 of story 1 with a fresh data folder,
takes the silver and the bronze gem, and is killed with SIGKILL just after its K-th
commit (the store's rollback journal disappears at the end of every commit; the kill
follows that moment). K cycles over every commit a whole run makes. Then:
- the store passes SQLite's integrity check;
- every gem counter has its gem's mark, and the score matches the marks;
- a second visit (the replay) that taps both gems again ends with each counter at 1:
  no gem is paid twice.

    kill_gems.py --program build/bin/tamberly --package build/package --out DIR [--kills N] [--jobs J]
"""

import argparse
import ctypes
import ctypes.util
import json
import os
import select
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

GEMS = {"simin.png": ("Silver_Gem", 20), "blorin.png": ("Bronz_Gem", 10)}
JOURNAL = b"settings.sqlite-journal"
IN_DELETE = 0x200


class Failure(Exception):
    pass


class CommitWatch:
    """inotify on the data folder: one event each time a commit removes the journal."""

    def __init__(self, folder):
        self.libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.fd = self.libc.inotify_init()
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, folder.encode(), IN_DELETE) < 0:
            raise Failure("inotify is not available: errno %d" % ctypes.get_errno())
        self.pending = b""

    def commits(self, timeout):
        """The commits seen within timeout seconds (0 when none came)."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return 0
        self.pending += os.read(self.fd, 65536)
        count = 0
        while len(self.pending) >= 16:
            _, mask, _, length = struct.unpack("iIII", self.pending[:16])
            name = self.pending[16:16 + length].rstrip(b"\0")
            self.pending = self.pending[16 + length:]
            if mask & IN_DELETE and name == JOURNAL:
                count += 1
        return count

    def close(self):
        os.close(self.fd)


def program_args(args, data, shots, script):
    with open(script, "w", encoding="utf-8") as out:
        out.write("\n".join(script_lines(args.gems)) + "\n")
    return [args.program, "--headless", "--package", args.package, "--data", data, "--story", "1", "--page", "3",
            "--script", script, "--shots", shots]


def script_lines(gems):
    # The description panel opens with the page; a tap on bare grass closes it.
    lines = ["wait 1.5", "tap 700 690", "wait 1"]
    for x, y in gems:
        # The gem's dialog closes with a tap outside it.
        lines += ["tap %g %g" % (x, y), "wait 0.5", "tap 100 100", "wait 0.5"]
    return lines + ["store end", "quit"]


def gem_positions(args, work):
    """Where the page's silver and bronze gems stand, from a tree of the page."""
    shots = os.path.join(work, "layout")
    os.makedirs(shots)
    script = os.path.join(shots, "script.txt")
    with open(script, "w", encoding="utf-8") as out:
        out.write("wait 1.5\ntap 700 690\nwait 1\ntree page\nquit\n")
    subprocess.run([args.program, "--headless", "--package", args.package, "--data", os.path.join(work, "layout-data"),
                    "--story", "1", "--page", "3", "--script", script, "--shots", shots],
                   check=True, stderr=subprocess.DEVNULL, timeout=120)
    with open(os.path.join(shots, "page.json"), encoding="utf-8") as tree:
        root = json.load(tree)
    found = []

    def walk(node):
        if node["class"] == "Gem" and node["visible"] and node.get("texture", "").split("/")[-1] in GEMS:
            left, bottom, right, top = node["box"]
            found.append(((left + right) / 2, (bottom + top) / 2))
        for child in node["children"]:
            walk(child)

    walk(root)
    if len(found) != 2:
        raise Failure("page 3 shows %d silver or bronze gems, 2 expected" % len(found))
    return found


def run(args, data, shots, kill_after):
    """Runs the script; with kill_after, SIGKILLs the game right after that commit.
    Returns the number of commits seen."""
    os.makedirs(data, exist_ok=True)
    os.makedirs(shots, exist_ok=True)
    watch = CommitWatch(data)
    seen = 0
    try:
        game = subprocess.Popen(program_args(args, data, shots, os.path.join(shots, "script.txt")),
                                stderr=subprocess.DEVNULL)
        while game.poll() is None:
            seen += watch.commits(0.05)
            if kill_after and seen >= kill_after:
                game.send_signal(signal.SIGKILL)
                break
        status = game.wait(timeout=120)
        if not kill_after and status != 0:
            raise Failure("a whole run ended with status %d" % status)
        seen += watch.commits(0)
    finally:
        watch.close()
    return seen


def stored(data):
    path = os.path.join(data, "settings.sqlite")
    if not os.path.exists(path):
        return {}, True
    db = sqlite3.connect(path)
    try:
        intact = db.execute("PRAGMA quick_check").fetchone()[0] == "ok"
        values = dict(db.execute("SELECT key, value FROM entries").fetchall()) if intact else {}
    finally:
        db.close()
    return values, intact


def disagreement(values, marks):
    """None when each counter has its gem's mark and the score matches the counters;
    otherwise what is wrong. Either mark may be the silver gem's."""
    counted = sum(int(values.get(counter, "0")) * points for counter, points in GEMS.values())
    if int(values.get("score", "0")) != counted:
        return "score %s for gems worth %d" % (values.get("score"), counted)
    counters = [counter for counter, _ in GEMS.values()]
    for pairing in (marks, marks[::-1]):
        if all(int(values.get(counter, "0")) == (1 if values.get(mark) == "true" else 0)
               for counter, mark in zip(counters, pairing)):
            return None
    return "counters %s with marks %s" % ([values.get(c) for c in counters], [values.get(m) for m in marks])


def kill_round(args, round_number, kill_after, marks):
    """One kill and its replay: (what went wrong or None, the store's values)."""
    folder = os.path.join(args.out, "round%03d" % round_number)
    data = os.path.join(folder, "data")
    run(args, data, folder, kill_after)
    values, intact = stored(data)
    if not intact:
        return "corrupt", values
    if disagreement(values, marks):
        return "counter without mark", values
    run(args, data, os.path.join(folder, "replay"), None)
    values, intact = stored(data)
    if not intact:
        return "corrupt", values
    if int(values.get("Silver_Gem", "0")) != 1 or int(values.get("Bronz_Gem", "0")) != 1:
        return "paid twice", values
    shutil.rmtree(folder)
    return None, values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=4, help="rounds run at once")
    args = parser.parse_args()
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    try:
        args.gems = gem_positions(args, args.out)
        whole = os.path.join(args.out, "whole")
        total = run(args, os.path.join(whole, "data"), whole, None)
        values, _ = stored(os.path.join(whole, "data"))
        # The gems' marks are their keys on this page: the two a whole run set.
        marks = sorted(k for k, v in values.items() if v == "true" and k.startswith("medal_"))
        if len(marks) != 2 or int(values.get("Silver_Gem", "0")) != 1 or int(values.get("Bronz_Gem", "0")) != 1:
            raise Failure("a whole run did not take both gems: %s" % values)
        problems = {"corrupt": 0, "counter without mark": 0, "paid twice": 0}
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            outcomes = pool.map(lambda n: kill_round(args, n, n % total + 1, marks), range(args.kills))
            for round_number, (fault, values) in enumerate(outcomes):
                if fault:
                    problems[fault] += 1
                    print("round %d, killed after commit %d of %d: %s (%s)" % (
                        round_number, round_number % total + 1, total, fault, values))
        print("%d kills after commits 1..%d of a run: %s" % (args.kills, total,
                                                            ", ".join("%d %s" % (n, k) for k, n in problems.items())))
        if any(problems.values()):
            return 1
    except Failure as failure:
        print("kill test: %s" % failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
