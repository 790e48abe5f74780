"""Characters and scenery that more than one page shows: Noah, skies, clouds, flowers
and the sun."""

import math

from story1 import look
from story1.rig import Part, Rig


# ----------------------------------------------------------------------------- shapes

def cloud_shape(d, x, y, w, h):
    """A puffy cloud with a flat-ish bottom, centred at (x, y), about w × h."""
    d.ellipse(x, y - h * 0.12, w * 0.5, h * 0.34)
    for fx, fy, fr in [(-0.3, 0.02, 0.26), (-0.05, 0.16, 0.36), (0.24, 0.08, 0.3), (0.4, -0.08, 0.2),
                       (-0.42, -0.1, 0.18)]:
        d.circle(x + fx * w, y + fy * h, fr * h)


def cloud(pen, x, y, w, h, face=look.CLOUD, mood="smile"):
    m = pen.mask(lambda d: cloud_shape(d, x, y, w, h))
    look.blob(pen, m, face, ink=look.darker(face[1], 0.25), width=3)
    if mood:
        cloud_face(pen, x, y - h * 0.02, h, mood)


def cloud_face(pen, x, y, h, mood):
    r = h * 0.075
    if mood == "closed":
        look.closed_eye(pen, x - h * 0.2, y + h * 0.02, r * 1.2)
        look.closed_eye(pen, x + h * 0.2, y + h * 0.02, r * 1.2)
    else:
        look.eye(pen, x - h * 0.2, y, r)
        look.eye(pen, x + h * 0.2, y, r)
    look.cheek(pen, x - h * 0.36, y - h * 0.13, h * 0.09)
    look.cheek(pen, x + h * 0.36, y - h * 0.13, h * 0.09)
    if mood in ("smile", "closed"):
        look.smile(pen, x, y - h * 0.12, h * 0.09, h * 0.05, max(2, h * 0.025))
    elif mood == "laugh":
        look.open_mouth(pen, x, y - h * 0.15, h * 0.1, h * 0.09)
    elif mood == "puff":
        m = pen.mask(lambda d: d.circle(x, y - h * 0.15, h * 0.05))
        look.outline(pen, m, look.EYE, 1.5)
        pen.paint((120, 40, 60), m)
    elif mood == "sad":
        look.smile(pen, x, y - h * 0.2, h * 0.08, -h * 0.04, max(2, h * 0.025))


def flower(pen, x, y, petals, centre=(255, 214, 90), size=1.0):
    """A little flower whose stem foot is at (x, y)."""
    top = y + 44 * size
    stem = pen.mask(lambda d: d.curve([(x, y), (x + 3 * size, y + 22 * size), (x, top)], 4 * size))
    look.detail(pen, stem, (70, 150, 66))
    leaf = pen.mask(lambda d: d.smooth([(x + 1, y + 12 * size), (x + 14 * size, y + 22 * size),
                                        (x + 20 * size, y + 18 * size), (x + 8 * size, y + 10 * size)]))
    look.detail(pen, leaf, (96, 180, 80))
    r = 9 * size
    ring = pen.mask(*[lambda d, a=a: d.circle(x + r * 0.95 * math.cos(a), top + r * 0.95 * math.sin(a), r * 0.62)
                      for a in [k * 2 * math.pi / 5 + 0.3 for k in range(5)]])
    look.blob(pen, ring, petals, width=1.6, shade=False)
    middle = pen.mask(lambda d: d.circle(x, top, r * 0.5))
    look.blob(pen, middle, (centre, look.darker(centre, 0.15)), width=1.2, shade=False, shine=False)


def sky(name, stops, box=(-80, 0, 1360, 720)):
    """A soft sky gradient, drawn at a quarter size and stretched."""
    def draw(pen):
        pen.paint(pen.vertical(stops, box[3], box[1]), pen.mask(lambda d: d.rect(*box)))
    return Part(name, box, draw, scale=4)


def sun_rays(cx, cy, r):
    def draw(pen):
        def rays(d):
            for k in range(12):
                a = k * math.pi / 6
                w = 0.16
                d.smooth([(cx + r * 1.12 * math.cos(a - w), cy + r * 1.12 * math.sin(a - w)),
                          (cx + r * 1.62 * math.cos(a), cy + r * 1.62 * math.sin(a)),
                          (cx + r * 1.12 * math.cos(a + w), cy + r * 1.12 * math.sin(a + w))], steps=4)
        m = pen.mask(rays)
        look.blob(pen, m, ((255, 230, 120), (255, 190, 70)), width=2, shade=False)
    return Part("sun_rays", (cx - r * 1.75, cy - r * 1.75, cx + r * 1.75, cy + r * 1.75), draw)


