"""The stage map's animated decorations, as Spine skeletons:

clouds (ratio 0.1): drifting clouds, one of them dozing.
birds (0.3): a little flock crossing the sky, flapping.
windmill (0.5): turns slowly on the hills; a touch ("Touch") spins it fast, with
  the "windmill" sound.
madar2 (1.0): a mother duck and her ducklings on the pond; scroll-driven, they
  paddle round the pond ("scrool") when the pond comes into view.
frog (1.0): breathes on its lily pad; a touch makes it leap ("Touch"), croaking.
sheep (1.0): walks to and fro along the meadow; drawn with its feet at the
  skeleton's origin, since a walking decoration is placed by its own x and y.
"""

import math

from stage import layout
from story1 import cast, look
from story1.cast import blink
from story1.rig import ORIGIN_X, Part, Rig, folder_outputs, sources

WOOL = ((255, 255, 255), (226, 228, 240))
DUCK = ((255, 236, 120), (246, 196, 60))
MOTHER = ((255, 255, 255), (224, 228, 240))
BEAK = ((255, 170, 70), (236, 120, 40))
FROG = ((150, 226, 100), (80, 176, 70))
MILL = ((255, 236, 200), (236, 200, 150))
SAIL = ((255, 252, 244), (232, 220, 200))


def part(name, box, draw):
    return Part(name, box, draw)


# ----------------------------------------------------------------------------- sky

CLOUDS = [(-120, 640, 170, 76, None), (420, 610, 140, 62, None), (760, 660, 210, 92, "closed"),
          (1380, 640, 170, 76, None)]


def clouds():
    r = Rig("clouds")
    a = r.animation("default")
    for i, (x, y, w, h, mood) in enumerate(CLOUDS):
        bone = r.bone("cloud%d" % i, "root", (x, y))
        r.part_slot(bone, bone, part(bone, (x - w * 0.62, y - h * 0.6, x + w * 0.62, y + h * 0.55),
                                     lambda pen, x=x, y=y, w=w, h=h, mood=mood: cast.cloud(pen, x, y, w, h, mood=mood)))
        drift = 26 + 8 * i
        a.translate(bone, [(0, 0, 0), (10, drift * (1 if i % 2 else -1), 4), (20, 0, 0)])
    return r


BIRD_AT = [(900, 560, 1.0), (960, 590, 0.8), (1010, 548, 0.85)]


def bird_parts(r, i, x, y, s):
    body = r.bone("bird%d" % i, "flock", (x, y))
    wing = r.bone("wing%d" % i, body, (x - 2 * s, y + 4 * s))

    def draw_body(pen):
        m = pen.mask(lambda d: d.ellipse(x, y, 16 * s, 11 * s), lambda d: d.circle(x + 13 * s, y + 6 * s, 8 * s),
                     lambda d: d.smooth([(x - 14 * s, y + 2 * s), (x - 28 * s, y + 8 * s), (x - 24 * s, y - 4 * s)]))
        look.blob(pen, m, look.BIRD, width=2)
        look.eye(pen, x + 15 * s, y + 8 * s, 2.4 * s)
        beak = pen.mask(lambda d: d.polygon([(x + 20 * s, y + 8 * s), (x + 29 * s, y + 5 * s), (x + 20 * s, y + 2 * s)]))
        look.blob(pen, beak, BEAK, width=1.2, shine=False, shade=False)

    def draw_wing(pen):
        m = pen.mask(lambda d: d.smooth([(x - 10 * s, y + 4 * s), (x - 2 * s, y + 26 * s), (x + 8 * s, y + 6 * s)]))
        look.blob(pen, m, ((150, 210, 255), (80, 150, 236)), width=1.8, shade=False)

    r.part_slot("bird%d" % i, body, part("bird%d" % i, (x - 32 * s, y - 14 * s, x + 32 * s, y + 16 * s), draw_body))
    r.part_slot("wing%d" % i, wing, part("wing%d" % i, (x - 14 * s, y, x + 12 * s, y + 30 * s), draw_wing))
    return body, wing


def birds():
    r = Rig("birds")
    r.bone("flock", "root", (950, 570))
    a = r.animation("default")
    for i, (x, y, s) in enumerate(BIRD_AT):
        body, wing = bird_parts(r, i, x, y, s)
        flaps = [(0, 0)]
        t = 0.0
        while t < 24 - 0.01:
            flaps += [(t + 0.15, -50), (t + 0.3, 10)]
            t += 0.3 + 0.02 * i
        flaps.append((24, 0))
        a.rotate(wing, flaps)
        a.translate(body, [(0, 0, 0), (0.8 + 0.2 * i, 0, 8), (1.6 + 0.3 * i, 0, 0), (24, 0, 0)])
    a.translate("flock", [(0, 900, -20, "linear"), (24, -1500, 30)])
    return r


