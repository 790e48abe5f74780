"""Page 3: rain, the floating ark, and the rainbow.

sea3 (Layer 3): the stormy sky, the sun behind the storm, the rainbow and the far sea;
"sun_out" brightens the sky and lifts the sun, "clouds_back" undoes it, "rainbow"
shows the rainbow, "thunder" flashes the sky.
storm (Layer 3): the big rain cloud. Its "default3" rains and bobs (track 1 at load,
track 11 after a thunder), "default" only bobs; "thunder" (track 11) shakes it with
lightning and heavier rain; on track 2 "sun_out" moves it aside and stops the rain,
"clouds_back" brings both back, "rainbow" turns it into a white, smiling cloud.
raincloud (Layer 3): a small drizzling cloud; "downpour" pours; it also follows
"sun_out", "clouds_back" and "rainbow" on track 2.
ark3: the ark afloat with Noah and the animals at the windows ("start", "ark_peek").
waves: the sea in front of the ark. dove: flies in with an olive branch with the
"rainbow" and stays on the roof. sparkles: stars along the rainbow ("twinkle").
"""

import math

from story1 import cast, look
from story1.rig import Part, Rig, page_outputs, sources

STORM = (420, 592, 520, 200)
RAIN_CLOUD = (1010, 604, 220, 100)
SUN = (652, 604, 50)
STORM_SHIFT = -230
RAINBOW = (1010, 236, 330)
HORIZON = 250
RAIN_GREY = ((222, 228, 242), (172, 180, 206))


def drop_part(name, x, y, colour=(150, 200, 255)):
    def draw(pen):
        m = pen.mask(lambda d: d.smooth([(x, y + 12), (x + 5, y - 4), (x, y - 9), (x - 5, y - 4)], steps=6))
        look.blob(pen, m, (colour, look.darker(colour, 0.15)), width=1.5, shade=False)
    return Part(name, (x - 9, y - 13, x + 9, y + 16), draw)


def rain(r, parent, prefix, x0, x1, top, fall, count, seed):
    """Drops spread under a cloud; returns (bone, slot, phase) triples."""
    out = []
    for i in range(count):
        x = x0 + (x1 - x0) * ((i * 7 + seed) % count + 0.5) / count
        y = top - ((i * 37 + seed * 11) % 40)
        b = r.bone("%s%d" % (prefix, i), parent, (x, y))
        r.part_slot(b, b, drop_part(b, x, y))
        out.append((b, b, ((i * 5 + seed) % count + 0.5) / count))
    return out


def falling(a, drops, fall, period, repeats=1):
    """Each drop falls by fall in period, each at its own phase, seamlessly looped."""
    length = period * repeats
    for b, _, phase in drops:
        keys = []
        start = phase * period
        # At time 0 the drop is part way down; it reaches the bottom, jumps back up, and so on.
        keys.append((0, 0, -fall * phase, "linear"))
        t = period - start
        while t < length - 1e-6:
            keys.append((t, 0, -fall, "stepped"))
            keys.append((t + 0.001, 0, 0, "linear"))
            t += period
        keys.append((length, 0, -fall * phase))
        a.translate(b, keys)


def drops_alpha(a, drops, start, end, t0, t1):
    for _, slot, _ in drops:
        a.rgba(slot, [(0, start), (t0, start), (t1, end)])


# ----------------------------------------------------------------------------- sea3

def rainbow_part():
    cx, cy, r = RAINBOW
    colours = [(242, 92, 84), (255, 160, 60), (252, 212, 64), (120, 200, 90), (70, 160, 236), (150, 110, 224)]
    band = 16

    def draw(pen):
        for i, colour in enumerate(colours):
            outer = r - i * band
            ring = look.subtract(pen.mask(lambda d: d.circle(cx, cy, outer)),
                                 pen.mask(lambda d: d.circle(cx, cy, outer - band)))
            above = pen.mask(lambda d: d.rect(cx - r - 4, HORIZON - 20, cx + r + 4, cy + r + 4))
            pen.paint(colour, look.intersect(ring, above), 0.85)
        glow = look.subtract(pen.mask(lambda d: d.circle(cx, cy, r + 6)),
                             pen.mask(lambda d: d.circle(cx, cy, r - 6 * band - 6)))
        sky = pen.mask(lambda d: d.rect(cx - r - 8, HORIZON - 20, cx + r + 8, cy + r + 8))
        pen.paint(look.WHITE, look.intersect(glow, sky), 0.18)
    return Part("rainbow", (cx - r - 8, HORIZON - 24, cx + r + 8, cy + r + 8), draw)


