"""Page 1: Noah builds the ark on a sunny meadow while a little bird watches.

sky1 (Layer 3): the sky, the sun that smiles ("sun_smile"), clouds and far hills.
meadow1 (Layer 10): the ground with swaying flowers.
ark1: the half-built ark; "start" pops its last planks on, "door_open" and
"door_close" swing its door, a cat peeks out of the doorway.
noah: hello wave ("start"), "hammer" (three knocks), "phew" (wipes his brow).
bird: "bird_sing" (a song with floating notes).
lantern: a lantern hung from the end of the ark's rail. Its chain swings by a 4.2
physics constraint as the rail rocks; its glass glows by a two-colour tint (the
picture's white takes the light colour, its black the dark one, both keyed by
"rgba2"); its frame and glass are skins ("frame/brass" or "frame/iron", "glass/amber"
or "glass/rose"), which the page combines through its "skin" property; "frame/brass"
brings a tassel on a bone of its own. A flame mesh flickers by a deform timeline.
"""

import math

from story1 import cast, look
from story1.cast import Noah, blink, noah_idle, wave
from story1.rig import Part, Rig, page_outputs, sources

SUN = (900, 640, 54)


# ----------------------------------------------------------------------------- sky1

def sky1():
    r = Rig("sky1")
    r.bone("sun", "root", SUN[:2])
    r.bone("rays", "sun", SUN[:2])
    r.bone("cloud_a", "root", (250, 600))
    r.bone("cloud_b", "root", (1130, 610))
    r.part_slot("sky", "root", cast.sky("sky", [(0, (96, 178, 246)), (0.6, (170, 220, 252)), (1, (224, 244, 255))]))
    r.part_slot("rays", "rays", cast.sun_rays(*SUN))
    r.slot("sun", "sun")
    r.region("sun", cast.sun_face("sun", *SUN, "smile"))
    r.region("sun", cast.sun_face("sun_grin", *SUN, "grin"), visible=False)
    r.part_slot("cloud_a", "cloud_a", Part("cloud_a", (140, 550, 360, 660),
                                           lambda pen: cast.cloud(pen, 250, 600, 190, 90, mood="closed")))
    r.part_slot("cloud_b", "cloud_b", Part("cloud_b", (1050, 570, 1210, 650),
                                           lambda pen: cast.cloud(pen, 1130, 610, 130, 62, mood=None)))
    r.part_slot("hills_far", "root", cast.hills("hills_far", (-80, 120, 1360, 330), 262,
                                                ((170, 226, 170), (140, 204, 150)), [(22, 140), (14, 70)], 1))
    r.part_slot("hills_near", "root", cast.hills("hills_near", (-80, 100, 1360, 270), 206,
                                                 ((150, 220, 120), (118, 196, 100)), [(26, 180), (10, 60)], 2))

    a = r.animation("default")
    a.rotate("rays", [(0, 0, "linear"), (12, -30)])
    a.translate("cloud_a", [(0, 0, 0), (6, 24, 0), (12, 0, 0)])
    a.translate("cloud_b", [(0, 0, 0), (6, -18, 0), (12, 0, 0)])
    a.scale("sun", [(0, 1, 1), (3, 1.03, 1.03), (6, 1, 1), (9, 1.03, 1.03), (12, 1, 1)])

    a = r.animation("sun_smile")
    a.attachment("sun", [(0, "sun_grin"), (1.6, "sun")])
    a.scale("sun", [(0, 1, 1), (0.2, 1.22, 0.88), (0.42, 0.92, 1.12), (0.65, 1.12, 1.12), (1.4, 1.12, 1.12),
                    (1.6, 1, 1)])
    a.rotate("rays", [(0, 0, "out"), (1.6, -90)])
    return r


# ----------------------------------------------------------------------------- meadow1

