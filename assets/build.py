#!/usr/bin/python3
"""Builds the demo content into the application package and the content server's folder.

    assets/build.py --package OUT_DIR [--server SERVER_DIR --pack TAMBERLY_PACK] [--cache DIR]

Files under assets/package/ are copied as they are; the folders of the downloadable
stories (SERVER_STORIES) go to the content server instead: their files and generated
pictures, skeletons and sounds are gathered into a story tree beside SERVER_DIR, and
tamberly-pack (--pack) turns each story into its archives in SERVER_DIR and lists them
in SERVER_DIR/info.json, whose other members come from assets/server/info.json.
Pictures, sounds and story 1's skeleton files are made by the generators in
assets/art/, assets/sound/ and assets/story1/. Fonts named by the string tables
are copied from the system's Debian font packages (see assets/fonts.py).

Re-runs are cheap: a generated file is made again only when the source of its
generator changed or the file in OUT_DIR no longer matches what was written, and a
copy is written only when its bytes differ. Files that an earlier run wrote and this
one no longer produces are removed. The record of what was written lives in the
cache folder, by default beside OUT_DIR, so the package holds only content.
"""

import sys

# The content sources are watched by the build; compiled modules must not appear there.
sys.dont_write_bytecode = True

import argparse
import hashlib
import importlib
import json
import multiprocessing
import os
import shutil
import subprocess
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fonts  # noqa: E402

STATIC_ROOT = os.path.join(HERE, "package")
PICTURE_MODULES = ["art.logo", "art.progress", "art.sky", "art.widgets", "art.badges", "art.intro", "art.story",
                   "art.quiz", "art.rewards", "art.ranking", "art.menus",
                   "art.gems", "story1.page1", "story1.page2", "story1.page3", "story1.choices",
                   "stage.landscape", "stage.decorations", "stage.launchers", "art.shortcut"]
# Modules every picture generator may draw with: a change to one remakes all pictures.
HELPER_MODULES = ["art.canvas", "art.kit"]
SOUND_MODULES = ["sound.synth", "story1.sounds", "story1.narration", "stage.sounds"]
# Generators of other files: FILES maps a package path to a function returning its bytes
# (story 1's skeleton JSON and atlas text, which must agree with its atlas pages, and the
# narrations' word timings).
FILE_MODULES = ["story1.page1", "story1.page2", "story1.page3", "stage.landscape", "stage.decorations", "stage.map",
                "story1.narration"]
LANGUAGES = ["fa", "ar", "en"]
STATE_VERSION = 1

# The stories the game downloads, and the generators of their files (same kinds as above).
SERVER_STORIES = [2, 3, 4, 5, 6, 7]
SERVER_PICTURE_MODULES = ["story%d.pages" % n for n in SERVER_STORIES]
SERVER_SOUND_MODULES = ["story%d.sounds" % n for n in SERVER_STORIES] + ["story%d.narration" % n for n in SERVER_STORIES]
SERVER_FILE_MODULES = SERVER_PICTURE_MODULES + ["story%d.narration" % n for n in SERVER_STORIES]
SERVER_DESCRIPTOR = os.path.join(HERE, "server", "info.json")


class BuildError(Exception):
    pass