def far_sea(pen):
    pts = [(-80, 0)] + [(x, HORIZON + 4 * math.sin(x / 60.0)) for x in range(-80, 1361, 8)] + [(1360, 0)]
    m = pen.mask(lambda d: d.polygon(pts))
    look.fill(pen, m, ((120, 170, 220), (70, 130, 200)))
    glints = pen.mask(*[lambda d, k=k: d.line([(-40 + k * 97 % 1400, HORIZON - 30 - (k * 41) % 70),
                                               (-10 + k * 97 % 1400, HORIZON - 30 - (k * 41) % 70)], 3)
                        for k in range(24)])
    pen.paint(look.WHITE, look.intersect(glints, m), 0.35)


def flash(pen):
    pen.paint((255, 255, 240), pen.mask(lambda d: d.rect(-80, 0, 1360, 720)))


def sea3():
    r = Rig("sea3")
    r.bone("sun", "root", SUN[:2])
    r.bone("rays", "sun", SUN[:2])
    r.bone("rainbow", "root", (RAINBOW[0], HORIZON))
    r.part_slot("sky", "root", cast.sky("sky", [(0, (104, 118, 156)), (0.6, (150, 162, 190)), (1, (190, 198, 214))]))
    r.part_slot("sunny", "root", cast.sky("sunny", [(0, (96, 178, 246)), (0.6, (170, 220, 252)), (1, (230, 246, 255))]),
                color="ffffff00")
    r.part_slot("rays", "rays", cast.sun_rays(*SUN))
    r.part_slot("sun", "sun", cast.sun_face("sun", *SUN, "smile"))
    r.part_slot("rainbow", "rainbow", rainbow_part(), color="ffffff00")
    r.part_slot("far_sea", "root", Part("far_sea", (-80, 0, 1360, HORIZON + 12), far_sea))
    r.part_slot("flash", "root", Part("flash", (-80, 0, 1360, 720), flash, scale=8), color="ffffff00", blend="additive")

    a = r.animation("default")
    a.rotate("rays", [(0, 0, "linear"), (12, -30)])

    a = r.animation("thunder")
    a.rgba("flash", [(0, "ffffff00"), (0.35, "ffffff00", "linear"), (0.42, "ffffff90"), (0.55, "ffffff10"),
                     (0.62, "ffffff70"), (0.9, "ffffff00"), (3.0, "ffffff00")])

    a = r.animation("sun_out")
    a.rgba("sunny", [(0, "ffffff00"), (1.6, "ffffffff")])
    a.translate("sun", [(0, 0, 0), (0.4, 0, -6), (1.6, 20, 40)])
    a.scale("sun", [(0, 1, 1), (1.2, 1.15, 1.15), (1.6, 1.08, 1.08)])

    a = r.animation("clouds_back")
    a.rgba("sunny", [(0, "ffffffff"), (1.6, "ffffff00")])
    a.translate("sun", [(0, 20, 40), (1.6, 0, 0)])
    a.scale("sun", [(0, 1.08, 1.08), (1.6, 1, 1)])

    a = r.animation("rainbow")
    a.rgba("sunny", [(0, "ffffffff"), (2.4, "ffffffff")])
    a.translate("sun", [(0, 20, 40), (2.4, 20, 40)])
    a.scale("sun", [(0, 1.08, 1.08), (0.3, 1.2, 1.2), (0.6, 1.08, 1.08), (2.4, 1.08, 1.08)])
    a.rgba("rainbow", [(0, "ffffff00"), (0.3, "ffffff00"), (1.8, "ffffffff")])
    a.scale("rainbow", [(0, 0.7, 0.7), (0.3, 0.7, 0.7, "out"), (1.8, 1, 1)])
    return r


# ----------------------------------------------------------------------------- storm