FLOWERS = [(70, 120, ((255, 150, 180), (236, 90, 130))), (250, 40, ((200, 160, 255), (140, 100, 226))),
           (1180, 70, ((255, 200, 90), (246, 150, 50))), (1245, 130, ((255, 150, 180), (236, 90, 130))),
           (420, 150, ((255, 255, 255), (220, 226, 246)))]


def ground(pen, crest, box, face=look.GRASS, seed=0):
    x0, y0, x1, y1 = box
    pts = [(x0, y0)]
    x = x0
    while x <= x1:
        pts.append((x, crest + 10 * math.sin((x + seed) / 90.0) + 5 * math.sin((x + seed) / 37.0)))
        x += 8
    pts.append((x1, y0))
    m = pen.mask(lambda d: d.polygon(pts))
    look.outline(pen, m, look.darker(face[0], 0.2), 3)
    look.fill(pen, m, face)
    look.rim_shade(pen, m, (255, 255, 220), -10, 0.25)
    # Grass tufts and pebbles, placed by a fixed rule so every build draws the same.
    def tufts(d):
        for k in range(40):
            tx = x0 + 30 + (k * 367) % int(x1 - x0 - 60)
            ty = y0 + 14 + (k * 151) % int(crest - y0 - 40)
            d.line([(tx - 6, ty), (tx - 2, ty + 12)], 3)
            d.line([(tx, ty), (tx + 1, ty + 15)], 3)
            d.line([(tx + 6, ty), (tx + 4, ty + 11)], 3)
    pen.paint(look.darker(face[1], 0.12), pen.mask(tufts), 0.8)
    stones = pen.mask(*[lambda d, k=k: d.ellipse(x0 + 90 + (k * 523) % int(x1 - x0 - 180),
                                                 y0 + 20 + (k * 97) % int(crest - y0 - 50), 9, 6) for k in range(9)])
    look.blob(pen, stones, ((236, 232, 224), (190, 184, 176)), width=1.6, shade=False)


def meadow1():
    r = Rig("meadow1")
    r.part_slot("ground", "root", Part("ground", (-80, 0, 1360, 196),
                                       lambda pen: ground(pen, 160, (-80, 0, 1360, 196))))
    for i, (x, y, petals) in enumerate(FLOWERS):
        bone = r.bone("flower%d" % i, "root", (x, y))
        r.part_slot(bone, bone, Part(bone, (x - 26, y - 4, x + 30, y + 62),
                                     lambda pen, x=x, y=y, p=petals: cast.flower(pen, x, y, p)))
    a = r.animation("default")
    for i in range(len(FLOWERS)):
        lean = 6 if i % 2 else -6
        a.rotate("flower%d" % i, [(0, 0), (1.0 + 0.2 * i, lean), (2.4, 0)])
    return r


# ----------------------------------------------------------------------------- ark1

HULL_TOP = 350
DOOR = (880, 190, 976, 318)


def hull_outline():
    pts = [(618, 410), (640, 340), (690, 250), (760, 186), (860, 160), (1000, 158), (1110, 176), (1190, 230),
           (1236, 320), (1262, 430), (1236, 420), (1190, HULL_TOP), (618, HULL_TOP + 6)]
    return pts


def hull(pen):
    m = pen.mask(lambda d: d.smooth(hull_outline(), steps=8))
    look.blob(pen, m, look.WOOD, width=3.5)
    lines = pen.mask(*[lambda d, k=k: d.curve([(600, 328 - k * 36), (900, 318 - k * 38 - k * k * 2),
                                               (1280, 330 - k * 34)], 3)
                       for k in range(5)])
    pen.paint(look.darker(look.WOOD[1], 0.25), look.intersect(lines, m), 0.55)
    nails = pen.mask(*[lambda d, k=k, j=j: d.circle(700 + k * 100, 312 - j * 36 - (k % 2) * 4, 3)
                       for k in range(6) for j in range(4)])
    pen.paint((90, 60, 40), look.intersect(nails, m), 0.6)
    rail = pen.mask(lambda d: d.line([(624, HULL_TOP + 2), (1210, HULL_TOP - 2)], 12))
    look.blob(pen, rail, look.WOOD_DARK, width=2.5, shade=False)
    # The dark doorway the door closes.
    x0, y0, x1, y1 = DOOR
    hole = pen.mask(lambda d: d.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 12))
    look.outline(pen, hole, look.darker(look.WOOD[1], 0.4), 4)
    look.fill(pen, hole, ((60, 40, 50), (90, 60, 60)))


