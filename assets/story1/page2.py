"""Page 2: the animals come to the ark two by two.

sky2 (Layer 3): sky, a smiling sun and far hills. clouds: two drifting clouds
("cloud_giggle", "cloud_puff" when tapped). meadow2: the ground and the path.
ark2: the finished ark, its door open ("door_close", "door_open").
noah: on the deck ("start", "noah_wave", "noah_count").
elephants: a walking pair; "trumpet" lifts their trunks on track 2, so the stride of
"default" on track 1 goes on. snails: a slow pair that stops at the ramp
("snail_peek", "snail_hide"). lions: a sitting pair ("roar").
"""

import math

from story1 import cast, look
from story1.cast import Noah, noah_idle, wave
from story1.page1 import DOOR as PAGE1_DOOR
from story1.page1 import door as page1_door
from story1.page1 import flag, flag_wave, ground
from story1.rig import Part, Pen, Rig, page_outputs, sources

# The walkers' travel, in node x: every skeleton's root starts at 559.
ELEPHANT_TRAVEL = (-800, 600)
SNAIL_TRAVEL = 380


def sky2():
    r = Rig("sky2")
    sun = (190, 616, 46)
    r.bone("rays", "root", sun[:2])
    r.part_slot("sky", "root", cast.sky("sky", [(0, (110, 186, 248)), (0.6, (176, 224, 252)), (1, (230, 246, 255))]))
    r.part_slot("rays", "rays", cast.sun_rays(*sun))
    r.part_slot("sun", "root", cast.sun_face("sun", *sun, "smile"))
    r.part_slot("hills_far", "root", cast.hills("hills_far", (-80, 140, 1360, 360), 300,
                                                ((176, 224, 186), (146, 204, 160)), [(26, 160), (12, 64)], 3))
    r.part_slot("hills_near", "root", cast.hills("hills_near", (-80, 120, 1360, 300), 246,
                                                 ((160, 222, 126), (124, 198, 104)), [(20, 200), (9, 70)], 4))
    a = r.animation("default")
    a.rotate("rays", [(0, 0, "linear"), (12, -30)])
    return r


def path_and_ground(pen):
    ground(pen, 232, (-80, 0, 1360, 270), seed=40)
    path = pen.mask(lambda d: d.smooth([(-80, 70), (300, 62), (700, 80), (1000, 96), (1360, 100), (1360, 150),
                                        (1000, 150), (700, 146), (300, 136), (-80, 140)], closed=True, steps=8))
    look.fill(pen, path, ((236, 214, 160), (214, 184, 126)))
    look.rim_shade(pen, path, (180, 150, 100), 8, 0.4)


def meadow2():
    r = Rig("meadow2")
    r.part_slot("ground", "root", Part("ground", (-80, 0, 1360, 270), path_and_ground))
    flowers = [(20, 186, ((255, 150, 180), (236, 90, 130))), (760, 190, ((200, 160, 255), (140, 100, 226))),
               (250, 10, ((255, 200, 90), (246, 150, 50))), (1240, 30, ((255, 255, 255), (220, 226, 246)))]
    for i, (x, y, petals) in enumerate(flowers):
        bone = r.bone("flower%d" % i, "root", (x, y))
        r.part_slot(bone, bone, Part(bone, (x - 26, y - 4, x + 30, y + 62),
                                     lambda pen, x=x, y=y, p=petals: cast.flower(pen, x, y, p)))
    a = r.animation("default")
    for i in range(len(flowers)):
        a.rotate("flower%d" % i, [(0, 0), (1.1 + 0.2 * i, 6 if i % 2 else -6), (2.6, 0)])
    return r


# ----------------------------------------------------------------------------- ark2

DOOR = (900, 140, 996, 268)


