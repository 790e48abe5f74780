#!/usr/bin/python3
"""Fills a fuzz target's corpus with seeds from the demo content.

    seeds.py TARGET CORPUS PACKAGE SERVER

Seeds come from the application package's files and from inside the content server's
archives (every story's pages, skeletons, atlases and texts), each named after its
place so that files of one name (every page is "story.tmx") are all kept. The picture
target also gets small pictures of every PNG colour type and bit depth, interlaced and
not, and JPEGs in baseline, progressive and grey, so that each decoder path starts
covered.
"""
import io
import os
import struct
import sys
import zipfile
import zlib

from PIL import Image

PATTERNS = {
    "map": lambda name: name.endswith((".tmx", ".tsx", ".tx")),
    "page": lambda name: name.endswith(".tmx"),
    "skeleton": lambda name: name.endswith(".json") and "resources-large" in name,
    "atlas": lambda name: name.endswith(".atlas"),
    "strings": lambda name: os.path.basename(name) in ("string.json", "Strings.json", "stage.json"),
    "picture": lambda name: name.endswith((".png", ".jpg", ".jpeg")),
    "archive": lambda name: name.endswith(".zip"),
}
# Larger seeds slow every execution without reaching more code.
MAX_SEED_BYTES = {"picture": 200 * 1024, "archive": 2 * 1024 * 1024}


def seed_name(place):
    return place.replace(os.sep, "_").replace("/", "_").lstrip("_")


def content_seeds(target, package, server):
    wanted = PATTERNS[target]
    for root in (package, server):
        for folder, _, files in os.walk(root):
            for file in files:
                path = os.path.join(folder, file)
                place = os.path.relpath(path, os.path.dirname(root))
                if wanted(place):
                    with open(path, "rb") as f:
                        yield place, f.read()
                if file.endswith(".zip") and target != "archive":
                    with zipfile.ZipFile(path) as archive:
                        for entry in archive.namelist():
                            inner = place + "/" + entry
                            # Resource archives hold skeletons under their own names.
                            if wanted(inner):
                                yield inner, archive.read(entry)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


# Adam7: (first column, first row, column step, row step) of each pass.
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def png(width, height, colour_type, depth, interlaced):
    """A PNG whose samples follow a gradient, written here so that every colour type,
    bit depth and interlacing the format allows can be made."""
    channels = CHANNELS[colour_type]
    top = (1 << depth) - 1

    def sample(x, y, c):
        return (x * 7 + y * 13 + c * 5) % (top + 1)

    def row_bytes(xs, y):
        bits = []
        for x in xs:
            for c in range(channels):
                bits.append(sample(x, y, c))
        if depth == 16:
            return b"".join(struct.pack(">H", v) for v in bits)
        if depth == 8:
            return bytes(bits)
        out, acc, used = bytearray(), 0, 0
        for v in bits:
            acc = (acc << depth) | v
            used += depth
            if used == 8:
                out.append(acc)
                acc, used = 0, 0
        if used:
            out.append(acc << (8 - used))
        return bytes(out)

    raw = bytearray()
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, width, dx))
        if not xs:
            continue
        for y in range(y0, height, dy):
            raw += b"\x00" + row_bytes(xs, y)
    chunks = [png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 1 if interlaced else 0))]
    if colour_type == 3:
        entries = 1 << depth
        chunks.append(png_chunk(b"PLTE", bytes((i * 37) % 256 for i in range(entries * 3))))
        chunks.append(png_chunk(b"tRNS", bytes((i * 53) % 256 for i in range(entries))))
    elif colour_type in (0, 2):
        # A transparent colour, as the format lets grey and true-colour pictures have.
        chunks.append(png_chunk(b"tRNS", struct.pack(">H", 1) * (1 if colour_type == 0 else 3)))
    chunks.append(png_chunk(b"IDAT", zlib.compress(bytes(raw))))
    chunks.append(png_chunk(b"IEND", b""))
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


# The bit depths each colour type allows.
DEPTHS = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}


def picture_seeds():
    for colour_type, depths in DEPTHS.items():
        for depth in depths:
            for interlaced in (False, True):
                name = "png_type%d_depth%d%s.png" % (colour_type, depth, "_interlaced" if interlaced else "")
                yield name, png(13, 9, colour_type, depth, interlaced)
    gradient = Image.linear_gradient("L").resize((24, 16))
    for name, picture, options in [
        ("jpeg_baseline.jpg", Image.merge("RGB", (gradient, gradient.rotate(90), gradient)), {}),
        ("jpeg_progressive.jpg", Image.merge("RGB", (gradient, gradient, gradient.rotate(180))), {"progressive": True}),
        ("jpeg_grey.jpg", gradient, {}),
        ("jpeg_cmyk.jpg", Image.merge("CMYK", (gradient,) * 4), {}),
    ]:
        out = io.BytesIO()
        picture.save(out, "JPEG", quality=80, **options)
        yield name, out.getvalue()


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in PATTERNS:
        sys.exit("usage: seeds.py TARGET CORPUS PACKAGE SERVER (TARGET: %s)" % " ".join(PATTERNS))
    target, corpus, package, server = sys.argv[1:]
    os.makedirs(corpus, exist_ok=True)
    limit = MAX_SEED_BYTES.get(target)
    seeds = list(content_seeds(target, package, server))
    if target == "picture":
        seeds += list(picture_seeds())
    kept = 0
    for place, data in seeds:
        if limit and len(data) > limit:
            continue
        path = os.path.join(corpus, seed_name(place))
        if not os.path.exists(path):
            with open(path, "wb") as f:
                f.write(data)
        kept += 1
    print("seeds.py: %d seeds for %s" % (kept, target))


if __name__ == "__main__":
    main()