def frame(pen):
    """The cabin's bare ribs and top beam: still being built."""
    ribs = pen.mask(*[lambda d, x=x: d.rect(x - 7, HULL_TOP - 6, x + 7, 470, 3) for x in (700, 800, 900, 1000, 1100)],
                    lambda d: d.rect(684, 462, 1120, 480, 4))
    look.blob(pen, ribs, look.WOOD_DARK, width=2.5)


def plank(name, y):
    def draw(pen):
        m = pen.mask(lambda d: d.rect(692, y - 12, 1108, y + 12, 5))
        look.blob(pen, m, ((232, 176, 110), (190, 130, 74)), width=2.5)
        grain = pen.mask(lambda d: d.curve([(720, y + 1), (900, y - 3), (1080, y + 2)], 2))
        pen.paint((150, 96, 56), grain, 0.5)
    return Part(name, (680, y - 20, 1120, y + 20), draw)


def door(inside):
    x0, y0, x1, y1 = DOOR

    def draw(pen):
        if inside:
            m = pen.mask(lambda d: d.polygon([(x0, y0), (x0 - 52, y0 - 14), (x0 - 52, y1 + 14), (x0, y1)]))
            look.blob(pen, m, ((160, 104, 62), (120, 76, 44)), width=3)
            for k in range(3):
                line = pen.mask(lambda d, k=k: d.line([(x0 - 4, y0 + 30 + k * 36), (x0 - 48, y0 + 18 + k * 40)], 2.5))
                pen.paint((96, 60, 36), line, 0.7)
        else:
            m = pen.mask(lambda d: d.rect(x0, y0, x1, y1, 12))
            look.blob(pen, m, look.WOOD, width=3.5)
            braces = pen.mask(lambda d: d.line([(x0 + 12, y0 + 16), (x1 - 12, y1 - 16)], 8),
                              lambda d: d.rect(x0 + 6, y0 + 58, x1 - 6, y0 + 70))
            look.blob(pen, look.intersect(braces, m), look.WOOD_DARK, width=1.5, shade=False, shine=False)
            knob = pen.mask(lambda d: d.circle(x1 - 16, (y0 + y1) / 2 - 6, 7))
            look.blob(pen, knob, ((255, 220, 110), (226, 160, 50)), width=2)
    box = (x0 - 60, y0 - 22, x0 + 4, y1 + 22) if inside else (x0 - 6, y0 - 6, x1 + 6, y1 + 6)
    return Part("door_in" if inside else "door", box, draw)


def peeking_eyes(pen):
    for x in (914, 942):
        m = pen.mask(lambda d, x=x: d.ellipse(x, 262, 9, 11))
        pen.paint((255, 214, 90), m)
        pen.paint(look.EYE, pen.mask(lambda d, x=x: d.ellipse(x + 1, 262, 3, 8)))
        pen.paint(look.WHITE, pen.mask(lambda d, x=x: d.circle(x - 3, 267, 2.5)))


def ladder(pen):
    m = pen.mask(lambda d: d.line([(596, 96), (646, 380)], 10), lambda d: d.line([(636, 92), (688, 370)], 10),
                 *[lambda d, k=k: d.line([(602 + k * 9.5, 130 + k * 54), (644 + k * 9.5, 126 + k * 54)], 8)
                   for k in range(5)])
    look.blob(pen, m, ((230, 180, 120), (186, 130, 80)), width=2.5, shade=False)