def ark2_hull(pen):
    pts = [(830, 372), (846, 250), (870, 150), (900, 112), (1360, 112), (1360, 372)]
    m = pen.mask(lambda d: d.smooth(pts, steps=8))
    look.blob(pen, m, look.WOOD, width=3.5)
    lines = pen.mask(*[lambda d, k=k: d.line([(820, 330 - k * 44), (1360, 330 - k * 44)], 3) for k in range(5)])
    pen.paint(look.darker(look.WOOD[1], 0.25), look.intersect(lines, m), 0.55)
    rail = pen.mask(lambda d: d.line([(836, 368), (1360, 368)], 14))
    look.blob(pen, rail, look.WOOD_DARK, width=2.5, shade=False)
    x0, y0, x1, y1 = DOOR
    hole = pen.mask(lambda d: d.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 12))
    look.outline(pen, hole, look.darker(look.WOOD[1], 0.4), 4)
    look.fill(pen, hole, ((60, 40, 50), (90, 60, 60)))


def ark2_cabin(pen):
    walls = pen.mask(lambda d: d.rect(930, 360, 1330, 500, 10))
    look.blob(pen, walls, look.CABIN, width=3)
    for x in (990, 1090, 1190):
        win = pen.mask(lambda d, x=x: d.rect(x - 24, 400, x + 24, 460, 18))
        look.outline(pen, win, look.darker(look.WOOD[1], 0.2), 5)
        look.fill(pen, win, ((255, 226, 120), (255, 196, 80)))
    roof = pen.mask(lambda d: d.smooth([(900, 492), (1130, 590), (1360, 492), (1360, 470), (900, 470)], steps=6))
    look.blob(pen, roof, look.ROOF, width=3.5)


def ramp(pen):
    m = pen.mask(lambda d: d.polygon([(900, 140), (760, 76), (760, 62), (904, 124)]))
    look.blob(pen, m, look.WOOD_DARK, width=2.5, shade=False)
    slats = pen.mask(*[lambda d, k=k: d.line([(780 + k * 28, 70 + k * 13), (784 + k * 28, 84 + k * 13)], 4)
                       for k in range(4)])
    pen.paint((100, 64, 40), look.intersect(slats, m), 0.6)


def ark2():
    r = Rig("ark2")
    r.bone("ark", "root", (1100, 112))
    r.bone("door", "ark", (DOOR[0], (DOOR[1] + DOOR[3]) / 2))
    r.bone("pole", "ark", (1230, 560))
    r.part_slot("cabin", "ark", Part("cabin", (890, 356, 1368, 600), ark2_cabin))
    r.part_slot("pole", "pole", Part("pole", (1220, 552, 1240, 690), lambda pen: pole(pen, 1230, 560, 680)))
    bones = flag(r, "pole", box=(1234, 628, 1320, 676))
    r.part_slot("hull", "ark", Part("hull", (816, 100, 1368, 384), ark2_hull))
    r.part_slot("ramp", "ark", Part("ramp", (750, 54, 912, 150), ramp))
    r.slot("door", "door")
    dx, dy = DOOR[0] - PAGE1_DOOR[0], DOOR[1] - PAGE1_DOOR[1]
    r.region("door", shifted(page1_door(True), dx, dy))
    r.region("door", shifted(page1_door(False), dx, dy), visible=False)
    a = r.animation("default")
    flag_wave(a, bones)
    a = r.animation("door_close")
    a.scale("door", [(0, 1, 1, "in"), (0.3, 0.05, 1, "stepped"), (0.32, 0.05, 1, "out"), (0.7, 1, 1)])
    a.attachment("door", [(0, "door_in"), (0.3, "door")])
    a = r.animation("door_open")
    a.scale("door", [(0, 1, 1, "in"), (0.3, 0.05, 1, "stepped"), (0.32, 0.05, 1, "out"), (0.7, 1, 1)])
    a.attachment("door", [(0, "door"), (0.3, "door_in")])
    return r


