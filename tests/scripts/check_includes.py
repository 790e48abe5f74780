#!/usr/bin/env python3
"""Fails when a file includes across a boundary the layers keep, or when a game
screen changes the engine's search paths.

The engine's network and platform folders sit below the scene layer; the game's
content, story and rewards folders below the stage. The search paths are set once, by
the application's start-up; a screen finds its files where the story catalogue opens
them. Prints each include that crosses a boundary, as "file:line: include", and each
call that changes the search paths, as "file:line: call", and exits 1; exits 0 when
there is none.
"""
import argparse
import pathlib
import re
import sys

# Folder of the including file -> folders it may not include from (as spelled in
# includes: the engine's by their full name, the game's relative to game/).
RULES = {
    "engine/network": ["engine/scene/"],
    "engine/platform": ["engine/scene/"],
    "game/content": ["stage/", "game/stage/"],
    "game/story": ["stage/", "game/stage/"],
    "game/rewards": ["stage/", "game/stage/"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')

# Calls that change the search paths, and the one game file that may make them.
SEARCH_PATH_CALL = re.compile(r'\b(setSearchPaths|addSearchPath)\s*\(')
SEARCH_PATHS_SET_BY = "game/app/StoryApp.cpp"
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def crossings(root):
    for folder, forbidden in RULES.items():
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and any(match.group(1).startswith(prefix) for prefix in forbidden):
                    yield f"{path.relative_to(root)}:{number}: {match.group(1)}"


def search_path_changes(root):
    base = root / "game"
    if not base.is_dir():
        return
    for path in sorted(base.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        name = path.relative_to(root).as_posix()
        if name == SEARCH_PATHS_SET_BY:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = SEARCH_PATH_CALL.search(line.split("//")[0])
            if match:
                yield f"{name}:{number}: {match.group(1)}"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", type=pathlib.Path, help="the repository's root")
    arguments = parser.parse_args()
    found = list(crossings(arguments.root))
    changes = list(search_path_changes(arguments.root))
    for line in found + changes:
        print(line)
    sys.stdout.flush()
    if found:
        print(f"{len(found)} include(s) cross a layer boundary", file=sys.stderr)
    if changes:
        print(f"{len(changes)} call(s) outside start-up change the search paths", file=sys.stderr)
    return 1 if found or changes else 0


if __name__ == "__main__":
    sys.exit(main())