def trestles(pen):
    legs = [[(x - 40, 96), (x - 26, 96), (x + 6, 176), (x - 6, 176)] for x in (800, 1120)]
    legs += [[(x + 26, 96), (x + 40, 96), (x + 6, 176), (x - 6, 176)] for x in (800, 1120)]
    m = pen.mask(*[lambda d, leg=leg: d.polygon(leg) for leg in legs])
    look.blob(pen, m, look.WOOD_DARK, width=2.5)


def plank_pile(pen):
    for k, (y, dx) in enumerate([(92, 0), (110, 8), (128, -4)]):
        m = pen.mask(lambda d, y=y, dx=dx: d.rect(1160 + dx, y - 8, 1276 + dx, y + 8, 4))
        look.blob(pen, m, ((240, 190, 124), (196, 138, 80)), width=2.2, shade=False)


FLAG_POLE = (700, 470, 700, 600)
FLAG = (704, 548, 796, 600)


def pole(pen):
    m = pen.mask(lambda d: d.line([FLAG_POLE[:2], FLAG_POLE[2:]], 7))
    look.blob(pen, m, look.WOOD_DARK, width=2, shade=False)
    knob = pen.mask(lambda d: d.circle(700, 604, 7))
    look.blob(pen, knob, ((255, 220, 110), (226, 160, 50)), width=2)


def flag_picture(box):
    x0, y0, x1, y1 = box

    def draw(pen):
        mid = (y0 + y1) / 2
        cloth = [(x0, y0), (x1 - 4, y0 + 4), (x1 - 20, mid), (x1 - 4, y1 - 4), (x0, y1)]
        m = pen.mask(lambda d: d.smooth(cloth, steps=6))
        look.blob(pen, m, ((255, 130, 110), (230, 80, 80)), width=2.2, shade=False)
        hx = x0 + (x1 - x0) * 0.38
        heart = pen.mask(lambda d: d.circle(hx - 7, mid + 4, 8), lambda d: d.circle(hx + 7, mid + 4, 8),
                         lambda d: d.polygon([(hx - 14, mid + 1), (hx + 14, mid + 1), (hx, mid - 18)]))
        pen.paint(look.WHITE, heart, 0.9)
    return draw


def flag(r, parent, box=FLAG, name="flag"):
    """A flag cloth as a mesh pulled by three bones along it; returns the bones."""
    x0, y0, x1, y1 = box
    bones = []
    step = (x1 - x0) / 3
    for i in range(3):
        bones.append(r.bone("%s%d" % (name, i), bones[-1] if bones else parent, (x0 + i * step, (y0 + y1) / 2), step))

    def weights(x, y):
        t = (x - x0) / step
        return [(b, max(0.0, 1.0 - abs(t - i - 0.5))) for i, b in enumerate(bones)]
    r.slot(name, bones[0])
    r.mesh(name, Part(name, (x0 - 2, y0 - 4, x1 + 2, y1 + 4), flag_picture(box)), 6, 2, weights)
    return bones


def flag_wave(a, bones, length=1.6):
    for i, b in enumerate(bones):
        shift = i * length / 6
        a.rotate(b, [(0, 4 - 2 * i), (length / 2 - shift * 0.5, -6 - 2 * i), (length, 4 - 2 * i)])