def sha256_of_file(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def module_file(name):
    return os.path.join(HERE, *name.split(".")) + ".py"


def generator_key(kind, module_name, output, helper_files, inputs):
    """Changes whenever anything that shapes the generated file changes."""
    h = hashlib.sha256()
    h.update(("%d\0%s\0%s\0%s\0" % (STATE_VERSION, kind, module_name, output)).encode())
    for path in [module_file(module_name)] + helper_files + list(inputs):
        h.update(path.encode() + b"\0")
        with open(path, "rb") as f:
            h.update(hashlib.sha256(f.read()).digest())
    return h.hexdigest()


def import_generators(names):
    try:
        return [importlib.import_module(n) for n in names]
    except ImportError as e:
        raise BuildError("%s: the generators need the Debian packages python3-pil and python3-numpy" % e)


def static_files(server):
    """The files under assets/package/ of the package (server false) or of the
    downloadable stories (server true)."""
    stories = {"story%d" % n for n in SERVER_STORIES}
    found = []
    for root, dirs, files in os.walk(STATIC_ROOT):
        dirs.sort()
        for name in sorted(files):
            src = os.path.join(root, name)
            output = os.path.relpath(src, STATIC_ROOT).replace(os.sep, "/")
            if (output.split("/")[0] in stories) == server:
                found.append((output, src))
    return found


def font_files():
    """Every font the string tables name, plus the fonts the game opens by fixed names."""
    names = set(fonts.FIXED)
    for lang in LANGUAGES:
        table = os.path.join(STATIC_ROOT, "i18n", lang, "string.json")
        try:
            with open(table, encoding="utf-8") as f:
                setting = json.load(f)["setting"]
        except (OSError, ValueError, KeyError) as e:
            raise BuildError("%s: cannot read its \"setting\" section: %s" % (table, e))
        names.update(v for k, v in setting.items() if not k.endswith("_size"))
    return [(name, fonts.source_of(name)) for name in sorted(names)]


def plan(copies, picture_modules, sound_modules, file_modules):
    """(copies, generated): copies as (output, source file); generated as (output, kind, module, key)."""
    generated = []
    helpers = [module_file(m) for m in HELPER_MODULES] + [os.path.join(HERE, "fonts.py")]
    for module in import_generators(picture_modules):
        for output in module.PICTURES:
            generated.append((output, "picture", module.__name__,
                              generator_key("picture", module.__name__, output, helpers, module.INPUTS)))
    for module in import_generators(sound_modules):
        for output in module.SOUNDS:
            generated.append((output, "sound", module.__name__,
                              generator_key("sound", module.__name__, output, [], module.INPUTS)))
    for module in import_generators(file_modules):
        for output in module.FILES:
            generated.append((output, "file", module.__name__,
                              generator_key("file", module.__name__, output, helpers, module.INPUTS)))
    outputs = [c[0] for c in copies] + [g[0] for g in generated]
    duplicates = sorted({o for o in outputs if outputs.count(o) > 1})
    if duplicates:
        raise BuildError("more than one source makes %s" % ", ".join(duplicates))
    return copies, generated


def make(kind, module_name, output, destination):
    """Runs one generator (in a worker process) and returns the written file's hash."""
    module = importlib.import_module(module_name)
    os.makedirs(os.path.dirname(destination), exist_ok=True)
    temporary = destination + ".part"
    if kind == "picture":
        from art.canvas import save_png
        save_png(module.PICTURES[output](), temporary)
    elif kind == "file":
        with open(temporary, "wb") as f:
            f.write(module.FILES[output]())
    else:
        module.encode_mp3(module.SOUNDS[output](), temporary)
    os.replace(temporary, destination)
    return sha256_of_file(destination)


def copy_if_different(source, destination):
    if os.path.isfile(destination) and os.path.getsize(destination) == os.path.getsize(source):
        with open(source, "rb") as a, open(destination, "rb") as b:
            if a.read() == b.read():
                return False
    os.makedirs(os.path.dirname(destination), exist_ok=True)
    temporary = destination + ".part"
    shutil.copyfile(source, temporary)
    os.replace(temporary, destination)
    return True


def load_state(path):
    try:
        with open(path, encoding="utf-8") as f:
            state = json.load(f)
        if state.get("version") == STATE_VERSION:
            return state
    except (OSError, ValueError):
        pass
    return {"version": STATE_VERSION, "outputs": [], "generated": {}}


def save_state(path, state):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(state, indent=1, sort_keys=True)
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".part", path)


def remove_stale(out_dir, outputs):
    for output in sorted(outputs):
        path = os.path.join(out_dir, output)
        if os.path.isfile(path):
            os.remove(path)
        parent = os.path.dirname(path)
        while parent != out_dir and os.path.isdir(parent) and not os.listdir(parent):
            os.rmdir(parent)
            parent = os.path.dirname(parent)


