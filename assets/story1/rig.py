"""Spine characters built in code: pictures cut into parts, bones, slots, attachments,
skins and animations, written as skeleton JSON (4.1, or 4.2 for a rig with physics
constraints), atlas text and one atlas page.

Everything is authored in page coordinates: design pixels of the 1280 × 720 page,
y up from the bottom edge, as the page shows them when it is not panned. The page
places every skeleton's root at (ORIGIN_X, 0), so the writer subtracts that from x.
Bones keep rotation 0 and scale 1 in the setup pose, which makes a bone's local
position the difference of two page points and a weighted vertex's position the
difference between the vertex and its bone.

A part is drawn once, on its own canvas covering its box, through a Pen that speaks
page coordinates; parts with scale > 1 are drawn smaller and stretched by their
attachment (skies and other soft, large shapes).
"""

import base64
import hashlib
import json
import math
import os

from PIL import Image, ImageDraw

from art.canvas import Canvas, ScaledDraw, linear_gradient, radial_gradient

ORIGIN_X = 559
SPINE_VERSION = "4.1.24"
PAGE_LIMIT = 2048
PADDING = 2


# ----------------------------------------------------------------------------- drawing

class Pen:
    """Draws on a part's canvas with page coordinates (y up)."""

    def __init__(self, canvas, box, scale):
        self.canvas = canvas
        self.box = box
        self.scale = scale

    @property
    def size(self):
        return self.canvas.size

    def pt(self, x, y):
        x0, _, _, y1 = self.box
        return (x - x0) / self.scale, (y1 - y) / self.scale

    def length(self, v):
        return v / self.scale

    def mask(self, *shapes):
        """The union of shapes, each a function taking a PageDraw."""
        m = self.canvas.mask()
        d = PageDraw(self, ScaledDraw(ImageDraw.Draw(m)))
        for shape in shapes:
            shape(d)
        return m

    def paint(self, fill, mask, opacity=1.0):
        self.canvas.paint(fill, mask, opacity)

    def vertical(self, stops, y_top, y_bottom):
        """A top-to-bottom gradient image between two page heights."""
        _, t = self.pt(0, y_top)
        _, b = self.pt(0, y_bottom)
        return linear_gradient(self.size, stops, box=(0, t, 0, b))

    def horizontal(self, stops, x_left, x_right):
        lx, _ = self.pt(x_left, 0)
        rx, _ = self.pt(x_right, 0)
        return linear_gradient(self.size, stops, vertical=False, box=(lx, 0, rx, 0))

    def radial(self, stops, x, y, r):
        return radial_gradient(self.size, self.pt(x, y), self.length(r), stops)

    def shadow(self, mask, dx, dy, blur, color, opacity):
        self.canvas.shadow(mask, dx / self.scale, -dy / self.scale, blur / self.scale, color, opacity)


class PageDraw:
    """Shape calls in page coordinates, filling a mask."""

    def __init__(self, pen, draw):
        self.pen = pen
        self.draw = draw

    def _p(self, x, y):
        return self.pen.pt(x, y)

    def circle(self, x, y, r):
        px, py = self._p(x, y)
        self.draw.circle(px, py, self.pen.length(r))

    def ellipse(self, x, y, rx, ry):
        px, py = self._p(x, y)
        rx, ry = self.pen.length(rx), self.pen.length(ry)
        self.draw.ellipse((px - rx, py - ry, px + rx, py + ry))

    def rect(self, x0, y0, x1, y1, radius=0):
        ax, ay = self._p(x0, y1)
        bx, by = self._p(x1, y0)
        if radius:
            self.draw.rounded((ax, ay, bx, by), self.pen.length(radius))
        else:
            self.draw.rect((ax, ay, bx, by))

    def polygon(self, points):
        self.draw.polygon([self._p(x, y) for x, y in points])

    def smooth(self, points, closed=True, steps=10):
        self.polygon(smooth(points, closed, steps))

    def line(self, points, width):
        self.draw.line([self._p(x, y) for x, y in points], self.pen.length(width))

    def curve(self, points, width, steps=10):
        self.line(smooth(points, False, steps), width)


def smooth(points, closed=True, steps=10):
    """A Catmull-Rom curve through points, as a polyline."""
    n = len(points)
    out = []
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    if not closed:
        out.append(points[-1])
    return out