def ark1():
    r = Rig("ark1")
    r.bone("ark", "root", (930, 110))
    r.bone("door", "ark", (DOOR[0], (DOOR[1] + DOOR[3]) / 2))
    r.bone("cat", "ark", (928, 262))
    planks = [r.bone("plank%d" % i, "ark", (900, y)) for i, y in enumerate((380, 412, 444))]
    r.bone("pole", "ark", FLAG_POLE[:2])
    r.part_slot("trestles", "ark", Part("trestles", (750, 88, 1170, 184), trestles))
    r.part_slot("ladder", "ark", Part("ladder", (586, 84, 700, 388), ladder))
    r.part_slot("frame", "ark", Part("frame", (676, HULL_TOP - 10, 1128, 488), frame))
    for i, b in enumerate(planks):
        r.part_slot(b, b, plank(b, (380, 412, 444)[i]))
    r.part_slot("pole", "pole", Part("pole", (690, 462, 710, 614), pole))
    flag_bones = flag(r, "pole")
    r.part_slot("hull", "ark", Part("hull", (590, 140, 1276, 444), hull))
    r.part_slot("cat", "cat", Part("cat", (898, 246, 958, 278), peeking_eyes))
    r.slot("door", "door")
    r.region("door", door(False))
    r.region("door", door(True), visible=False)
    r.part_slot("planks", "root", Part("planks", (1150, 78, 1286, 142), plank_pile))

    a = r.animation("default")
    flag_wave(a, flag_bones)
    blink(a, "cat", [1.1])

    a = r.animation("start")
    for i, b in enumerate(planks):
        t = 0.3 + 0.35 * i
        a.scale(b, [(0, 0, 0), (t, 0, 0, "out"), (t + 0.25, 1.12, 1.3), (t + 0.45, 1, 1)])
    a.scale("ark", [(0, 1, 1), (1.5, 1, 1), (1.65, 1.02, 0.96), (1.85, 0.99, 1.02), (2.0, 1, 1)])
    flag_wave(a, flag_bones, 2.0)

    a = r.animation("door_open")
    a.scale("door", [(0, 1, 1, "in"), (0.3, 0.05, 1, "stepped"), (0.32, 0.05, 1, "out"), (0.7, 1, 1)])
    a.attachment("door", [(0, "door"), (0.3, "door_in")])
    a = r.animation("door_close")
    a.scale("door", [(0, 1, 1, "in"), (0.3, 0.05, 1, "stepped"), (0.32, 0.05, 1, "out"), (0.7, 1, 1)])
    a.attachment("door", [(0, "door_in"), (0.3, "door")])
    return r


# ----------------------------------------------------------------------------- noah

NOAH = (470, 70)


def noah1():
    n = Noah(*NOAH, hammer=True)
    r = n.rig()
    noah_idle(r)

    a = r.animation("start")
    end = wave(a, "arm_back", 0.2, 3)
    a.rotate("head", [(0, 0), (0.3, 6), (end - 0.3, 6), (end, 0)])
    a.attachment("mouth", [(0, "open"), (end - 0.2, "smile")])
    a.scale("body", [(0, 1, 1), (0.25, 1.02, 0.97), (0.5, 1, 1)])

    a = r.animation("hammer")
    keys, hand = [(0, 0)], [(0, 0)]
    for i in range(3):
        t = 0.15 + i * 0.45
        keys += [(t + 0.2, 95, "in"), (t + 0.3, 25, "out"), (t + 0.45, 30)]
        hand += [(t + 0.2, 35), (t + 0.3, -10), (t + 0.45, -5)]
    keys.append((1.8, 0))
    hand.append((1.8, 0))
    a.rotate("arm_front", keys)
    a.rotate("hand_front", hand)
    a.rotate("head", [(0, 0), (0.3, -4), (1.5, -4), (1.8, 0)])
    a.attachment("mouth", [(0, "o"), (1.6, "smile")])

    a = r.animation("phew")
    a.rotate("arm_back", [(0, 0), (0.35, -205), (0.6, -190), (0.85, -212), (1.1, -195), (1.5, 0)])
    a.rotate("head", [(0, 0), (0.35, -6), (1.1, -6), (1.5, 0)])
    a.attachment("eyes", [(0, "eyes_shut"), (1.4, "eyes")])
    a.attachment("hand_wipe", [(0.2, "hand_wipe"), (1.3, None)])
    a.attachment("mouth", [(0, "o"), (1.1, "open"), (1.6, "smile")])
    a.scale("body", [(0, 1, 1), (0.3, 1.03, 0.97), (1.1, 1.0, 1.03), (1.6, 1, 1)])
    return r


# ----------------------------------------------------------------------------- bird

BIRD = (1010, 510)