def shifted(part, dx, dy):
    """A part drawn for another place, moved by (dx, dy)."""
    x0, y0, x1, y1 = part.box

    def draw(pen):
        part.draw(Pen(pen.canvas, (pen.box[0] - dx, pen.box[1] - dy, pen.box[2] - dx, pen.box[3] - dy), pen.scale))
    return Part(part.name, (x0 + dx, y0 + dy, x1 + dx, y1 + dy), draw)


def pole(pen, x, y0, y1):
    m = pen.mask(lambda d: d.line([(x, y0), (x, y1)], 7))
    look.blob(pen, m, look.WOOD_DARK, width=2, shade=False)
    knob = pen.mask(lambda d: d.circle(x, y1 + 4, 7))
    look.blob(pen, knob, ((255, 220, 110), (226, 160, 50)), width=2)


# ----------------------------------------------------------------------------- noah

def noah2():
    r = Noah(1010, 366, s=0.7).rig()
    noah_idle(r)
    a = r.animation("start")
    end = wave(a, "arm_back", 0.2, 4)
    a.attachment("mouth", [(0, "open"), (end - 0.2, "smile")])
    a.rotate("head", [(0, 0), (0.3, 5), (end - 0.3, 5), (end, 0)])
    a = r.animation("noah_wave")
    end = wave(a, "arm_back", 0.0, 3)
    a.attachment("mouth", [(0, "open"), (end - 0.2, "smile")])
    a.scale("body", [(0, 1, 1), (0.2, 1.03, 0.97), (0.4, 1, 1)])
    a = r.animation("noah_count")
    a.rotate("arm_front", [(0, 0), (0.25, 120), (0.5, 100), (0.75, 120), (1.0, 100), (1.4, 0)])
    a.rotate("head", [(0, 0), (0.25, -8), (0.5, 4), (0.75, -8), (1.0, 4), (1.4, 0)])
    a.attachment("mouth", [(0, "open"), (0.4, "smile"), (0.6, "open"), (1.1, "smile")])
    return r


# ----------------------------------------------------------------------------- elephants