class Part:
    """A picture of the character covering box = (x0, y0, x1, y1) on the page."""

    def __init__(self, name, box, draw, scale=1.0):
        self.name = name
        self.box = box
        self.draw = draw
        self.scale = scale
        x0, y0, x1, y1 = box
        self.width = int(math.ceil((x1 - x0) / scale))
        self.height = int(math.ceil((y1 - y0) / scale))

    @property
    def extent(self):
        """The page rectangle the picture covers: the box, grown to whole pixels up and
        to the right."""
        x0, y0, _, _ = self.box
        return x0, y0, x0 + self.width * self.scale, y0 + self.height * self.scale

    @property
    def centre(self):
        x0, y0, x1, y1 = self.extent
        return (x0 + x1) / 2, (y0 + y1) / 2

    def image(self):
        c = Canvas(self.width, self.height)
        self.draw(Pen(c, self.extent, self.scale))
        return c.finish()


# ----------------------------------------------------------------------------- skeleton

def number(v):
    v = round(float(v), 3)
    if v == int(v):
        return int(v)
    return v


class Rig:
    def __init__(self, name, version=SPINE_VERSION):
        self.name = name
        self.version = version
        self.bones = []
        self.world = {}
        # Each bone's world rotation in degrees (0 unless a bone was turned).
        self.turn = {}
        self.slots = []
        self.attachments = {}
        # Named skins: name -> {"bones": [...], "attachments": {slot: {name: entry}}}.
        self.skins = {}
        self.physics = []
        self.parts = {}
        self.animations = {}
        self.bone("root", None, (ORIGIN_X, 0))

    # -- structure

    def bone(self, name, parent, at, length=0, rotation=0, skin=None):
        """A bone at page point at; rotation turns it (and its children's axes), so its
        children are placed along it. skin: the skin that brings it (none: always there)."""
        assert name not in self.world, name
        entry = {"name": name}
        self.turn[name] = (self.turn[parent] if parent is not None else 0) + rotation
        if parent is not None:
            px, py = self.world[parent]
            entry["parent"] = parent
            if length:
                entry["length"] = number(length)
            if rotation:
                entry["rotation"] = number(rotation)
            if skin:
                entry["skin"] = True
                self.skin(skin)["bones"].append(name)
            lx, ly = self.local(parent, at[0], at[1])
            if number(lx):
                entry["x"] = number(lx)
            if number(ly):
                entry["y"] = number(ly)
        self.bones.append(entry)
        self.world[name] = (float(at[0]), float(at[1]))
        return name

    def slot(self, name, bone, attachment=None, color=None, blend=None, dark=None):
        """dark: "RRGGBB", the colour the slot tints its pictures' black to."""
        entry = {"name": name, "bone": bone}
        if attachment:
            entry["attachment"] = attachment
        if color:
            entry["color"] = color
        if dark:
            entry["dark"] = dark
        if blend:
            entry["blend"] = blend
        self.slots.append(entry)
        self.attachments[name] = {}
        return name

    def skin(self, name):
        return self.skins.setdefault(name, {"bones": [], "attachments": {}})

    def skin_region(self, skin, slot, part, name):
        """A region of the named skin, filed under the attachment name the slot shows."""
        self.add_part(part)
        bone = self.slot_bone(slot)
        cx, cy = part.centre
        lx, ly = self.local(bone, cx, cy)
        entry = {"x": number(lx), "y": number(ly), "width": part.width, "height": part.height}
        if self.turn[bone]:
            entry["rotation"] = number(-self.turn[bone])
        if name != part.name:
            entry["path"] = part.name
        self.skin(skin)["attachments"].setdefault(slot, {})[name] = entry
        if not self.slot_entry(slot).get("attachment"):
            self.slot_entry(slot)["attachment"] = name
        return name

    def physics_constraint(self, name, bone, **settings):
        """A 4.2 physics constraint on bone: settings are the export's own keys
        (rotate, x, inertia, strength, damping, mass, wind, gravity, limit, mix...)."""
        self.physics.append({"name": name, "order": len(self.physics), "bone": bone,
                             **{k: number(v) for k, v in settings.items()}})
        self.version = "4.2.11"

    def add_part(self, part):
        known = self.parts.get(part.name)
        assert known is None or known is part, part.name
        self.parts[part.name] = part

    def region(self, slot, part, name=None, visible=True):
        """A region attachment showing part where it was drawn."""
        self.add_part(part)
        name = name or part.name
        bone = self.slot_bone(slot)
        cx, cy = part.centre
        lx, ly = self.local(bone, cx, cy)
        entry = {"x": number(lx), "y": number(ly)}
        if self.turn[bone]:
            entry["rotation"] = number(-self.turn[bone])
        if part.scale != 1:
            entry["scaleX"] = number(part.scale)
            entry["scaleY"] = number(part.scale)
        entry["width"] = part.width
        entry["height"] = part.height
        if name != part.name:
            entry["path"] = part.name
        self.attachments[slot][name] = entry
        if visible and not self.slot_entry(slot).get("attachment"):
            self.slot_entry(slot)["attachment"] = name
        return name

    def part_slot(self, name, bone, part, color=None, blend=None):
        """A slot of the same name showing one part."""
        self.slot(name, bone, color=color, blend=blend)
        self.region(name, part)
        return name

    def mesh(self, slot, part, columns, rows, weights=None, name=None):
        """A grid mesh over part. weights(x, y) gives [(bone, weight), ...] for a
        vertex at page point (x, y); without it the vertices follow the slot's bone."""
        self.add_part(part)
        name = name or part.name
        bone = self.slot_bone(slot)
        x0, y0, x1, top = part.extent
        w, h = x1 - x0, top - y0
        uvs, vertices, index = [], [], {}
        for r in range(rows + 1):
            for c in range(columns + 1):
                u, v = c / columns, r / rows
                x, y = x0 + u * w, top - v * h
                index[(r, c)] = len(uvs) // 2
                uvs += [number(u), number(v)]
                if weights is None:
                    vertices += [number(v) for v in self.local(bone, x, y)]
                else:
                    assert all(not self.turn[b] for b, _ in weights(x, y)), "weights on unturned bones"
                    influences = [(b, wt) for b, wt in weights(x, y) if wt > 0]
                    total = sum(wt for _, wt in influences)
                    vertices.append(len(influences))
                    for b, wt in influences:
                        bx, by = self.world[b]
                        vertices += [self.bone_index(b), number(x - bx), number(y - by), number(wt / total)]
        triangles = []
        for r in range(rows):
            for c in range(columns):
                a, b = index[(r, c)], index[(r, c + 1)]
                d, e = index[(r + 1, c)], index[(r + 1, c + 1)]
                triangles += [a, d, b, b, d, e]
        hull = []
        for c in range(columns + 1):
            hull.append(index[(0, c)])
        for r in range(1, rows + 1):
            hull.append(index[(r, columns)])
        for c in range(columns - 1, -1, -1):
            hull.append(index[(rows, c)])
        for r in range(rows - 1, 0, -1):
            hull.append(index[(r, 0)])
        entry = {"type": "mesh", "uvs": uvs, "triangles": triangles, "vertices": vertices,
                 "hull": len(hull), "width": part.width, "height": part.height}
        if name != part.name:
            entry["path"] = part.name
        self.attachments[slot][name] = entry
        if not self.slot_entry(slot).get("attachment"):
            self.slot_entry(slot)["attachment"] = name
        return name

    def local(self, bone, x, y):
        """A page point in the bone's own frame."""
        bx, by = self.world[bone]
        a = math.radians(-self.turn[bone])
        dx, dy = x - bx, y - by
        return dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)

    def slot_entry(self, slot):
        return next(s for s in self.slots if s["name"] == slot)

    def slot_bone(self, slot):
        return self.slot_entry(slot)["bone"]

    def bone_index(self, bone):
        return next(i for i, b in enumerate(self.bones) if b["name"] == bone)

    def animation(self, name):
        assert name not in self.animations, name
        a = Animation(self)
        self.animations[name] = a
        return a

    # -- output

    def setup_bounds(self):
        xs, ys = [], []
        for slot in self.slots:
            name = slot.get("attachment")
            # What only a named skin shows has no part in the setup box.
            if not name or name not in self.attachments[slot["name"]]:
                continue
            att = self.attachments[slot["name"]][name]
            bx, by = self.world[slot["bone"]]
            if att.get("type") == "mesh":
                v = att["vertices"]
                if len(v) == len(att["uvs"]):
                    a = math.radians(self.turn[slot["bone"]])
                    for i in range(0, len(v), 2):
                        xs.append(bx + v[i] * math.cos(a) - v[i + 1] * math.sin(a))
                        ys.append(by + v[i] * math.sin(a) + v[i + 1] * math.cos(a))
                else:
                    i = 0
                    while i < len(v):
                        count = v[i]
                        i += 1
                        x = y = 0.0
                        for _ in range(count):
                            b, vx, vy, wt = v[i:i + 4]
                            wx, wy = self.world[self.bones[b]["name"]]
                            x += (wx + vx) * wt
                            y += (wy + vy) * wt
                            i += 4
                        xs.append(x)
                        ys.append(y)
            else:
                hw = att["width"] / 2 * att.get("scaleX", 1)
                hh = att["height"] / 2 * att.get("scaleY", 1)
                # The attachment's centre back on the page (a turned bone turns its frame).
                a = math.radians(self.turn[slot["bone"]])
                cx = bx + att["x"] * math.cos(a) - att["y"] * math.sin(a)
                cy = by + att["x"] * math.sin(a) + att["y"] * math.cos(a)
                xs += [cx - hw, cx + hw]
                ys += [cy - hh, cy + hh]
        return min(xs) - ORIGIN_X, min(ys), max(xs) - min(xs), max(ys) - min(ys)

    def layout(self):
        """Shelf-packs the parts into the smallest page that holds them: {name: (x, y)}, size."""
        parts = sorted(self.parts.values(), key=lambda p: (-p.height, -p.width, p.name))
        best = None
        for width in (128, 256, 512, 1024, 2048):
            if any(p.width + 2 * PADDING > width for p in parts):
                continue
            x = y = PADDING
            shelf = 0
            places = {}
            for p in parts:
                if x + p.width + PADDING > width:
                    x = PADDING
                    y += shelf + PADDING
                    shelf = 0
                places[p.name] = (x, y)
                x += p.width + PADDING
                shelf = max(shelf, p.height)
            used = y + shelf + PADDING
            height = 128
            while height < used:
                height *= 2
            if height > PAGE_LIMIT:
                continue
            if best is None or width * height < best[1][0] * best[1][1]:
                best = (places, (width, height))
        assert best, "%s: the parts do not fit one %d-pixel page" % (self.name, PAGE_LIMIT)
        return best

    def skeleton(self):
        x, y, w, h = self.setup_bounds()
        skins = [{"name": "default", "attachments": {s: a for s, a in self.attachments.items() if a}}]
        for name, skin in self.skins.items():
            entry = {"name": name}
            if skin["bones"]:
                entry["bones"] = skin["bones"]
            entry["attachments"] = skin["attachments"]
            skins.append(entry)
        animations = {name: a.json() for name, a in self.animations.items()}
        body = {"bones": self.bones, "slots": self.slots}
        if self.physics:
            body["physics"] = self.physics
        body.update({"skins": skins, "animations": animations})
        digest = hashlib.sha1(json.dumps(body, sort_keys=True).encode()).digest()
        head = {"hash": base64.b64encode(digest)[:11].decode(), "spine": self.version,
                "x": number(x), "y": number(y), "width": number(w), "height": number(h), "images": "./images/",
                "audio": ""}
        return {"skeleton": head, **body}

    def json_bytes(self):
        return (json.dumps(self.skeleton(), indent=1, ensure_ascii=False) + "\n").encode("utf-8")

    def atlas_bytes(self):
        places, (w, h) = self.layout()
        lines = ["%s.png" % self.name, "size: %d,%d" % (w, h), "filter: Linear,Linear", "pma: false"]
        for name in sorted(places):
            x, y = places[name]
            p = self.parts[name]
            lines += [name, "bounds: %d,%d,%d,%d" % (x, y, p.width, p.height)]
        return ("\n".join(lines) + "\n").encode("utf-8")

    def page_image(self):
        places, size = self.layout()
        page = Image.new("RGBA", size, (0, 0, 0, 0))
        for name in sorted(places):
            page.paste(self.parts[name].image(), places[name])
        return page


