#!/usr/bin/python3
"""The browser build's figures, on this machine, beside the native build's:
  - what a first visit downloads (compressed, as sent) before the map's first frame;
  - the time from navigation to the map's first frame in headless Chromium, and from
    the native program's start to the same frame (headless, in real time);
  - the time of a frame on story 1's page 3 as the scripted runner plays it (visited,
    drawn only on a shot), timed the same way in Chromium and natively: one script,
    rounds of N frames between two scene dumps, each dump timed by its file, the
    median round; and the main-thread time of a drawn frame in the browser's own
    frame loop.
Run after scripts/web --build:

    bench/web.py [--site build-web/site] [--build build] [--frames 60000] [--rounds 7]
"""

import sys

# Keep the source folders free of compiled modules.
sys.dont_write_bytecode = True

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "scripts"))

from devtools import Browser  # noqa: E402
from services import Service  # noqa: E402

# What the running scene shows: "StageScene" once the map's layer is there, "StoryScene"
# on a story page, else the scene's class.
SCENE = "(() => { const p = Module._tamberly_scene_tree(); const t = JSON.parse(UTF8ToString(p)); Module._free(p);" \
        " const has = (n, f) => f(n) || n.children.some((c) => has(c, f));" \
        " if (has(t, (n) => n.name === 'stageLayer')) return 'StageScene';" \
        " if (has(t, (n) => n.class === 'StoryScene')) return 'StoryScene'; return t.class; })()"


def row(case, measure, value, unit):
    print("web  %-22s %-34s %12.2f %s" % (case, measure, value, unit))


def scene(browser):
    try:
        return browser.evaluate("typeof Module !== 'undefined' && Module._tamberly_scene_tree && Module.calledRun ? %s : null" % SCENE)
    except RuntimeError:
        return None


def browser_to_map(site_url, out):
    browser = Browser(os.path.join(out, "profile-first"))
    browser.call("Network.enable")
    received = {}
    started = time.time()
    browser.navigate(site_url)
    while scene(browser) != "StageScene":
        time.sleep(0.02)
        if time.time() - started > 120:
            raise SystemExit("web: no map within two minutes")
    elapsed = time.time() - started
    # Every transfer that finished before the map, as sent on the wire.
    for message in browser.events:
        if message.get("method") == "Network.loadingFinished":
            received[message["params"]["requestId"]] = message["params"]["encodedDataLength"]
    browser.close()
    return elapsed, sum(received.values())