class Elephant:
    def __init__(self, x, y, s, key):
        self.x, self.y, self.s, self.key = x, y, s, key

    def p(self, x, y):
        return self.x + x * self.s, self.y + y * self.s

    def pts(self, points):
        return [self.p(*q) for q in points]

    def box(self, x0, y0, x1, y1):
        a, b = self.p(x0, y0), self.p(x1, y1)
        return a[0], a[1], b[0], b[1]

    def name(self, n):
        return "%s_%s" % (n, self.key)

    def leg(self, x, far):
        def draw(pen):
            s = self.s
            face = (look.darker(look.ELEPHANT[0], 0.15), look.darker(look.ELEPHANT[1], 0.15)) if far else look.ELEPHANT
            m = pen.mask(lambda d: d.rect(*self.box(x - 16, 2, x + 16, 66), 12 * s))
            look.blob(pen, m, face, width=3 * s, shine=False)
            nails = pen.mask(*[lambda d, k=k: d.ellipse(*self.p(x - 8 + k * 8, 8), 3.5 * s, 3 * s) for k in range(3)])
            pen.paint((252, 246, 236), nails)
        return Part(self.name("leg%d" % x + ("f" if far else "n")), self.box(x - 22, -4, x + 22, 72), draw)

    def body(self, pen):
        s = self.s
        m = pen.mask(lambda d: d.ellipse(*self.p(0, 84), 80 * s, 54 * s))
        look.blob(pen, m, look.ELEPHANT, width=3.2 * s)
        blanket = pen.mask(lambda d: d.smooth(self.pts([(-30, 130), (30, 132), (36, 80), (0, 70), (-34, 84)])))
        look.blob(pen, look.intersect(blanket, m), ((255, 150, 170), (230, 96, 130)), width=0.1, shade=False)
        trim = pen.mask(*[lambda d, k=k: d.circle(*self.p(-30 + k * 13, 76 + (k - 2.5) ** 2 * 0.9), 4 * s)
                          for k in range(6)])
        pen.paint((255, 220, 110), trim)

    def tail(self, pen):
        s = self.s
        m = pen.mask(lambda d: d.curve(self.pts([(-76, 100), (-88, 84), (-90, 62)]), 5 * s))
        look.blob(pen, m, look.ELEPHANT, width=2 * s, shine=False, shade=False)
        tuft = pen.mask(lambda d: d.ellipse(*self.p(-90, 58), 6 * s, 8 * s))
        look.blob(pen, tuft, ((140, 140, 170), (110, 110, 140)), width=1.5 * s, shine=False, shade=False)

    def head(self, pen):
        s = self.s
        m = pen.mask(lambda d: d.circle(*self.p(78, 116), 44 * s))
        look.blob(pen, m, look.ELEPHANT, width=3.2 * s)
        look.eye(pen, *self.p(96, 126), 6.5 * s)
        look.cheek(pen, *self.p(96, 104), 9 * s)
        tusk = pen.mask(lambda d: d.smooth(self.pts([(100, 88), (112, 82), (118, 86), (106, 94)]), steps=5))
        look.blob(pen, tusk, ((255, 252, 240), (230, 222, 206)), width=1.6 * s, shade=False, shine=False)

    def ear(self, pen):
        s = self.s
        m = pen.mask(lambda d: d.smooth(self.pts([(56, 150), (30, 152), (20, 120), (30, 86), (56, 92), (64, 120)])))
        look.blob(pen, m, look.ELEPHANT, width=3 * s, shine=False)
        inner = pen.mask(lambda d: d.smooth(self.pts([(52, 140), (34, 142), (28, 118), (36, 96), (52, 100),
                                                      (56, 120)])))
        pen.paint((255, 190, 200), inner, 0.8)

    TRUNK = (92, 12, 138, 116)

    def trunk(self, pen):
        s = self.s
        m = pen.mask(lambda d: d.smooth(self.pts([(96, 112), (100, 74), (106, 40), (110, 24), (120, 16), (134, 22),
                                                  (130, 40), (128, 74), (130, 112)]), steps=8))
        look.blob(pen, m, look.ELEPHANT, width=3 * s, shade=False)
        rings = pen.mask(*[lambda d, k=k: d.line(self.pts([(103 + k * 2, 92 - k * 18), (126, 94 - k * 18)]), 2 * s)
                           for k in range(4)])
        pen.paint(look.darker(look.ELEPHANT[1], 0.2), rings, 0.6)

    def build(self, r):
        P = self.p
        n = self.name
        body = r.bone(n("body"), "root", P(0, 70))
        legs = {}
        for x, far in ((-30, True), (54, True)):
            legs[(x, far)] = r.bone(n("leg%d" % x + "f"), body, P(x, 60))
        for x, far in ((-44, False), (40, False)):
            legs[(x, far)] = r.bone(n("leg%d" % x + "n"), body, P(x, 60))
        head = r.bone(n("head"), body, P(60, 100))
        ear = r.bone(n("ear"), head, P(46, 142))
        tail = r.bone(n("tail"), body, P(-76, 100))
        trunk = [r.bone(n("trunk0"), head, P(114, 104), 28 * self.s)]
        trunk.append(r.bone(n("trunk1"), trunk[0], P(116, 74), 28 * self.s))
        trunk.append(r.bone(n("trunk2"), trunk[1], P(120, 44), 28 * self.s))
        for key in ((-30, True), (54, True)):
            part = self.leg(key[0], True)
            r.part_slot(part.name, legs[key], part)
        r.part_slot(n("tail"), tail, Part(n("tail"), self.box(-100, 46, -70, 106), self.tail))
        r.part_slot(n("body"), body, Part(n("body"), self.box(-90, 24, 90, 144), self.body))
        for key in ((-44, False), (40, False)):
            part = self.leg(key[0], False)
            r.part_slot(part.name, legs[key], part)
        x0, y0, x1, y1 = self.TRUNK
        ys = [r.world[b][1] for b in trunk]

        def weights(x, y):
            out = []
            for i, b in enumerate(trunk):
                reach = 30 * self.s
                out.append((b, max(0.0, 1.0 - abs(y - (ys[i] - 14 * self.s)) / reach)))
            if all(w == 0 for _, w in out):
                out = [(trunk[0], 1.0)] if y > ys[0] else [(trunk[-1], 1.0)]
            return out
        r.slot(n("trunk"), trunk[0])
        r.mesh(n("trunk"), Part(n("trunk"), self.box(x0 - 2, y0 - 2, x1 + 2, y1 + 2), self.trunk), 1, 6, weights)
        r.part_slot(n("head"), head, Part(n("head"), self.box(28, 66, 124, 166), self.head))
        r.part_slot(n("ear"), ear, Part(n("ear"), self.box(12, 78, 72, 160), self.ear))
        return {"body": body, "legs": legs, "head": head, "ear": ear, "tail": tail, "trunk": trunk}