# ----------------------------------------------------------------------------- hills

def windmill():
    x, y = layout.WINDMILL_AT
    k = 0.75
    hub = (x, y + 150 * k)
    r = Rig("windmill")
    r.bone("tower", "root", (x, y))
    r.bone("sails", "tower", hub)

    def draw_tower(pen):
        body = pen.mask(lambda d: d.polygon([(x - 44 * k, y), (x - 28 * k, y + 150 * k), (x + 28 * k, y + 150 * k),
                                             (x + 44 * k, y)]))
        look.blob(pen, body, MILL, width=3)
        roof = pen.mask(lambda d: d.smooth([(x - 40 * k, y + 146 * k), (x, y + 196 * k), (x + 40 * k, y + 146 * k)],
                                           steps=4))
        look.blob(pen, roof, look.ROOF, width=3)
        door = pen.mask(lambda d: d.rect(x - 13 * k, y, x + 13 * k, y + 38 * k, 12 * k))
        look.blob(pen, door, look.WOOD, width=2, shine=False)
        window = pen.mask(lambda d: d.circle(x, y + 98 * k, 11 * k))
        look.blob(pen, window, ((140, 206, 255), (80, 150, 230)), width=2.5, shade=False)

    def draw_sails(pen):
        cx, cy = hub
        blades = []
        for n in range(4):
            ang = math.pi / 4 + n * math.pi / 2
            dx, dy = math.cos(ang) * k, math.sin(ang) * k
            px, py = -dy, dx
            blades.append([(cx + dx * 16 + px * 6, cy + dy * 16 + py * 6), (cx + dx * 120 + px * 6, cy + dy * 120 + py * 6),
                           (cx + dx * 120 + px * 34, cy + dy * 120 + py * 34),
                           (cx + dx * 34 + px * 30, cy + dy * 34 + py * 30)])
        m = pen.mask(*[lambda d, b=b: d.polygon(b) for b in blades])
        look.blob(pen, m, SAIL, ink=look.darker(SAIL[1], 0.3), width=3, shade=False)
        spars = pen.mask(*[lambda d, n=n: d.line([(cx, cy), (cx + 122 * k * math.cos(math.pi / 4 + n * math.pi / 2),
                                                            cy + 122 * k * math.sin(math.pi / 4 + n * math.pi / 2))], 5)
                           for n in range(4)])
        look.blob(pen, spars, look.WOOD, width=1.6, shine=False, shade=False)
        centre = pen.mask(lambda d: d.circle(cx, cy, 11))
        look.blob(pen, centre, look.ROOF, width=2.5)

    r.part_slot("tower", "tower", part("tower", (x - 50 * k, y - 4, x + 50 * k, y + 200 * k), draw_tower))
    r.part_slot("sails", "sails", part("sails", (hub[0] - 130 * k, hub[1] - 130 * k, hub[0] + 130 * k, hub[1] + 130 * k),
                                       draw_sails))
    r.animation("default").rotate("sails", [(0, 0, "linear"), (4, 120, "linear"), (8, 240, "linear"), (12, 360)])
    r.animation("Touch").rotate("sails", [(0, 0, "out"), (1.5, 1080)])
    return r


# ----------------------------------------------------------------------------- the pond

def duck_picture(name, x, y, s, face, mother=False):
    def draw(pen):
        body = pen.mask(lambda d: d.smooth([(x - 30 * s, y + 4 * s), (x - 24 * s, y + 22 * s), (x + 4 * s, y + 20 * s),
                                            (x + 26 * s, y + 8 * s), (x + 20 * s, y - 8 * s), (x - 16 * s, y - 10 * s)]),
                        lambda d: d.circle(x + 16 * s, y + 30 * s, 14 * s))
        look.blob(pen, body, face, width=2.5)
        wing = pen.mask(lambda d: d.ellipse(x - 6 * s, y + 6 * s, 14 * s, 8 * s))
        look.detail(pen, wing, look.darker(face[1], 0.12))
        beak = pen.mask(lambda d: d.ellipse(x + 32 * s, y + 26 * s, 9 * s, 4.5 * s))
        look.blob(pen, beak, BEAK, width=1.5, shine=False, shade=False)
        look.eye(pen, x + 20 * s, y + 34 * s, 3.2 * s)
        look.cheek(pen, x + 13 * s, y + 26 * s, 4 * s)
        if mother:
            bow = pen.mask(lambda d: d.circle(x + 6 * s, y + 42 * s, 5 * s), lambda d: d.circle(x + 14 * s, y + 44 * s, 5 * s))
            look.blob(pen, bow, look.ROOF, width=1.5, shade=False)
    return Part(name, (x - 36 * s, y - 14 * s, x + 44 * s, y + 52 * s), draw)