def native_to_map(build, out):
    """The headless program, paced to real time by waiting, from its start to the map."""
    data = tempfile.mkdtemp(dir=out)
    shots = tempfile.mkdtemp(dir=out)
    script = "".join("frames 1\ntree t%d\n" % i for i in range(2000))
    started = time.time()
    process = subprocess.Popen([os.path.join(build, "bin", "tamberly"), "--headless", "--package",
                                os.path.join(build, "package"), "--data", data + "/", "--script", "-",
                                "--shots", shots], stdin=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    process.stdin.write(script)
    process.stdin.close()
    for i in range(2000):
        path = os.path.join(shots, "t%d.json" % i)
        while not os.path.exists(path):
            time.sleep(0.001)
        while True:
            try:
                with open(path, encoding="utf-8") as f:
                    if '"name": "stageLayer"' in f.read():
                        elapsed = time.time() - started
                        process.kill()
                        return elapsed
                    break
            except (ValueError, OSError):
                time.sleep(0.001)
    process.kill()
    raise SystemExit("web: the native program showed no map")


def browser_page_frame(site, site_url, out, frames):
    """Main-thread time of a frame in the browser's own frame loop (drawn), median."""
    browser = Browser(os.path.join(out, "profile-page"))
    browser.navigate(site_url + "?story=1&page=3")
    started = time.time()
    while scene(browser) != "StoryScene":
        time.sleep(0.05)
        if time.time() - started > 120:
            raise SystemExit("web: story 1's page 3 did not open")
    time.sleep(3)
    times = browser.evaluate(
        "new Promise((done) => { const t = []; let s = 0;"
        " Module.preMainLoop = () => { s = performance.now(); };"
        " Module.postMainLoop = () => { t.push(performance.now() - s); if (t.length === %d) done(t); }; })" % frames,
        wait=True)
    browser.close()
    times.sort()
    return times[len(times) // 2]


def frame_script(frames, rounds):
    """Story 1's page 3, settled, then rounds of: a tree, the frames, two trees. Each
    dump's file is written when the dump is made, so the frames of a round took the
    time between its first two files less the time of one dump (between the last two)."""
    lines = ["wait 3"]
    for r in range(rounds):
        lines += ["tree a%d" % r, "frames %d" % frames, "tree b%d" % r, "tree c%d" % r]
    return "\n".join(lines + ["quit"]) + "\n"


def frame_times(stamps, frames, rounds):
    """Milliseconds a frame took in each round, from the dumps' times (in ms)."""
    return [((stamps["b%d" % r] - stamps["a%d" % r]) - (stamps["c%d" % r] - stamps["b%d" % r])) / frames
            for r in range(rounds)]


def browser_frames(site, site_url, out, frames, rounds):
    """The frame script played in the browser; the dumps' times are the page's file
    system's (the time of the write, in ms)."""
    name = "bench-frames.txt"
    os.makedirs(os.path.join(site, "tests"), exist_ok=True)
    with open(os.path.join(site, "tests", name), "w", encoding="utf-8") as f:
        f.write(frame_script(frames, rounds))
    browser = Browser(tempfile.mkdtemp(dir=out))
    browser.navigate(site_url + "?story=1&page=3&script=tests/" + name)
    started = time.time()
    while browser.evaluate("typeof Module === 'undefined' ? null : Module.tamberlyStatus") is None:
        time.sleep(0.05)
        if time.time() - started > 300:
            raise SystemExit("web: the frame script did not end in the browser")
    program = browser.evaluate("Module.tamberlyProgram")
    stamps = browser.evaluate(
        "Object.fromEntries(FS.readdir('/shots').filter((n) => n.endsWith('.json'))"
        ".map((n) => [n.slice(0, -5), FS.stat('/shots/' + n).mtime.getTime()]))")
    browser.close()
    return frame_times(stamps, frames, rounds), program


def native_frames(build, out, frames, rounds):
    """The same script played by the native headless program; the dumps' times are
    the files' modification times (the kernel's clock when they were written)."""
    shots = tempfile.mkdtemp(dir=out)
    subprocess.run([os.path.join(build, "bin", "tamberly"), "--headless", "--package",
                    os.path.join(build, "package"), "--data", tempfile.mkdtemp(dir=out) + "/",
                    "--story", "1", "--page", "3", "--script", "-", "--shots", shots],
                   input=frame_script(frames, rounds), text=True, stderr=subprocess.DEVNULL, check=True)
    stamps = {n[:-5]: os.stat(os.path.join(shots, n)).st_mtime_ns / 1e6 for n in os.listdir(shots) if n.endswith(".json")}
    return frame_times(stamps, frames, rounds)


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default="build-web/site")
    parser.add_argument("--build", default="build")
    parser.add_argument("--frames", type=int, default=60000)
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    out = tempfile.mkdtemp(prefix="tamberly-bench-web-")
    server = Service([os.path.join(args.build, "bin", "tamberly-serve"), os.path.abspath(args.site), "--port", "0",
                      "--inbox", os.path.join(out, "inbox.jsonl")])
    try:
        web_map, first_visit = browser_to_map(server.url, out)
        native_map = native_to_map(args.build, out)
        web_drawn = browser_page_frame(args.site, server.url, out, 300)
        web_frames, program = browser_frames(args.site, server.url, out, args.frames, args.rounds)
    finally:
        server.stop()
    native = native_frames(args.build, out, args.frames, args.rounds)
    row("first visit", "downloaded before the map", first_visit / 1e6, "MB")
    row("to the map", "browser", web_map, "s")
    row("to the map", "native headless", native_map, "s")
    row("to the map", "browser / native", web_map / native_map, "x")
    row("story 1 page 3", "browser frame, drawn (median)", web_drawn, "ms")
    row("story 1 page 3", "browser frame, scripted (median)", median(web_frames) * 1000, "us")
    row("story 1 page 3", "native frame, scripted (median)", median(native) * 1000, "us")
    row("story 1 page 3", "browser / native, scripted", median(web_frames) / median(native), "x")
    print("web  the browser ran %s; rounds of %d frames, us a frame: browser %s, native %s" % (
        program, args.frames, " ".join("%.1f" % (t * 1000) for t in web_frames), " ".join("%.1f" % (t * 1000) for t in native)))


if __name__ == "__main__":
    main()