def storm_cloud(mood):
    x, y, w, h = STORM

    def draw(pen):
        face = look.STORM if mood != "happy" else look.CLOUD
        cast.cloud(pen, x, y, w, h, face=face, mood={"sad": "sad", "grr": "puff", "happy": "laugh"}[mood])
    return Part("storm_" + mood, (x - w * 0.6, y - h * 0.6, x + w * 0.6, y + h * 0.62), draw)


def lightning(pen):
    x, y = STORM[0] + 30, STORM[1] - 110
    m = pen.mask(lambda d: d.polygon([(x, y), (x + 40, y), (x + 10, y - 70), (x + 44, y - 70), (x - 20, y - 190),
                                      (x - 4, y - 100), (x - 34, y - 100)]))
    look.blob(pen, m, ((255, 250, 170), (255, 210, 60)), ink=(255, 250, 220), width=4, shade=False)


def storm():
    r = Rig("storm")
    x, y, w, h = STORM
    r.bone("drift", "root", (x, y - h * 0.4))
    r.bone("bob", "drift", (x, y - h * 0.4))
    r.bone("shake", "bob", (x, y - h * 0.4))
    r.bone("rain", "drift", (x, y - h * 0.45))
    drops = rain(r, "rain", "drop", x - w * 0.38, x + w * 0.38, y - h * 0.42, 230, 12, 3)
    r.part_slot("bolt", "shake", Part("bolt", (x - 44, y - 312, x + 84, y - 100), lightning), color="ffffff00")
    r.slot("cloud", "shake")
    for mood in ("sad", "grr", "happy"):
        r.region("cloud", storm_cloud(mood), name=mood, visible=mood == "sad")

    bob = [(0, 0, 0), (1.2, 0, 8), (2.4, 0, 0)]
    a = r.animation("default")
    a.translate("bob", bob)
    a = r.animation("default3")
    a.translate("bob", bob)
    falling(a, drops, 230, 0.8, 3)

    a = r.animation("thunder")
    shake = [(0, 0, 0)]
    for k in range(10):
        t = 0.3 + k * 0.09
        shake.append((t, (-8 if k % 2 else 8) * (1 - k / 12), (3 if k % 3 else -3)))
    shake += [(1.3, 0, 0), (3.0, 0, 0)]
    a.translate("shake", shake)
    a.scale("shake", [(0, 1, 1), (0.3, 1.08, 0.92), (0.5, 0.96, 1.05), (0.8, 1, 1), (3.0, 1, 1)])
    a.rgba("bolt", [(0, "ffffff00"), (0.3, "ffffff00", "stepped"), (0.34, "ffffffff"), (0.5, "ffffffff", "stepped"),
                    (0.54, "ffffff00", "stepped"), (0.62, "ffffffff"), (0.9, "ffffffff"), (1.2, "ffffff00"),
                    (3.0, "ffffff00")])
    a.attachment("cloud", [(0.3, "grr"), (2.6, "sad")])
    falling(a, drops, 230, 0.5, 6)

    a = r.animation("sun_out")
    a.translate("drift", [(0, 0, 0), (1.6, STORM_SHIFT, 10)])
    drops_alpha(a, drops, "ffffffff", "ffffff00", 0.1, 0.8)
    a = r.animation("clouds_back")
    a.translate("drift", [(0, STORM_SHIFT, 10), (1.6, 0, 0)])
    drops_alpha(a, drops, "ffffff00", "ffffffff", 0.8, 1.6)
    a = r.animation("rainbow")
    a.translate("drift", [(0, STORM_SHIFT, 10), (2.4, STORM_SHIFT - 40, 30)])
    drops_alpha(a, drops, "ffffff00", "ffffff00", 0, 0.1)
    a.attachment("cloud", [(0.5, "happy")])
    a.scale("shake", [(0, 1, 1), (0.4, 0.85, 1.12), (0.6, 1.1, 0.92), (0.9, 1, 1), (2.4, 1, 1)])
    return r


# ----------------------------------------------------------------------------- raincloud