def elephants():
    r = Rig("elephants")
    herd = [Elephant(364, 112, 0.8, "b"), Elephant(560, 108, 1.0, "a")]
    bones = [e.build(r) for e in herd]
    length = 1.2
    a = r.animation("default")
    for i, b in enumerate(bones):
        for (x, far), leg in b["legs"].items():
            # Diagonal pairs swing together; the second elephant steps the other way round.
            sign = (1 if (x > 0) == far else -1) * (-1 if i else 1)
            keys = []
            for k in range(3):
                t = k * length / 2
                keys.append((t, (14 if k % 2 == 0 else -14) * sign))
            a.rotate(leg, keys)
        a.translate(b["body"], [(0, 0, 0), (length / 4, 0, 4), (length / 2, 0, 0), (length * 3 / 4, 0, 4),
                                (length, 0, 0)])
        a.rotate(b["head"], [(0, 0), (length / 2, 3), (length, 0)])
        a.rotate(b["ear"], [(0, 0), (length / 2, -6), (length, 0)])
        a.rotate(b["tail"], [(0, 8), (length / 2, -10), (length, 8)])
    a = r.animation("trumpet")
    for i, b in enumerate(bones):
        d = 0.08 * i
        for k, bone in enumerate(b["trunk"]):
            up = (40, 45, 50)[k]
            a.rotate(bone, [(0, 0), (d + 0.3, up, "linear"), (d + 0.5, up + 6), (d + 0.7, up - 4), (d + 0.85, up),
                            (1.2, 0)])
    return r


# ----------------------------------------------------------------------------- snails