def bird_rig(x, y, name="bird"):
    r = Rig(name)
    r.bone("body", "root", (x, y))
    r.bone("tail", "body", (x - 22, y - 6))
    r.bone("wing", "body", (x - 4, y + 2))
    r.bone("beak", "body", (x + 24, y + 6))
    r.bone("eye", "body", (x + 10, y + 12))
    notes = [r.bone("note%d" % i, "root", (x + 30 + 18 * i, y + 40 + 10 * i)) for i in range(2)]

    def tail(pen):
        m = pen.mask(*[lambda d, a=a: d.smooth([(x - 18, y - 4), (x - 40 + a * 0.2, y + 10 + a), (x - 46, y + a * 0.6),
                                                 (x - 22, y - 12)], steps=5) for a in (-10, 0, 10)])
        look.blob(pen, m, look.BIRD, width=2.2, shade=False)

    def body(pen):
        feet = pen.mask(lambda d: d.line([(x - 6, y - 22), (x - 8, y - 32)], 3),
                        lambda d: d.line([(x + 6, y - 22), (x + 8, y - 32)], 3))
        pen.paint((240, 150, 50), feet)
        m = pen.mask(lambda d: d.ellipse(x, y, 27, 24))
        look.blob(pen, m, look.BIRD, width=2.6)
        belly = pen.mask(lambda d: d.ellipse(x + 6, y - 8, 17, 13))
        pen.paint((255, 246, 214), look.intersect(belly, m))
        tuft = pen.mask(lambda d: d.smooth([(x - 2, y + 22), (x + 2, y + 34), (x + 8, y + 22)], steps=4))
        look.blob(pen, tuft, look.BIRD, width=1.8, shade=False)
        look.cheek(pen, x + 16, y + 2, 5)

    def wing(pen):
        m = pen.mask(lambda d: d.smooth([(x - 2, y + 6), (x - 24, y + 2), (x - 20, y - 10), (x + 4, y - 8)], steps=6))
        look.blob(pen, m, ((80, 160, 240), (40, 96, 200)), width=2, shade=False)

    def beak(kind):
        def draw(pen):
            if kind == "top":
                m = pen.mask(lambda d: d.polygon([(x + 22, y + 10), (x + 38, y + 5), (x + 22, y + 2)]))
            else:
                m = pen.mask(lambda d: d.polygon([(x + 22, y + 2), (x + 34, y + 1), (x + 22, y - 3)]))
            look.blob(pen, m, ((255, 196, 80), (240, 140, 40)), width=1.6, shade=False, shine=False)
        return draw

    def eye(pen):
        look.eye(pen, x + 10, y + 12, 5)

    def note(pen, nx, ny):
        m = pen.mask(lambda d: d.ellipse(nx, ny, 7, 5.5), lambda d: d.line([(nx + 6, ny), (nx + 6, ny + 22)], 3),
                     lambda d: d.line([(nx + 6, ny + 22), (nx + 14, ny + 16)], 3))
        look.blob(pen, m, ((255, 150, 200), (226, 80, 150)), width=1.6, shade=False, shine=False)

    r.part_slot("tail", "tail", Part("tail", (x - 52, y - 16, x - 14, y + 24), tail))
    r.part_slot("body", "body", Part("body", (x - 32, y - 36, x + 32, y + 38), body))
    r.part_slot("beak_low", "beak", Part("beak_low", (x + 18, y - 6, x + 38, y + 5), beak("low")))
    r.part_slot("beak_top", "body", Part("beak_top", (x + 18, y - 1, x + 42, y + 13), beak("top")))
    r.part_slot("eye", "eye", Part("eye", (x + 3, y + 5, x + 17, y + 19), eye))
    r.part_slot("wing", "wing", Part("wing", (x - 30, y - 14, x + 8, y + 10), wing))
    for i, b in enumerate(notes):
        nx, ny = r.world[b]
        r.part_slot(b, b, Part(b, (nx - 10, ny - 9, nx + 18, ny + 26), lambda pen, nx=nx, ny=ny: note(pen, nx, ny)),
                    color="ffffff00")
    return r, notes