def sun_face(name, cx, cy, r, mood):
    def draw(pen):
        m = pen.mask(lambda d: d.circle(cx, cy, r))
        pen.paint(pen.radial([(0, (255, 250, 200, 150)), (1, (255, 240, 160, 0))], cx, cy, r * 1.3),
                  pen.mask(lambda d: d.circle(cx, cy, r * 1.3)))
        look.blob(pen, m, look.SUN, width=3)
        if mood == "grin":
            look.closed_eye(pen, cx - r * 0.32, cy + r * 0.12, r * 0.16)
            look.closed_eye(pen, cx + r * 0.32, cy + r * 0.12, r * 0.16)
            look.open_mouth(pen, cx, cy - r * 0.3, r * 0.26, r * 0.2)
        else:
            look.eye(pen, cx - r * 0.32, cy + r * 0.12, r * 0.13)
            look.eye(pen, cx + r * 0.32, cy + r * 0.12, r * 0.13)
            look.smile(pen, cx, cy - r * 0.22, r * 0.22, r * 0.12, r * 0.06)
        look.cheek(pen, cx - r * 0.55, cy - r * 0.12, r * 0.15)
        look.cheek(pen, cx + r * 0.55, cy - r * 0.12, r * 0.15)
    return Part(name, (cx - r * 1.35, cy - r * 1.35, cx + r * 1.35, cy + r * 1.35), draw)


def hills(name, box, crest, face, bumps, seed):
    """Rolling hills filling box below a wavy crest at height crest."""
    x0, y0, x1, y1 = box

    def draw(pen):
        pts = [(x0, y0)]
        x = x0
        k = 0
        while x <= x1:
            y = crest + sum(a * math.sin((x + seed * 97 + i * 131) / p) for i, (a, p) in enumerate(bumps))
            pts.append((x, y))
            x += 8
            k += 1
        pts.append((x1, y0))
        m = pen.mask(lambda d: d.polygon(pts))
        look.outline(pen, m, look.darker(face[0], 0.18), 3)
        look.fill(pen, m, face)
    return Part(name, box, draw)


# ----------------------------------------------------------------------------- Noah