def raincloud():
    r = Rig("raincloud")
    x, y, w, h = RAIN_CLOUD
    r.bone("drift", "root", (x, y - h * 0.4))
    r.bone("body", "drift", (x, y - h * 0.4))
    r.bone("rain", "drift", (x, y - h * 0.45))
    drizzle = rain(r, "rain", "drop", x - w * 0.3, x + w * 0.3, y - h * 0.42, 200, 5, 1)
    pour = rain(r, "rain", "pour", x - w * 0.4, x + w * 0.4, y - h * 0.4, 220, 9, 4)
    for _, slot, _ in pour:
        r.slot_entry(slot)["color"] = "ffffff00"
    r.slot("cloud", "body")
    box = (x - w * 0.6, y - h * 0.6, x + w * 0.6, y + h * 0.62)
    for mood in ("sad", "laugh", "smile"):
        r.region("cloud", Part("cloud_" + mood, box, lambda pen, m=mood: cast.cloud(pen, x, y, w, h, RAIN_GREY, m)),
                 name=mood, visible=mood == "sad")

    a = r.animation("default")
    a.translate("body", [(0, 0, 0), (1.4, 0, -6), (2.8, 0, 0)])
    falling(a, drizzle, 200, 1.4, 2)

    a = r.animation("downpour")
    a.attachment("cloud", [(0, "laugh"), (1.8, "sad")])
    a.scale("body", [(0, 1, 1), (0.2, 1.14, 0.86), (0.5, 0.92, 1.08), (0.8, 1.06, 0.95), (1.2, 1, 1), (1.8, 1, 1)])
    falling(a, drizzle + pour, 220, 0.45, 4)
    for _, slot, _ in pour:
        a.rgba(slot, [(0, "ffffff00"), (0.15, "ffffffff"), (1.6, "ffffffff"), (1.8, "ffffff00")])

    for name, start, end, moved, t in [("sun_out", "ffffffff", "ffffff00", (0, 60), 1.6),
                                       ("clouds_back", "ffffff00", "ffffffff", (60, 0), 1.6),
                                       ("rainbow", "ffffff00", "ffffff00", (60, 90), 2.4)]:
        a = r.animation(name)
        a.translate("drift", [(0, moved[0], 0), (t, moved[1], 0)])
        drops_alpha(a, drizzle, start, end, 0.1, 0.8)
    # Only the rainbow changes its face here: the downpour's face is keyed on track 1,
    # which a held track-2 face would hide.
    a.attachment("cloud", [(0.8, "smile")])
    return r


# ----------------------------------------------------------------------------- ark3

ARK = (650, 150)


def ark3_body(pen):
    x, y = ARK
    hull = pen.mask(lambda d: d.smooth([(x - 250, y + 190), (x - 220, y + 70), (x - 150, y), (x + 150, y),
                                        (x + 220, y + 70),
                                        (x + 256, y + 196), (x + 200, y + 160), (x - 200, y + 160)], steps=8))
    cabin = pen.mask(lambda d: d.rect(x - 170, y + 150, x + 170, y + 262, 10))
    look.blob(pen, cabin, look.CABIN, width=3)
    for wx in (x - 110, x):
        win = pen.mask(lambda d, wx=wx: d.rect(wx - 30, y + 180, wx + 30, y + 238, 22))
        look.outline(pen, win, look.darker(look.WOOD[1], 0.2), 5)
        look.fill(pen, win, ((80, 60, 70), (110, 80, 80)))
    roof = pen.mask(lambda d: d.smooth([(x - 200, y + 254), (x, y + 330), (x + 200, y + 254), (x + 200, y + 236),
                                        (x - 200, y + 236)], steps=6))
    look.blob(pen, roof, look.ROOF, width=3.5)
    look.blob(pen, hull, look.WOOD, width=3.5)
    lines = pen.mask(*[lambda d, k=k: d.curve([(x - 260, y + 130 - k * 36), (x, y + 120 - k * 40),
                                               (x + 260, y + 130 - k * 36)], 3)
                       for k in range(4)])
    pen.paint(look.darker(look.WOOD[1], 0.25), look.intersect(lines, hull), 0.55)
    rail = pen.mask(lambda d: d.line([(x - 240, y + 164), (x + 240, y + 164)], 12))
    look.blob(pen, rail, look.WOOD_DARK, width=2.5, shade=False)
    # Noah at the left window, the elephant at the middle one.
    nx, ny = x - 110, y + 204
    face = pen.mask(lambda d: d.circle(nx, ny, 22))
    look.blob(pen, face, look.SKIN, width=2.2)
    beard = pen.mask(lambda d: d.circle(nx - 10, ny - 16, 12), lambda d: d.circle(nx + 10, ny - 16, 12),
                     lambda d: d.circle(nx, ny - 22, 12))
    look.blob(pen, beard, look.BEARD, ink=(170, 176, 206), width=2, shade=False)
    cap = pen.mask(lambda d: d.smooth([(nx - 24, ny + 4), (nx - 18, ny + 22), (nx, ny + 28), (nx + 18, ny + 22),
                                       (nx + 24, ny + 4),
                                       (nx, ny + 10)], steps=5))
    look.blob(pen, cap, look.SCARF, width=2)
    look.eye(pen, nx - 8, ny + 2, 3.6)
    look.eye(pen, nx + 8, ny + 2, 3.6)
    look.cheek(pen, nx - 14, ny - 6, 5)
    look.cheek(pen, nx + 14, ny - 6, 5)
    ex, ey = x, y + 206
    head = pen.mask(lambda d: d.circle(ex, ey, 25))
    look.blob(pen, head, look.ELEPHANT, width=2.2)
    look.eye(pen, ex - 9, ey + 5, 3.6)
    look.eye(pen, ex + 9, ey + 5, 3.6)
    look.cheek(pen, ex - 15, ey - 4, 5)
    look.cheek(pen, ex + 15, ey - 4, 5)