def bird():
    r, notes = bird_rig(*BIRD)
    a = r.animation("default")
    a.translate("body", [(0, 0, 0), (0.6, 0, 3), (1.2, 0, 0), (1.8, 0, 3), (2.4, 0, 0)])
    a.rotate("tail", [(0, 0), (0.3, 12), (0.6, 0), (2.4, 0)])
    blink(a, "eye", [1.7])

    a = r.animation("bird_sing")
    beak = [(0, 0)]
    for i in range(5):
        t = 0.1 + i * 0.36
        beak += [(t + 0.1, -28), (t + 0.22, -4)]
    beak.append((2.0, 0))
    a.rotate("beak", beak)
    a.translate("body", [(0, 0, 0), (0.15, 0, 10), (0.3, 0, 0), (1.0, 0, 0), (1.15, 0, 10), (1.3, 0, 0), (2.0, 0, 0)])
    a.rotate("body", [(0, 0), (0.4, 8), (1.2, -6), (2.0, 0)])
    a.rotate("wing", [(0, 0), (0.15, 30), (0.3, 0), (1.0, 0), (1.15, 30), (1.3, 0), (2.0, 0)])
    for i, b in enumerate(notes):
        t = 0.2 + 0.6 * i
        a.translate(b, [(0, 0, 0), (t, 0, 0, "linear"), (t + 1.1, 22, 46), (2.0, 22, 46)])
        a.rgba(b, [(0, "ffffff00"), (t, "ffffff00"), (t + 0.2, "ffffffff"), (t + 0.9, "ffffffff"),
                   (t + 1.1, "ffffff00"),
                   (2.0, "ffffff00")])
    return r


# ----------------------------------------------------------------------------- lantern

LANTERN_HOOK = (1106, 470)
CHAIN = 40
LANTERN = (LANTERN_HOOK[0], LANTERN_HOOK[1] - CHAIN)  # the top of its cap


def lantern_chain(pen):
    x, y = LANTERN_HOOK
    m = pen.mask(lambda d: d.line([(x, y), (x, y - CHAIN - 2)], 3))
    pen.paint((90, 70, 60), m)
    ring = pen.mask(lambda d: d.circle(x, y, 4))
    look.blob(pen, ring, ((120, 100, 90), (80, 60, 50)), width=1.2, shade=False, shine=False)


