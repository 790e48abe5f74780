#!/usr/bin/env python3
"""Fails when a file includes across a boundary the layers keep.

The engine's network and platform folders sit below the scene layer; the game's
content, story and rewards folders below the stage. Prints each include that crosses
one, as "file:line: include", and exits 1; exits 0 when there is none.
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


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", type=pathlib.Path, help="the repository's root")
    arguments = parser.parse_args()
    found = list(crossings(arguments.root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) cross a layer boundary", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