def trunk(pen):
    x, y = ARK[0], ARK[1] + 196
    m = pen.mask(lambda d: d.smooth([(x - 7, y + 4), (x + 7, y + 4), (x + 12, y - 20), (x + 28, y - 34),
                                     (x + 34, y - 26),
                                     (x + 18, y - 12), (x + 7, y - 30), (x - 7, y - 24)], steps=6))
    look.blob(pen, m, look.ELEPHANT, width=2.2, shade=False)


def giraffe(pen):
    x, y = ARK[0] + 110, ARK[1] + 230
    neck = pen.mask(lambda d: d.line([(x, y), (x + 6, y + 120)], 22))
    look.blob(pen, neck, ((255, 214, 100), (240, 170, 60)), width=2.6, shade=False)
    spots = pen.mask(*[lambda d, k=k: d.circle(x + 2 + (k % 2) * 6 - 3, y + 20 + k * 22, 5) for k in range(5)])
    pen.paint((214, 128, 52), spots)
    head = pen.mask(lambda d: d.ellipse(x + 18, y + 132, 26, 17))
    horns = pen.mask(lambda d: d.line([(x + 4, y + 142), (x + 0, y + 162)], 5),
                     lambda d: d.line([(x + 16, y + 146), (x + 16, y + 166)], 5))
    look.blob(pen, horns, ((236, 170, 60), (200, 130, 40)), width=1.8, shade=False)
    look.blob(pen, head, ((255, 214, 100), (240, 170, 60)), width=2.6)
    look.eye(pen, x + 20, y + 138, 4)
    look.cheek(pen, x + 32, y + 128, 6)
    look.smile(pen, x + 34, y + 124, 5, 3, 2)


def ark3():
    r = Rig("ark3")
    x, y = ARK
    r.bone("float", "root", (x, y + 60))
    r.bone("giraffe", "float", (x + 110, y + 230))
    r.bone("trunk", "float", (x, y + 196))
    r.part_slot("giraffe", "giraffe", Part("giraffe", (x + 80, y + 218, x + 160, y + 410), giraffe))
    r.part_slot("ark", "float", Part("ark", (x - 270, y - 10, x + 272, y + 340), ark3_body))
    r.part_slot("trunk", "trunk", Part("trunk", (x - 14, y + 156, x + 42, y + 206), trunk))

    a = r.animation("default")
    a.translate("float", [(0, 0, 0), (1.5, 0, 8), (3.0, 0, 0)])
    a.rotate("float", [(0, 0), (0.75, 1.5), (2.25, -1.5), (3.0, 0)])
    a.rotate("trunk", [(0, 0), (1.5, 8), (3.0, 0)])

    a = r.animation("start")
    a.translate("giraffe", [(0, 0, -120), (0.6, 0, -120, "out"), (1.1, 0, 12), (1.4, 0, 0)])
    a.translate("float", [(0, 0, 0), (0.5, 0, 14), (1.0, 0, -6), (1.6, 0, 0)])
    a.rotate("trunk", [(0, 0), (1.0, 0), (1.3, 25), (1.6, 0)])

    a = r.animation("ark_peek")
    a.translate("giraffe", [(0, 0, 0), (0.25, 0, 40, "out"), (0.45, 0, 30), (0.9, 0, 40), (1.4, 0, 0)])
    a.rotate("giraffe", [(0, 0), (0.3, -6), (0.7, 6), (1.1, -4), (1.4, 0)])
    a.rotate("trunk", [(0, 0), (0.2, 40), (0.4, 10), (0.6, 40), (0.8, 10), (1.2, 0)])
    a.translate("float", [(0, 0, 0), (0.2, 0, 12), (0.6, 0, -4), (1.0, 0, 0)])
    return r