def lantern_glass(heart):
    """Shading from a pale heart to black edges: the light colour tints the heart, the
    dark colour the edges."""
    def draw(pen):
        x, y = LANTERN
        m = pen.mask(lambda d: d.rect(x - 13, y - 50, x + 13, y - 6, radius=6))
        middle = tuple(c * 2 // 3 for c in heart)
        pen.paint(pen.radial([(0, heart), (0.55, middle), (1, (0, 0, 0))], x, y - 30, 22), m)
    return draw


def lantern_frame(metal, ink):
    def draw(pen):
        x, y = LANTERN
        cap = pen.mask(lambda d: d.polygon([(x - 16, y - 8), (x, y + 2), (x + 16, y - 8)]),
                       lambda d: d.rect(x - 17, y - 11, x + 17, y - 6, radius=2))
        base = pen.mask(lambda d: d.rect(x - 17, y - 54, x + 17, y - 48, radius=2))
        bars = pen.mask(*[lambda d, bx=bx: d.line([(x + bx, y - 7), (x + bx, y - 50)], 2.4) for bx in (-14, 0, 14)])
        look.blob(pen, bars, metal, ink=ink, width=1.2, shade=False, shine=False)
        look.blob(pen, cap, metal, ink=ink, width=1.6, shade=False)
        look.blob(pen, base, metal, ink=ink, width=1.6, shade=False)
    return draw


FLAME = (LANTERN[0] - 6, LANTERN[1] - 42, LANTERN[0] + 6, LANTERN[1] - 16)


def lantern_flame(pen):
    x0, y0, x1, y1 = FLAME
    cx = (x0 + x1) / 2
    m = pen.mask(lambda d: d.smooth([(cx, y1), (x1, y0 + 8), (cx, y0), (x0, y0 + 8)], steps=6))
    pen.paint(pen.vertical([(0, (255, 250, 200)), (1, (255, 150, 40))], y1, y0), m)


def lantern_tassel(pen):
    x, y = LANTERN
    m = pen.mask(lambda d: d.smooth([(x - 3, y - 54), (x + 3, y - 54), (x + 5, y - 74), (x - 5, y - 74)], steps=4))
    look.blob(pen, m, ((240, 90, 90), (190, 50, 60)), width=1.2, shade=False, shine=False)


def lantern():
    r = Rig("lantern")
    hx, hy = LANTERN_HOOK
    r.bone("hook", "root", LANTERN_HOOK)
    # Pointing down, so that its tip is the weight the physics swings.
    r.bone("chain", "hook", LANTERN_HOOK, length=CHAIN, rotation=-90)
    r.bone("lantern", "chain", LANTERN)
    r.bone("tassel", "lantern", (LANTERN[0], LANTERN[1] - 54), skin="frame/brass")
    r.part_slot("chain", "chain", Part("lantern_chain", (hx - 6, hy - CHAIN - 4, hx + 6, hy + 6), lantern_chain))
    r.slot("tassel", "tassel")
    r.slot("glass", "lantern", dark="a02800")
    r.slot("flame", "lantern", blend="additive")
    r.slot("frame", "lantern")
    x, y = LANTERN
    box = (x - 20, y - 58, x + 20, y + 5)
    r.skin_region("frame/brass", "tassel", Part("tassel", (x - 8, y - 77, x + 8, y - 51), lantern_tassel), "tassel")
    r.skin_region("frame/brass", "frame", Part("frame_brass", box,
                                               lantern_frame(((255, 214, 110), (206, 140, 40)), (120, 80, 30))), "frame")
    r.skin_region("frame/iron", "frame", Part("frame_iron", box,
                                              lantern_frame(((150, 156, 170), (90, 96, 110)), (50, 54, 64))), "frame")
    pane = (x - 15, y - 52, x + 15, y - 4)
    r.skin_region("glass/amber", "glass", Part("glass_amber", pane, lantern_glass((255, 255, 255))), "glass")
    r.skin_region("glass/rose", "glass", Part("glass_rose", pane, lantern_glass((255, 190, 215))), "glass")
    # A 1 x 2 grid: vertices 0 and 1 along the top, the flame's tip.
    r.mesh("flame", Part("flame", (FLAME[0] - 1, FLAME[1] - 1, FLAME[2] + 1, FLAME[3] + 1), lantern_flame), 1, 2)
    r.physics_constraint("swing", "chain", rotate=1, inertia=0.7, strength=30, damping=0.9, mass=1, limit=5000,
                         fps=60, mix=1)

    a = r.animation("default")
    # The rail rocks a little; the chain lags behind and swings on.
    a.translate("hook", [(0, 0, 0), (0.8, 10, 0), (1.6, -8, 0), (2.4, 0, 0)])
    a.rgba2("glass", [(0, "ffe080ff", "a02800"), (1.2, "ffffffff", "ff7010"), (2.4, "ffe080ff", "a02800")])
    # The flame's tip flickers from side to side.
    a.deform("flame", "flame", [0, 1], [(0, 2, 0), (0.3, -2, 1), (0.6, 1, -1), (0.9, -1, 1), (1.2, 2, 0),
                                        (1.5, -2, 1), (1.8, 1, -1), (2.1, -1, 1), (2.4, 2, 0)])
    return r


RIGS = [sky1, meadow1, ark1, noah1, bird, lantern]
INPUTS = sources("rig", "look", "cast")
PICTURES, FILES = page_outputs(1, 1, RIGS)
