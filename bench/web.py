#!/usr/bin/python3
"""The browser build's figures, on this machine, beside the native build's:
  - what a first visit downloads (compressed, as sent) before the map's first frame;
  - the time from navigation to the map's first frame in headless Chromium, and from
    the native program's start to the same frame (headless, in real time);
  - the time of a frame on story 1's page 3 as the scripted runner plays it (visited,
    drawn only on a shot) in Chromium and natively, and the main-thread time of a
    drawn frame in the browser's own frame loop.
Run after scripts/web --build:

    bench/web.py [--site build-web/site] [--build build] [--frames 300]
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


def scripted_frame(run, frames):
    """A frame of the scripted runner (visited, not drawn) on page 3: the time of a
    run with the frames less one without them."""
    settle = "wait 3\nquit\n"
    base = min(run(settle) for _ in range(2))
    full = min(run("wait 3\nframes %d\nquit\n" % frames) for _ in range(2))
    return (full - base) / frames * 1000


def browser_script_run(site, site_url, out):
    def run(script):
        name = "bench-%d.txt" % (hash(script) & 0xffff)
        os.makedirs(os.path.join(site, "tests"), exist_ok=True)
        with open(os.path.join(site, "tests", name), "w", encoding="utf-8") as f:
            f.write(script)
        browser = Browser(tempfile.mkdtemp(dir=out))
        started = time.time()
        browser.navigate(site_url + "?story=1&page=3&script=tests/" + name)
        while browser.evaluate("typeof Module === 'undefined' ? null : Module.tamberlyStatus") is None:
            time.sleep(0.01)
        elapsed = time.time() - started
        browser.close()
        return elapsed
    return run


def native_script_run(build, out):
    def run(script):
        started = time.time()
        subprocess.run([os.path.join(build, "bin", "tamberly"), "--headless", "--package",
                        os.path.join(build, "package"), "--data", tempfile.mkdtemp(dir=out) + "/",
                        "--story", "1", "--page", "3", "--script", "-", "--shots", tempfile.mkdtemp(dir=out)],
                       input=script, text=True, stderr=subprocess.DEVNULL, check=True)
        return time.time() - started
    return run


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default="build-web/site")
    parser.add_argument("--build", default="build")
    parser.add_argument("--frames", type=int, default=300)
    args = parser.parse_args()
    out = tempfile.mkdtemp(prefix="tamberly-bench-web-")
    server = Service([os.path.join(args.build, "bin", "tamberly-serve"), os.path.abspath(args.site), "--port", "0",
                      "--inbox", os.path.join(out, "inbox.jsonl")])
    try:
        web_map, first_visit = browser_to_map(server.url, out)
        native_map = native_to_map(args.build, out)
        web_drawn = browser_page_frame(args.site, server.url, out, args.frames)
        web_frame = scripted_frame(browser_script_run(args.site, server.url, out), args.frames)
    finally:
        server.stop()
    native_frame = scripted_frame(native_script_run(args.build, out), args.frames)
    row("first visit", "downloaded before the map", first_visit / 1e6, "MB")
    row("to the map", "browser", web_map, "s")
    row("to the map", "native headless", native_map, "s")
    row("to the map", "browser / native", web_map / native_map, "x")
    row("story 1 page 3", "browser frame, drawn (median)", web_drawn, "ms")
    row("story 1 page 3", "browser frame, scripted", web_frame, "ms")
    row("story 1 page 3", "native frame, scripted", native_frame, "ms")
    row("story 1 page 3", "browser / native, scripted", web_frame / native_frame, "x")


if __name__ == "__main__":
    main()