def madar2():
    cx, cy = layout.DUCKS_AT
    r = Rig("madar2")
    r.bone("family", "root", (cx, cy))
    ducks = [("mother", cx + 40, cy, 1.25, MOTHER, True), ("duckling1", cx - 20, cy - 4, 0.6, DUCK, False),
             ("duckling2", cx - 62, cy - 2, 0.55, DUCK, False), ("duckling3", cx - 102, cy - 6, 0.5, DUCK, False)]
    d = r.animation("default")
    s = r.animation("scrool")
    for i, (name, x, y, scale, face, mother) in enumerate(ducks):
        r.bone(name, "family", (x, y))
        ring = Part(name + "_ring", (x - 40 * scale, y - 14 * scale, x + 44 * scale, y + 2 * scale),
                    lambda pen, x=x, y=y, sc=scale: pen.paint((255, 255, 255), pen.mask(
                        lambda dr: dr.curve([(x - 34 * sc, y - 6 * sc), (x, y - 10 * sc), (x + 38 * sc, y - 6 * sc)],
                                            2.4)), 0.7))
        r.part_slot(name + "_ring", name, ring)
        r.part_slot(name, name, duck_picture(name, x, y, scale, face, mother))
        d.translate(name, [(0, 0, 0), (0.8 + 0.15 * i, 0, 3), (1.6 + 0.3 * i, 0, 0), (3.2, 0, 0)])
        d.rotate(name, [(0, 0), (0.9 + 0.1 * i, 4), (1.8, -3), (3.2, 0)])
        hop = 0.25 * i
        s.translate(name, [(0, 0, 0), (hop, 0, 0), (hop + 0.3, 0, 14), (hop + 0.6, 0, 0), (1.4 + hop, -60, 4),
                           (2.4 + hop, -90, 0), (3.4 + hop, -30, 4), (4.2, 0, 0)])
    s.translate("family", [(0, 0, 0), (2.1, 16, 0), (4.2, 0, 0)])
    return r


def frog():
    x, y = layout.FROG_AT
    r = Rig("frog")
    r.bone("pad", "root", (x, y))
    r.bone("frog", "pad", (x, y + 4))
    r.bone("throat", "frog", (x + 4, y + 16))
    r.bone("eyes", "frog", (x, y + 44))

    def draw_pad(pen):
        m = pen.mask(lambda d: d.ellipse(x, y, 46, 14))
        look.blob(pen, m, look.LEAF, width=2.5, shade=False)

    def draw_frog(pen):
        body = pen.mask(lambda d: d.ellipse(x, y + 24, 34, 24), lambda d: d.ellipse(x - 26, y + 8, 14, 8),
                        lambda d: d.ellipse(x + 26, y + 8, 14, 8))
        look.blob(pen, body, FROG, width=3)
        belly = pen.mask(lambda d: d.ellipse(x, y + 18, 20, 13))
        look.detail(pen, belly, (220, 246, 170))
        look.smile(pen, x, y + 30, 14, 5, 2.4)
        look.cheek(pen, x - 20, y + 30, 6)
        look.cheek(pen, x + 20, y + 30, 6)

    def draw_throat(pen):
        m = pen.mask(lambda d: d.ellipse(x + 4, y + 16, 12, 7))
        look.blob(pen, m, ((240, 255, 200), (200, 236, 150)), width=1.5, shade=False)

    def draw_eyes(pen):
        m = pen.mask(lambda d: d.circle(x - 16, y + 46, 11), lambda d: d.circle(x + 16, y + 46, 11))
        look.blob(pen, m, FROG, width=2.5, shade=False)
        look.eye(pen, x - 16, y + 47, 6)
        look.eye(pen, x + 16, y + 47, 6)

    r.part_slot("pad", "pad", part("pad", (x - 52, y - 18, x + 52, y + 18), draw_pad))
    r.part_slot("frog", "frog", part("frog", (x - 46, y - 4, x + 46, y + 52), draw_frog))
    r.part_slot("throat", "throat", part("throat", (x - 12, y + 7, x + 20, y + 25), draw_throat))
    r.part_slot("eyes", "eyes", part("eyes", (x - 30, y + 32, x + 30, y + 60), draw_eyes))
    a = r.animation("default")
    a.scale("throat", [(0, 1, 1), (0.6, 1.35, 1.35), (1.2, 1, 1), (2.4, 1, 1)])
    blink(a, "eyes", [1.9])
    t = r.animation("Touch")
    t.translate("frog", [(0, 0, 0), (0.12, 0, -4), (0.45, -10, 90, "in"), (0.8, 0, 0), (0.95, 0, -3), (1.1, 0, 0)])
    t.scale("frog", [(0, 1, 1), (0.12, 1.15, 0.85), (0.3, 0.9, 1.15), (0.8, 1, 1), (0.92, 1.12, 0.88), (1.1, 1, 1)])
    t.scale("throat", [(0, 1, 1), (0.5, 1.6, 1.6), (0.7, 1, 1), (0.85, 1.6, 1.6), (1.1, 1, 1)])
    return r