# ----------------------------------------------------------------------------- waves

def wave_strip(name, crest, face, period, phase, box):
    x0, y0, x1, y1 = box

    def draw(pen):
        pts = [(x0, y0)]
        x = x0
        while x <= x1:
            u = ((x + phase) % period) / period
            pts.append((x, crest + 14 * math.sin(u * 2 * math.pi) + 6 * math.sin(u * 4 * math.pi)))
            x += 4
        pts.append((x1, y0))
        m = pen.mask(lambda d: d.polygon(pts))
        look.outline(pen, m, (255, 255, 255), 5)
        look.fill(pen, m, face)
        foam = pen.mask(*[lambda d, k=k: d.circle(x0 + phase % period + k * period, crest + 18, 7)
                          for k in range(-1, 12)])
        pen.paint(look.WHITE, look.intersect(foam, m), 0.7)
    return Part(name, box, draw)


def waves():
    r = Rig("waves")
    r.bone("back", "root", (640, 150))
    r.bone("front", "root", (640, 90))
    r.part_slot("back", "back", wave_strip("back", 170, ((90, 170, 236), (50, 120, 210)), 180, 40,
                                            (-140, 0, 1420, 200)))
    r.part_slot("front", "front", wave_strip("front", 96, ((120, 196, 246), (70, 150, 226)), 220, 0,
                                              (-140, 0, 1420, 124)))
    a = r.animation("default")
    a.translate("back", [(0, 0, 0), (1.5, 30, 6), (3.0, 0, 0)])
    a.translate("front", [(0, 0, 0), (1.5, -36, -5), (3.0, 0, 0)])
    return r


# ----------------------------------------------------------------------------- dove

PERCH = (700, 492)
DOVE_START = (1400, 580)