class Noah:
    """Noah, standing with his feet at (bx, by), facing right; scale s."""

    def __init__(self, bx, by, s=1.0, hammer=False):
        self.bx, self.by, self.s, self.hammer = bx, by, s, hammer

    def p(self, x, y):
        return self.bx + x * self.s, self.by + y * self.s

    def pts(self, points):
        return [self.p(x, y) for x, y in points]

    def box(self, x0, y0, x1, y1):
        a = self.p(x0, y0)
        b = self.p(x1, y1)
        return a[0], a[1], b[0], b[1]

    def part(self, name, box, draw):
        return Part(name, self.box(*box), draw)

    # -- pictures

    def robe(self, pen):
        s = self.s
        m = pen.mask(lambda d: d.smooth(self.pts([(-72, 12), (-78, 34), (-62, 118), (-50, 168), (-28, 186), (30, 186),
                                                  (52, 168), (64, 118), (80, 34), (72, 12), (0, 6)])))
        look.blob(pen, m, look.ROBE, width=3.2 * s)
        stripe = pen.mask(lambda d: d.smooth(self.pts([(-6, 10), (-10, 100), (-4, 182), (8, 182), (16, 100),
                                                       (14, 10)])))
        look.detail(pen, look.union_all([stripe]), (236, 206, 160), 0.85)
        belt = pen.mask(lambda d: d.curve(self.pts([(-62, 112), (0, 104), (64, 110)]), 9 * s))
        look.blob(pen, belt, ((250, 210, 120), (222, 160, 70)), width=1.8 * s, shine=False, shade=False)
        knot = pen.mask(lambda d: d.line(self.pts([(20, 104), (14, 76)]), 6 * s),
                        lambda d: d.line(self.pts([(26, 104), (32, 78)]), 6 * s))
        look.blob(pen, knot, ((250, 210, 120), (222, 160, 70)), width=1.5 * s, shine=False, shade=False)

    def feet(self, pen):
        s = self.s
        m = pen.mask(lambda d: d.ellipse(*self.p(-30, 8), 24 * s, 10 * s),
                     lambda d: d.ellipse(*self.p(32, 8), 26 * s, 10 * s))
        look.blob(pen, m, ((170, 110, 70), (120, 74, 44)), width=2.5 * s, shine=False)

    def head(self, pen):
        s = self.s
        ear = pen.mask(lambda d: d.ellipse(*self.p(-52, 248), 12 * s, 15 * s))
        look.blob(pen, ear, look.SKIN, width=2.5 * s, shine=False)
        m = pen.mask(lambda d: d.circle(*self.p(6, 250), 62 * s))
        look.blob(pen, m, look.SKIN, width=3 * s, shine=False)
        look.cheek(pen, *self.p(-30, 238), 13 * s)
        look.cheek(pen, *self.p(48, 238), 12 * s)
        # The head cloth: a teal cap with a band and a tail over the back.
        cap = pen.mask(lambda d: d.smooth(self.pts([(-62, 268), (-56, 296), (-30, 322), (10, 330), (46, 320), (68, 290),
                                                    (70, 270), (40, 282), (0, 286), (-36, 280)])))
        tail = pen.mask(lambda d: d.smooth(self.pts([(-58, 290), (-76, 262), (-74, 234), (-60, 242), (-52, 266)])))
        look.blob(pen, look.union_all([cap, tail]), look.SCARF, width=3 * s)
        band = pen.mask(lambda d: d.curve(self.pts([(-62, 272), (-20, 280), (30, 282), (70, 272)]), 9 * s))
        look.blob(pen, band, ((255, 214, 110), (236, 166, 60)), width=2 * s, shine=False, shade=False)

    def beard(self, pen):
        s = self.s
        puffs = [(-34, 214, 26), (-6, 196, 32), (26, 194, 30), (48, 212, 24), (-44, 234, 18), (56, 232, 16),
                 (8, 178, 22)]
        m = pen.mask(*[lambda d, p=p: d.circle(*self.p(p[0], p[1]), p[2] * s) for p in puffs],
                     lambda d: d.ellipse(*self.p(8, 224), 56 * s, 24 * s))
        look.blob(pen, m, look.BEARD, ink=(170, 176, 206), width=3 * s)

    def mouth(self, kind):
        def draw(pen):
            s = self.s
            if kind == "smile":
                look.smile(pen, *self.p(10, 218), 11 * s, 6 * s, 3 * s)
            elif kind == "open":
                look.open_mouth(pen, *self.p(10, 214), 12 * s, 10 * s)
            else:
                m = pen.mask(lambda d: d.ellipse(*self.p(10, 215), 7 * s, 9 * s))
                look.outline(pen, m, look.EYE, 1.5 * s)
                pen.paint((120, 40, 60), m)
        return draw

    def face(self, pen):
        s = self.s
        moustache = pen.mask(lambda d: d.smooth(self.pts([(-22, 226), (-10, 238), (6, 234), (10, 228), (14, 234),
                                                          (32, 238), (44, 226), (26, 220), (10, 226), (-6, 220)])))
        look.blob(pen, moustache, look.BEARD, ink=(170, 176, 206), width=2.4 * s, shade=False)
        nose = pen.mask(lambda d: d.ellipse(*self.p(10, 243), 12 * s, 10 * s))
        look.blob(pen, nose, ((255, 200, 170), (240, 160, 130)), width=2.2 * s)
        for x in (-16, 32):
            brow = pen.mask(lambda d, x=x: d.curve(self.pts([(x - 12, 272), (x, 279), (x + 12, 273)]), 7 * s))
            look.blob(pen, brow, look.BEARD, ink=(170, 176, 206), width=1.6 * s, shine=False, shade=False)

    def eyes(self, kind):
        def draw(pen):
            s = self.s
            for x in (-14, 30):
                if kind == "open":
                    look.eye(pen, *self.p(x, 256), 8.5 * s)
                else:
                    look.closed_eye(pen, *self.p(x, 254), 9 * s)
        return draw

    def arm(self, shoulder, hand, sleeve_width):
        def draw(pen):
            s = self.s
            m = pen.mask(lambda d: d.line(self.pts([shoulder, hand]), sleeve_width * s))
            look.blob(pen, m, look.ROBE, width=3 * s, shade=False)
            cuff = pen.mask(lambda d: d.circle(*self.p(*hand), sleeve_width * 0.5 * s))
            look.detail(pen, cuff, look.darker(look.ROBE[1], 0.15))
            fist = pen.mask(lambda d: d.circle(*self.p(hand[0] + 2, hand[1] - 10), 14 * s))
            look.blob(pen, fist, look.SKIN, width=2.5 * s)
        return draw

    def fist(self, pen):
        fist = pen.mask(lambda d: d.circle(*self.p(-58, 82), 14 * self.s))
        look.blob(pen, fist, look.SKIN, width=2.5 * self.s)

    def hammer_picture(self, pen):
        s = self.s
        handle = pen.mask(lambda d: d.line(self.pts([(56, 84), (114, 92)]), 9 * s))
        look.blob(pen, handle, look.WOOD, width=2 * s, shade=False)
        head = pen.mask(lambda d: d.rect(*self.box(106, 70, 130, 116), 5 * s))
        look.blob(pen, head, ((200, 208, 224), (130, 138, 160)), width=2.5 * s)

    # -- the rig

    def rig(self):
        r = Rig("noah")
        P = self.p
        r.bone("body", "root", P(0, 60), 100)
        r.bone("arm_back", "body", P(-46, 170), 70)
        r.bone("head", "body", P(6, 190), 60)
        r.bone("beard", "head", P(8, 210), 30)
        r.bone("eyes", "head", P(8, 256))
        r.bone("arm_front", "body", P(44, 170), 70)
        r.bone("hand_front", "arm_front", P(62, 86))
        part = self.part
        r.part_slot("arm_back", "arm_back", part("arm_back", (-90, 60, -20, 196), self.arm((-46, 170), (-60, 92), 30)))
        r.part_slot("feet", "root", part("feet", (-60, -8, 64, 24), self.feet))
        r.part_slot("robe", "body", part("robe", (-88, 0, 90, 196), self.robe))
        r.part_slot("head", "head", part("head", (-92, 176, 78, 340), self.head))
        r.part_slot("beard", "beard", part("beard", (-70, 150, 80, 262), self.beard))
        r.slot("mouth", "head")
        for kind in ("smile", "open", "o"):
            r.region("mouth", part("mouth_" + kind, (-8, 198, 28, 232), self.mouth(kind)), name=kind,
                     visible=kind == "smile")
        r.part_slot("face", "head", part("face", (-36, 210, 50, 288), self.face))
        r.slot("eyes", "eyes")
        r.region("eyes", part("eyes", (-28, 240, 44, 270), self.eyes("open")))
        r.region("eyes", part("eyes_shut", (-28, 240, 44, 270), self.eyes("shut")), visible=False)
        # The back hand, drawn in front of the face while it wipes the brow.
        r.slot("hand_wipe", "arm_back")
        r.region("hand_wipe", part("hand_wipe", (-78, 62, -38, 102), self.fist), visible=False)
        r.part_slot("arm_front", "arm_front", part("arm_front", (22, 58, 84, 196), self.arm((44, 170), (60, 92), 30)))
        if self.hammer:
            r.part_slot("hammer", "hand_front", part("hammer", (48, 62, 136, 120), self.hammer_picture))
        return r


def noah_idle(r, length=3.2):
    a = r.animation("default")
    a.scale("body", [(0, 1, 1), (length / 2, 1.01, 1.025), (length, 1, 1)])
    a.rotate("head", [(0, 0), (length / 2, 2), (length, 0)])
    a.rotate("beard", [(0, 0), (length * 0.4, -3), (length, 0)])
    a.rotate("arm_back", [(0, 0), (length / 2, -3), (length, 0)])
    a.rotate("arm_front", [(0, 0), (length / 2, 3), (length, 0)])
    blink(a, "eyes", [length * 0.78])
    return a


def blink(a, bone, times, length=0.16):
    keys = [(0, 1, 1)]
    for t in times:
        keys += [(t, 1, 1), (t + length / 2, 1, 0.1), (t + length, 1, 1)]
    a.scale(bone, keys)


def wave(a, bone, start, count, up=-150, swing=22, period=0.36, settle=0.4):
    """Raises an arm hanging down and waves it count times."""
    keys = [(0, 0), (start, 0), (start + 0.3, up)]
    t = start + 0.3
    for i in range(count):
        keys += [(t + period / 2, up + swing), (t + period, up)]
        t += period
    keys.append((t + settle, 0))
    a.rotate(bone, keys)
    return t + settle