def build_tree(out_dir, cache_dir, copies, generated):
    state_path = os.path.join(cache_dir, "state.json")
    state = load_state(state_path)
    os.makedirs(out_dir, exist_ok=True)

    copied = sum(copy_if_different(src, os.path.join(out_dir, output)) for output, src in copies)

    previous = state["generated"]
    todo = []
    for output, kind, module, key in generated:
        destination = os.path.join(out_dir, output)
        known = previous.get(output)
        if known and known["key"] == key and os.path.isfile(destination) \
                and sha256_of_file(destination) == known["sha"]:
            continue
        todo.append((output, kind, module, key))
    if any(kind == "sound" for _, kind, _, _ in todo) and not shutil.which("lame"):
        raise BuildError("lame is missing: install the Debian package lame")

    made = {}
    if len(todo) == 1:
        output, kind, module, key = todo[0]
        made[output] = (key, make(kind, module, output, os.path.join(out_dir, output)))
    elif todo:
        workers = min(len(todo), os.cpu_count() or 2)
        with ProcessPoolExecutor(workers, mp_context=multiprocessing.get_context("fork")) as pool:
            jobs = {output: (key, pool.submit(make, kind, module, output, os.path.join(out_dir, output)))
                    for output, kind, module, key in todo}
            made = {output: (key, job.result()) for output, (key, job) in jobs.items()}

    outputs = [c[0] for c in copies] + [g[0] for g in generated]
    remove_stale(out_dir, set(state["outputs"]) - set(outputs))
    new_generated = {}
    for output, _, _, key in generated:
        if output in made:
            new_generated[output] = {"key": made[output][0], "sha": made[output][1]}
        else:
            new_generated[output] = previous[output]
    save_state(state_path, {"version": STATE_VERSION, "outputs": sorted(outputs), "generated": new_generated})
    return len(outputs), copied, len(made)


def build_package(out_dir, cache_dir):
    copies, generated = plan(static_files(False) + font_files(), PICTURE_MODULES, SOUND_MODULES, FILE_MODULES)
    return build_tree(out_dir, cache_dir, copies, generated)


def build_server(server_dir, pack):
    """Gathers each downloadable story's files into a tree beside server_dir and packs
    it into server_dir. Returns the number of stories."""
    cache_dir = os.path.join(os.path.dirname(server_dir), "." + os.path.basename(server_dir) + "-cache")
    stories_dir = os.path.join(cache_dir, "stories")
    copies, generated = plan(static_files(True), SERVER_PICTURE_MODULES, SERVER_SOUND_MODULES, SERVER_FILE_MODULES)
    build_tree(stories_dir, cache_dir, copies, generated)
    os.makedirs(server_dir, exist_ok=True)
    try:
        with open(SERVER_DESCRIPTOR, encoding="utf-8") as f:
            descriptor = json.load(f)
    except (OSError, ValueError) as e:
        raise BuildError("%s: %s" % (SERVER_DESCRIPTOR, e))
    # tamberly-pack adds the "files" table back, story by story.
    descriptor.pop("files", None)
    index = os.path.join(server_dir, "info.json")
    with open(index + ".part", "w", encoding="utf-8") as f:
        json.dump(descriptor, f, indent=2)
    os.replace(index + ".part", index)
    for story in SERVER_STORIES:
        result = subprocess.run([pack, os.path.join(stories_dir, "story%d" % story), server_dir],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if result.returncode != 0:
            raise BuildError("tamberly-pack failed on story %d: %s" % (story, result.stderr.strip()))
    return len(SERVER_STORIES)


def main():
    parser = argparse.ArgumentParser(description="Builds the Tamberly demo content.")
    parser.add_argument("--package", required=True, metavar="OUT_DIR", help="application package folder to write")
    parser.add_argument("--server", metavar="SERVER_DIR", help="content server folder to write")
    parser.add_argument("--pack", metavar="TAMBERLY_PACK", help="the tamberly-pack program (needed with --server)")
    parser.add_argument("--cache", metavar="DIR", help="where to keep the record of earlier runs "
                        "(default: .<OUT_DIR name>-cache beside OUT_DIR)")
    args = parser.parse_args()
    if args.server and not args.pack:
        parser.error("--server needs --pack")

    out_dir = os.path.abspath(args.package)
    cache_dir = os.path.abspath(args.cache) if args.cache else \
        os.path.join(os.path.dirname(out_dir), "." + os.path.basename(out_dir) + "-cache")
    try:
        total, copied, made = build_package(out_dir, cache_dir)
        stories = build_server(os.path.abspath(args.server), os.path.abspath(args.pack)) if args.server else 0
    except (BuildError, fonts.MissingFont) as e:
        print("assets/build.py: error: %s" % e, file=sys.stderr)
        return 1
    print("demo content: %d files in %s (%d copied, %d generated)" % (total, out_dir, copied, made))
    if args.server:
        print("content server: %d stories in %s" % (stories, os.path.abspath(args.server)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