# ----------------------------------------------------------------------------- the sheep

def sheep():
    x, y = ORIGIN_X, 0
    r = Rig("sheep")
    r.bone("body", "root", (x, y + 52))
    r.bone("head", "body", (x + 46, y + 70))
    legs = [("leg_back_far", x - 24, 0.82), ("leg_front_far", x + 22, 0.82), ("leg_back", x - 30, 1.0),
            ("leg_front", x + 28, 1.0)]
    for name, lx, _ in legs:
        r.bone(name, "body", (lx, y + 36))

    def draw_leg(lx, shade):
        # The near legs end under the wool; the far ones reach up behind it.
        top = y + (30 if shade == 1.0 else 40)

        def draw(pen):
            m = pen.mask(lambda d: d.rect(lx - 6, y + 2, lx + 6, top, 5))
            face = ((118, 100, 118), (84, 70, 88)) if shade == 1.0 else ((92, 78, 96), (66, 54, 72))
            look.blob(pen, m, face, width=2, shine=False, shade=False)
        return draw

    def draw_body(pen):
        puffs = [(-36, 56, 20), (-14, 70, 24), (12, 72, 24), (34, 60, 20), (-20, 44, 20), (16, 44, 22), (0, 58, 28)]
        m = pen.mask(*[lambda d, p=p: d.circle(x + p[0], y + p[1], p[2]) for p in puffs])
        look.blob(pen, m, WOOL, ink=(180, 182, 206), width=3)

    def draw_head(pen):
        hx, hy = x + 52, y + 72
        ears = pen.mask(lambda d: d.ellipse(hx - 16, hy + 10, 12, 6), lambda d: d.ellipse(hx + 18, hy + 10, 12, 6))
        look.blob(pen, ears, ((110, 92, 110), (80, 66, 84)), width=2, shine=False)
        face = pen.mask(lambda d: d.ellipse(hx, hy, 17, 21))
        look.blob(pen, face, ((110, 92, 110), (80, 66, 84)), width=2.5)
        tuft = pen.mask(lambda d: d.circle(hx - 6, hy + 20, 9), lambda d: d.circle(hx + 6, hy + 21, 9))
        look.blob(pen, tuft, WOOL, ink=(180, 182, 206), width=2, shade=False)
        look.eye(pen, hx - 6, hy + 4, 3.6)
        look.eye(pen, hx + 7, hy + 4, 3.6)
        look.cheek(pen, hx - 10, hy - 6, 4)
        look.cheek(pen, hx + 11, hy - 6, 4)
        look.smile(pen, hx, hy - 10, 5, 2, 1.6, colour=(255, 220, 230))

    for name, lx, shade in legs[:2]:
        r.part_slot(name, name, part(name, (lx - 8, y, lx + 8, y + 42), draw_leg(lx, shade)))
    r.part_slot("body", "body", part("body", (x - 60, y + 20, x + 62, y + 100), draw_body))
    for name, lx, shade in legs[2:]:
        r.part_slot(name, name, part(name, (lx - 8, y, lx + 8, y + 42), draw_leg(lx, shade)))
    r.part_slot("head", "head", part("head", (x + 28, y + 44, x + 78, y + 100), draw_head))

    a = r.animation("default")
    for k, (name, _, _) in enumerate(legs):
        sign = 1 if k % 2 == 0 else -1
        a.rotate(name, [(0, 18 * sign), (0.3, -18 * sign), (0.6, 18 * sign)])
    a.translate("body", [(0, 0, 0), (0.15, 0, 3), (0.3, 0, 0), (0.45, 0, 3), (0.6, 0, 0)])
    a.rotate("head", [(0, 0), (0.3, 4), (0.6, 0)])
    return r


RIGS = [clouds, birds, windmill, madar2, frog, sheep]
INPUTS = sources("rig", "look", "cast") + [layout.__file__]
PICTURES, FILES = folder_outputs("stage/1/resources-large/", RIGS)