class Snail:
    def __init__(self, x, y, s, key, shell):
        self.x, self.y, self.s, self.key, self.shell_face = x, y, s, key, shell

    def p(self, x, y):
        return self.x + x * self.s, self.y + y * self.s

    def box(self, x0, y0, x1, y1):
        a, b = self.p(x0, y0), self.p(x1, y1)
        return a[0], a[1], b[0], b[1]

    def n(self, name):
        return "%s_%s" % (name, self.key)

    def body(self, pen):
        s = self.s
        m = pen.mask(lambda d: d.smooth([self.p(*q) for q in [(-44, 2), (40, 2), (58, 12), (60, 40), (46, 50), (36, 24),
                                                                 (-40, 14)]], steps=8))
        look.blob(pen, m, look.SNAIL_BODY, width=2.6 * s)
        look.smile(pen, *self.p(52, 26), 5 * s, 3 * s, 2.2 * s)
        look.cheek(pen, *self.p(40, 22), 5 * s)

    def shell(self, pen):
        s = self.s
        cx, cy = self.p(-6, 40)
        m = pen.mask(lambda d: d.circle(cx, cy, 34 * s))
        look.blob(pen, m, self.shell_face, width=3 * s)
        spiral = []
        for k in range(60):
            a = k * 0.22
            rr = 26 * s * (1 - k / 66)
            spiral.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        pen.paint(look.darker(self.shell_face[1], 0.25), pen.mask(lambda d: d.line(spiral, 3.2 * s)), 0.8)

    def stalk(self, pen, x):
        s = self.s
        m = pen.mask(lambda d: d.line([self.p(x, 40), self.p(x + 4, 66)], 4 * s))
        look.detail(pen, m, look.darker(look.SNAIL_BODY[1], 0.15))
        ball = pen.mask(lambda d: d.circle(*self.p(x + 4, 68), 7 * s))
        look.blob(pen, ball, look.SNAIL_BODY, width=1.8 * s, shade=False, shine=False)
        look.eye(pen, *self.p(x + 6, 68), 4 * s)

    def build(self, r):
        body = r.bone(self.n("body"), "root", self.p(0, 2))
        shell = r.bone(self.n("shell"), "root", self.p(-6, 10))
        stalks = [r.bone(self.n("stalk%d" % i), body, self.p(x, 40)) for i, x in enumerate((42, 52))]
        for i, x in enumerate((42, 52)):
            r.part_slot(self.n("stalk%d" % i), stalks[i],
                        Part(self.n("stalk%d" % i), self.box(x - 8, 34, x + 14, 78),
                             lambda pen, x=x: self.stalk(pen, x)))
        r.part_slot(self.n("body"), body, Part(self.n("body"), self.box(-50, -4, 66, 56), self.body))
        r.part_slot(self.n("shell"), shell, Part(self.n("shell"), self.box(-44, 2, 32, 78), self.shell))
        return body, shell, stalks


def snails():
    r = Rig("snails")
    pair = [Snail(350, 52, 0.9, "b", ((180, 220, 255), (100, 150, 236))), Snail(450, 46, 1.0, "a", look.SNAIL_SHELL)]
    bones = [s.build(r) for s in pair]
    a = r.animation("default")
    for i, (body, shell, stalks) in enumerate(bones):
        a.scale(body, [(0, 1, 1), (1.0, 1.06, 0.97), (2.0, 1, 1)])
        a.rotate(shell, [(0, 0), (1.0, 4 - 8 * i), (2.0, 0)])
        for k, st in enumerate(stalks):
            a.rotate(st, [(0, 0), (0.5 + 0.2 * k, 8), (1.2 + 0.2 * k, -6), (2.0, 0)])
    a = r.animation("snail_peek")
    for body, shell, stalks in bones:
        for k, st in enumerate(stalks):
            a.scale(st, [(0, 1, 1), (0.2, 1, 1.6), (0.4, 1, 1.2), (0.6, 1, 1.45), (0.9, 1, 1.3), (1.2, 1, 1)])
            a.rotate(st, [(0, 0), (0.3, 16 - 30 * k), (0.7, -10 + 20 * k), (1.2, 0)])
        a.translate(body, [(0, 0, 0), (0.2, 0, 8), (0.4, 0, 0), (1.2, 0, 0)])
    a = r.animation("snail_hide")
    for body, shell, stalks in bones:
        for st in stalks:
            a.scale(st, [(0, 1, 1), (0.3, 1, 0.1), (1.2, 1, 0.1), (1.5, 1, 1.3), (1.8, 1, 1)])
        a.scale(body, [(0, 1, 1), (0.3, 0.5, 0.8), (1.2, 0.5, 0.8), (1.5, 1.08, 1), (1.8, 1, 1)])
        a.rotate(shell, [(0, 0), (0.3, -10), (0.6, 6), (0.9, -4), (1.2, 0), (1.8, 0)])
    return r


# ----------------------------------------------------------------------------- lions