# ----------------------------------------------------------------------------- animation

class Animation:
    """Timelines of one animation. Keys are (time, values...) or (time, values..., curve),
    the curve leading to the next key: "ease" (the default, smooth at both ends),
    "linear", "stepped", "out" (leaves quickly, arrives slowly) or "in" (the reverse)."""

    def __init__(self, rig):
        self.rig = rig
        self.bones = {}
        self.slots = {}
        self.deforms = {}

    CURVES = {"ease": (0.42, 0.42), "out": (0.1, 0.5), "in": (0.5, 0.1)}

    def _keys(self, keys, fields, defaults):
        split = []
        for key in keys:
            key = list(key)
            curve = key.pop() if len(key) == len(fields) + 2 else "ease"
            assert len(key) == len(fields) + 1 and curve in ("linear", "stepped") + tuple(self.CURVES), key
            split.append((key[0], key[1:], curve))
        out = []
        for i, (t, values, curve) in enumerate(split):
            entry = {"time": number(t)} if t else {}
            for f, v, d in zip(fields, values, defaults):
                if v != d or d is None:
                    entry[f] = v if isinstance(v, str) else number(v)
            if i + 1 < len(split) and curve != "linear":
                if curve == "stepped":
                    entry["curve"] = "stepped"
                else:
                    t1, next_values, _ = split[i + 1]
                    a, b = self.CURVES[curve]
                    handles = []
                    for v0, v1 in zip(values, next_values):
                        for c0, c1 in zip(self._scalar(v0), self._scalar(v1)):
                            handles += [number(t + (t1 - t) * a), number(c0), number(t1 - (t1 - t) * b), number(c1)]
                    entry["curve"] = handles
            out.append(entry)
        return out

    @staticmethod
    def _scalar(v):
        if isinstance(v, str):
            return [int(v[i:i + 2], 16) / 255.0 for i in range(0, len(v), 2)]
        return [v]

    def rotate(self, bone, keys):
        self.bones.setdefault(bone, {})["rotate"] = self._keys(keys, ["value"], [None])
        return self

    def translate(self, bone, keys):
        self.bones.setdefault(bone, {})["translate"] = self._keys(keys, ["x", "y"], [0, 0])
        return self

    def scale(self, bone, keys):
        self.bones.setdefault(bone, {})["scale"] = self._keys(keys, ["x", "y"], [1, 1])
        return self

    def rgba(self, slot, keys):
        self.slots.setdefault(slot, {})["rgba"] = self._keys(keys, ["color"], [None])
        return self

    def rgba2(self, slot, keys):
        """Two-colour tint: keys are (time, "RRGGBBAA" light, "RRGGBB" dark[, curve])."""
        self.slots.setdefault(slot, {})["rgba2"] = self._keys(keys, ["light", "dark"], [None, None])
        return self

    def deform(self, slot, attachment, vertices, keys):
        """Moves the listed vertices of an unweighted mesh of the default skin: keys are
        (time, dx, dy[, curve]) in page pixels, turned into the slot's bone's frame."""
        a = math.radians(-self.rig.turn[self.rig.slot_bone(slot)])
        first, last = min(vertices), max(vertices)
        out = []
        for i, key in enumerate(keys):
            t, dx, dy = key[:3]
            curve = key[3] if len(key) > 3 else "linear"
            lx, ly = dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)
            offsets = []
            for v in range(first, last + 1):
                offsets += [number(lx), number(ly)] if v in vertices else [0, 0]
            entry = ({"time": number(t)} if t else {}) | {"offset": first * 2, "vertices": offsets}
            if curve == "stepped" and i + 1 < len(keys):
                entry["curve"] = "stepped"
            out.append(entry)
        self.deforms.setdefault(slot, {})[attachment] = {"deform": out}
        return self

    def attachment(self, slot, keys):
        self.slots.setdefault(slot, {})["attachment"] = [
            ({"time": number(t)} if t else {}) | {"name": n} for t, n in keys]
        return self

    def json(self):
        out = {}
        if self.slots:
            out["slots"] = self.slots
        if self.bones:
            out["bones"] = self.bones
        if self.deforms:
            out["attachments"] = {"default": self.deforms}
        return out

    def duration(self):
        times = [0.0]
        for group in list(self.bones.values()) + list(self.slots.values()):
            for keys in group.values():
                times += [k.get("time", 0) for k in keys]
        for attachments in self.deforms.values():
            for timelines in attachments.values():
                times += [k.get("time", 0) for k in timelines["deform"]]
        return max(times)


# ----------------------------------------------------------------------------- outputs

def page_outputs(story, page, builders):
    """The generator tables of one page's characters: (PICTURES, FILES), keyed by
    package path, for the atlas page, the skeleton JSON and the atlas text."""
    return folder_outputs("story%d/%d/resources-large/" % (story, page), builders)


def folder_outputs(folder, builders):
    """The same tables for skeletons kept in any package folder."""
    pictures, files = {}, {}
    for build in builders:
        name = build().name
        pictures[folder + name + ".png"] = lambda build=build: build().page_image()
        files[folder + name + ".json"] = lambda build=build: build().json_bytes()
        files[folder + name + ".atlas"] = lambda build=build: build().atlas_bytes()
    return pictures, files


def sources(*names):
    """Paths of the story generators' shared modules, for a generator's INPUTS."""
    here = os.path.dirname(os.path.abspath(__file__))
    return [os.path.join(here, n + ".py") for n in names]