def dove():
    r = Rig("dove")
    x, y = DOVE_START
    r.bone("body", "root", (x, y))
    r.bone("wing_far", "body", (x - 2, y + 8))
    r.bone("wing", "body", (x + 2, y + 6))

    def body(pen):
        tail = pen.mask(lambda d: d.smooth([(x + 14, y - 2), (x + 46, y + 8), (x + 48, y - 8), (x + 16, y - 12)],
                                           steps=5))
        look.blob(pen, tail, look.CLOUD, ink=(170, 176, 206), width=2, shade=False)
        m = pen.mask(lambda d: d.ellipse(x, y, 26, 18), lambda d: d.circle(x - 22, y + 10, 13))
        look.blob(pen, m, look.CLOUD, ink=(170, 176, 206), width=2.4)
        beak = pen.mask(lambda d: d.polygon([(x - 33, y + 14), (x - 44, y + 9), (x - 33, y + 6)]))
        look.blob(pen, beak, ((255, 196, 80), (240, 140, 40)), width=1.4, shade=False, shine=False)
        twig = pen.mask(lambda d: d.curve([(x - 42, y + 9), (x - 54, y + 2), (x - 66, y - 4)], 2.5))
        pen.paint((110, 150, 60), twig)
        leaves = pen.mask(*[lambda d, k=k: d.ellipse(x - 50 - k * 7, y + 3 - k * 3 + (4 if k % 2 else -4), 5, 3)
                            for k in range(3)])
        look.blob(pen, leaves, ((150, 210, 90), (90, 160, 60)), width=1.2, shade=False, shine=False)
        look.eye(pen, x - 24, y + 14, 3.2)
        look.cheek(pen, x - 16, y + 6, 4)

    def wing(far):
        def draw(pen):
            feather = [(x - 6, y + 8), (x + 6, y + 40), (x + 26, y + 46), (x + 14, y + 8)]
            m = pen.mask(lambda d: d.smooth(feather, steps=6))
            face = ((226, 232, 246), (190, 198, 222)) if far else look.CLOUD
            look.blob(pen, m, face, ink=(170, 176, 206), width=2, shade=False)
        return draw

    r.part_slot("wing_far", "wing_far", Part("wing_far", (x - 14, y, x + 34, y + 52), wing(True)))
    r.part_slot("body", "body", Part("body", (x - 72, y - 24, x + 54, y + 30), body))
    r.part_slot("wing", "wing", Part("wing", (x - 14, y, x + 34, y + 52), wing(False)))

    def flaps(start, end, speed):
        keys_w, keys_f = [], []
        t = start
        k = 0
        while t <= end + 1e-6:
            keys_w.append((t, 30 if k % 2 == 0 else -50))
            keys_f.append((t, 40 if k % 2 == 0 else -40))
            t += speed
            k += 1
        return keys_w, keys_f

    a = r.animation("default")
    w, f = flaps(0, 0.6, 0.15)
    a.rotate("wing", w)
    a.rotate("wing_far", f)

    a = r.animation("rainbow")
    px, py = PERCH
    a.translate("body", [(0, 0, 0), (1.2, (px - x) * 0.55, 80), (2.4, px - x, py - y + 6, "out"),
                         (2.7, px - x, py - y)])
    w, f = flaps(0, 2.4, 0.15)
    a.rotate("wing", w + [(2.7, -95)])
    a.rotate("wing_far", f + [(2.7, -80)])
    a.rotate("body", [(0, 0), (1.2, -8), (2.4, 6), (2.7, 0)])
    return r


# ----------------------------------------------------------------------------- sparkles

def sparkles():
    """Stars along the rainbow; "twinkle" lights them one after another. The page
    chains it after the rainbow for ever, so it is silent and has no idle animation."""
    r = Rig("sparkles")
    cx, cy, radius = RAINBOW
    stars = []
    for i, angle in enumerate((24, 46, 68, 90, 112, 134, 156)):
        a = math.radians(angle)
        x, y = cx + (radius + 14) * math.cos(a), cy + (radius + 14) * math.sin(a)
        if y < HORIZON + 20:
            continue
        b = r.bone("star%d" % i, "root", (x, y))
        size = 13 if i % 2 else 17

        def draw(pen, x=x, y=y, size=size):
            m = pen.mask(lambda d: d.polygon([(x + (size if k % 2 == 0 else size * 0.3) * math.cos(k * math.pi / 4),
                                               y + (size if k % 2 == 0 else size * 0.3) * math.sin(k * math.pi / 4))
                                              for k in range(8)]))
            look.blob(pen, m, ((255, 255, 240), (255, 230, 140)), ink=(255, 255, 255), width=2, shade=False)
        r.part_slot(b, b, Part(b, (x - size - 4, y - size - 4, x + size + 4, y + size + 4), draw), color="ffffff00")
        stars.append(b)
    a = r.animation("twinkle")
    length = 2.0
    for i, b in enumerate(stars):
        t = 0.15 + i * 0.2
        a.rgba(b, [(0, "ffffff00"), (t, "ffffff00"), (t + 0.25, "ffffffff"), (t + 0.6, "ffffff00"),
                   (length, "ffffff00")])
        a.scale(b, [(0, 0.4, 0.4), (t, 0.4, 0.4), (t + 0.25, 1.2, 1.2), (t + 0.6, 0.4, 0.4), (length, 0.4, 0.4)])
        a.rotate(b, [(0, 0), (t, 0), (t + 0.6, 45), (length, 45)])
    return r


RIGS = [sea3, sparkles, storm, raincloud, ark3, waves, dove]
INPUTS = sources("rig", "look", "cast")
PICTURES, FILES = page_outputs(1, 3, RIGS)