def lion_picture(x, y, maned, key):
    def body(pen):
        m = pen.mask(lambda d: d.smooth([(x - 58, y), (x + 58, y), (x + 50, y + 70), (x + 26, y + 112),
                                         (x - 26, y + 112),
                                         (x - 50, y + 70)], steps=8))
        look.blob(pen, m, look.LION, width=3)
        belly = pen.mask(lambda d: d.ellipse(x, y + 46, 30, 40))
        pen.paint((255, 236, 190), look.intersect(belly, m), 0.9)
        paws = pen.mask(lambda d: d.ellipse(x - 24, y + 8, 20, 13), lambda d: d.ellipse(x + 24, y + 8, 20, 13))
        look.blob(pen, paws, look.LION, width=2.5)
        toes = pen.mask(*[lambda d, k=k, px=px: d.line([(px - 6 + k * 6, y + 2), (px - 6 + k * 6, y + 8)], 2)
                          for k in range(3) for px in (x - 24, x + 24)])
        pen.paint(look.darker(look.LION[1], 0.35), toes, 0.7)

    def head(kind):
        def draw(pen):
            hy = y + 150
            if maned:
                mane = pen.mask(*[lambda d, a=a: d.circle(x + 58 * math.cos(a), hy + 56 * math.sin(a), 24)
                                  for a in [k * math.pi / 6 for k in range(12)]], lambda d: d.circle(x, hy, 62))
                look.blob(pen, mane, look.MANE, width=3)
            ears = pen.mask(lambda d: d.circle(x - 34, hy + 36, 14), lambda d: d.circle(x + 34, hy + 36, 14))
            look.blob(pen, ears, look.LION, width=2.5, shine=False)
            face = pen.mask(lambda d: d.ellipse(x, hy, 46, 42))
            look.blob(pen, face, look.LION, width=3)
            muzzle = pen.mask(lambda d: d.ellipse(x - 10, hy - 16, 14, 11),
                              lambda d: d.ellipse(x + 10, hy - 16, 14, 11))
            pen.paint((255, 240, 210), muzzle)
            if kind == "roar":
                look.open_mouth(pen, x, hy - 28, 16, 14)
                look.closed_eye(pen, x - 18, hy + 12, 8)
                look.closed_eye(pen, x + 18, hy + 12, 8)
            else:
                look.eye(pen, x - 18, hy + 10, 6.5)
                look.eye(pen, x + 18, hy + 10, 6.5)
                look.smile(pen, x, hy - 26, 8, 4, 2.5)
            nose = pen.mask(lambda d: d.smooth([(x - 9, hy - 4), (x + 9, hy - 4), (x, hy - 13)], steps=4))
            look.blob(pen, nose, ((190, 100, 90), (150, 70, 70)), width=1.5, shade=False)
            look.cheek(pen, x - 30, hy - 12, 8)
            look.cheek(pen, x + 30, hy - 12, 8)
        return draw

    def tail(pen):
        m = pen.mask(lambda d: d.curve([(x + 44, y + 10), (x + 80, y + 8), (x + 92, y + 36)], 7))
        look.blob(pen, m, look.LION, width=2, shine=False, shade=False)
        tuft = pen.mask(lambda d: d.circle(x + 93, y + 42, 10))
        look.blob(pen, tuft, look.MANE, width=2, shine=False, shade=False)

    reach = 90 if maned else 64
    head_box = (x - reach, y + 150 - reach, x + reach, y + 150 + reach)
    return {"body": Part("body_" + key, (x - 66, y - 18, x + 66, y + 120), body),
            "tail": Part("tail_" + key, (x + 36, y - 4, x + 108, y + 58), tail),
            "head": Part("head_" + key, head_box, head("calm")),
            "roar": Part("roar_" + key, head_box, head("roar"))}


def lions():
    r = Rig("lions")
    cats = [(100, 46, False, "b"), (226, 30, True, "a")]
    bones = []
    for x, y, maned, key in cats:
        pics = lion_picture(x, y, maned, key)
        body = r.bone("body_" + key, "root", (x, y))
        tail = r.bone("tail_" + key, body, (x + 44, y + 10))
        head = r.bone("head_" + key, body, (x, y + 110))
        r.part_slot("tail_" + key, tail, pics["tail"])
        r.part_slot("body_" + key, body, pics["body"])
        r.slot("head_" + key, head)
        r.region("head_" + key, pics["head"], name="calm")
        r.region("head_" + key, pics["roar"], name="roar", visible=False)
        bones.append((body, tail, head, key))
    a = r.animation("default")
    for i, (body, tail, head, key) in enumerate(bones):
        a.rotate(tail, [(0, 0), (1.3 + 0.3 * i, 14), (2.6, 0)])
        a.rotate(head, [(0, 0), (1.3, 3 - 6 * i), (2.6, 0)])
        a.scale(body, [(0, 1, 1), (1.3, 1.01, 1.02), (2.6, 1, 1)])
    a = r.animation("roar")
    for i, (body, tail, head, key) in enumerate(bones):
        d = 0.15 * i
        a.attachment("head_" + key, [(d, "roar"), (1.2 + d, "calm")])
        a.scale(head, [(0, 1, 1), (d + 0.2, 1.14, 1.14), (d + 0.35, 1.08, 1.08), (d + 0.5, 1.14, 1.14),
                       (1.1 + d, 1.1, 1.1),
                       (1.4, 1, 1)])
        a.rotate(head, [(0, 0), (d + 0.2, 6 - 12 * i), (1.4, 0)])
        a.rotate(tail, [(0, 0), (0.3, 30), (0.6, -10), (0.9, 24), (1.4, 0)])
    return r


# ----------------------------------------------------------------------------- clouds

CLOUDS = [(709, 604, 200, 96, "a"), (1059, 652, 150, 72, "b")]


def clouds():
    r = Rig("clouds")
    for x, y, w, h, key in CLOUDS:
        b = r.bone("cloud_" + key, "root", (x, y - h * 0.4))
        r.slot("cloud_" + key, b)
        box = (x - w * 0.62, y - h * 0.62, x + w * 0.62, y + h * 0.62)
        for mood in ("smile", "laugh", "puff"):
            r.region("cloud_" + key, Part("cloud_%s_%s" % (key, mood), box,
                                          lambda pen, x=x, y=y, w=w, h=h, m=mood: cast.cloud(pen, x, y, w, h, mood=m)),
                     name=mood, visible=mood == "smile")
    a = r.animation("default")
    for i, (x, y, w, h, key) in enumerate(CLOUDS):
        a.translate("cloud_" + key, [(0, 0, 0), (1.6 + 0.4 * i, 0, 6), (3.6, 0, 0)])
    a = r.animation("cloud_giggle")
    for i, (x, y, w, h, key) in enumerate(CLOUDS):
        a.attachment("cloud_" + key, [(0, "laugh"), (1.3, "smile")])
        a.scale("cloud_" + key, [(0, 1, 1), (0.15, 1.1, 0.9), (0.3, 0.95, 1.06), (0.45, 1.08, 0.93), (0.6, 0.97, 1.04),
                                 (0.75, 1.05, 0.96), (1.3, 1, 1)])
        a.translate("cloud_" + key, [(0, 0, 0), (1.3, 0, 0)])
    a = r.animation("cloud_puff")
    for i, (x, y, w, h, key) in enumerate(CLOUDS):
        a.attachment("cloud_" + key, [(0, "puff"), (1.0, "smile")])
        a.scale("cloud_" + key, [(0, 1, 1), (0.5, 1.18, 1.18, "out"), (0.8, 0.94, 0.94), (1.2, 1, 1)])
        a.translate("cloud_" + key, [(0, 0, 0), (1.2, 0, 0)])
    return r


RIGS = [sky2, clouds, meadow2, elephants, ark2, noah2, snails, lions]
INPUTS = sources("rig", "look", "cast", "page1")
PICTURES, FILES = page_outputs(1, 2, RIGS)
