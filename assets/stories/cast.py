"""Characters and scenery of the downloadable stories (2 to 7), drawn in story 1's
style with its rigging (story1/rig.py) and its look (story1/look.py).

Each function returns a Rig with an idle "default" and the actions named in its
docstring, all in page coordinates (1280 × 720, y up). The prophets themselves are
never drawn: their stories are told through the sky, the animals and the places.
"""

import math

from art import kit
from story1 import cast as kit1
from story1 import look
from story1.cast import blink
from story1.rig import Part, Rig

SAND = ((250, 222, 160), (226, 184, 112))
NIGHT = [(0, (30, 34, 92)), (0.6, (64, 62, 140)), (1, (120, 96, 170))]
DAY = [(0, (96, 178, 246)), (0.6, (170, 220, 252)), (1, (224, 244, 255))]
DUSK = [(0, (110, 120, 220)), (0.55, (250, 170, 160)), (1, (255, 220, 160))]
SEA = ((90, 180, 236), (30, 104, 190))
FEATHER = ((255, 255, 255), (214, 222, 240))
CAMEL = ((236, 190, 120), (200, 146, 80))
FLAME = ((255, 226, 90), (250, 120, 40))
PALM = ((130, 206, 96), (62, 150, 70))
TRUNK = ((196, 140, 86), (150, 100, 60))
ANT = ((150, 84, 60), (100, 50, 36))
WHALE = ((120, 170, 240), (70, 110, 200))
FISH = ((255, 170, 90), (240, 110, 60))
BASKET = ((236, 196, 120), (186, 136, 70))


def ease_bob(a, bone, length, dy, dx=0):
    a.translate(bone, [(0, 0, 0), (length / 2, dx, dy), (length, 0, 0)])


# ----------------------------------------------------------------------------- backdrops

def backdrop(name, stops, ground=None, sea=None, stars=0, seed=1):
    """The page's back layer: a sky, far hills or dunes (ground = (top, bottom)
    colours), the sea (its top height), twinkling stars. Idle: the stars twinkle and
    the water swells."""
    r = Rig(name)
    r.part_slot("sky", "root", kit1.sky(name + "_sky", stops))
    star_bones = []
    for k in range(stars):
        # Spread by the golden ratio, so no two land close together.
        x = 60 + ((k * 0.618034 + seed * 0.137) % 1) * 1160
        y = 450 + ((k * 0.381966 * 2.3 + seed * 0.271) % 1) * 250
        size = 5 + (k * 7) % 6
        bone = r.bone("star%d" % k, "root", (x, y))
        r.part_slot(bone, bone, Part(bone, (x - size * 1.6, y - size * 1.6, x + size * 1.6, y + size * 1.6),
                                     lambda pen, x=x, y=y, s=size: twinkle(pen, x, y, s)))
        star_bones.append(bone)
    if ground:
        far = tuple(lighter(c) for c in ground)
        r.part_slot("far", "root", kit1.hills(name + "_far", (-80, 100, 1360, 330), 250, far,
                                              [(20, 150), (12, 70)], seed))
        r.part_slot("near", "root", kit1.hills(name + "_near", (-80, 0, 1360, 250), 190, ground,
                                               [(24, 190), (8, 60)], seed + 1))
    if sea is not None:
        r.bone("sea", "root", (640, sea))
        r.part_slot("sea", "sea", Part(name + "_sea", (-80, 0, 1360, sea + 30), lambda pen: water(pen, sea)))
    a = r.animation("default")
    for k, bone in enumerate(star_bones):
        t = 0.4 + (k % 5) * 0.5
        a.scale(bone, [(0, 1, 1), (t, 1, 1), (t + 0.3, 0.4, 0.4), (t + 0.6, 1, 1), (3.2, 1, 1)])
    if sea is not None:
        a.translate("sea", [(0, 0, 0), (1.6, 8, 5), (3.2, 0, 0)])
    if not a.bones:
        a.scale("root", [(0, 1, 1), (3.2, 1, 1)])
    return r


def lighter(colour):
    return kit.mix(colour, look.WHITE, 0.3)


def twinkle(pen, x, y, s):
    glow = pen.mask(lambda d: d.circle(x, y, s * 1.4))
    pen.paint((255, 250, 210), glow, 0.25)
    m = pen.mask(lambda d: d.polygon(kit.star_points(x, y, s * 1.5, s * 0.55, 4, 0)))
    pen.paint((255, 248, 200), m)


def water(pen, top):
    pts = [(-80, 0)]
    x = -80
    while x <= 1360:
        pts.append((x, top + 8 * math.sin(x / 70.0) + 4 * math.sin(x / 23.0)))
        x += 8
    pts.append((1360, 0))
    m = pen.mask(lambda d: d.polygon(pts))
    look.outline(pen, m, look.darker(SEA[0], 0.25), 3)
    look.fill(pen, m, SEA)
    crests = pen.mask(*[lambda d, k=k: d.curve([(20 + k * 160, top - 40 - (k % 3) * 40),
                                                (60 + k * 160, top - 30 - (k % 3) * 40),
                                                (100 + k * 160, top - 40 - (k % 3) * 40)], 4) for k in range(8)])
    pen.paint(look.WHITE, look.intersect(crests, m), 0.6)


def ground_strip(name, top, face, seed=0):
    """A strip of ground in front of the characters (sand, grass)."""
    r = Rig(name)

    def draw(pen):
        pts = [(-80, 0)]
        x = -80
        while x <= 1360:
            pts.append((x, top + 8 * math.sin((x + seed) / 80.0) + 4 * math.sin((x + seed) / 31.0)))
            x += 8
        pts.append((1360, 0))
        m = pen.mask(lambda d: d.polygon(pts))
        look.blob(pen, m, face, width=3, shine=False)
        pebbles = pen.mask(*[lambda d, k=k: d.ellipse(-40 + (k * 263 + seed) % 1360, 14 + (k * 41) % int(top - 40),
                                                     8, 5) for k in range(12)])
        pen.paint(look.darker(face[1], 0.2), look.intersect(pebbles, m), 0.5)
    r.part_slot("ground", "root", Part(name, (-80, 0, 1360, top + 20), draw))
    a = r.animation("default")
    a.scale("root", [(0, 1, 1), (3.2, 1, 1)])
    return r


# ----------------------------------------------------------------------------- sky faces

def moon(x, y, radius, name="moon"):
    """A smiling crescent moon. "start": it rises; "moon_rock": it rocks and grins."""
    r = Rig(name)
    r.bone("moon", "root", (x, y))

    def face(mood):
        def draw(pen):
            disc = pen.mask(lambda d: d.circle(x, y, radius))
            bite = pen.mask(lambda d: d.circle(x + radius * 0.55, y + radius * 0.25, radius * 0.85))
            glow = look.subtract(pen.mask(lambda d: d.circle(x - radius * 0.2, y - radius * 0.1, radius * 1.25)), bite)
            pen.paint(pen.radial([(0, (255, 250, 210, 120)), (1, (255, 250, 210, 0))], x - radius * 0.2,
                                 y - radius * 0.1, radius * 1.25), glow)
            m = look.subtract(disc, bite)
            look.blob(pen, m, ((255, 246, 190), (246, 210, 110)), width=3)
            ex, ey = x - radius * 0.45, y + radius * 0.05
            if mood == "grin":
                look.closed_eye(pen, ex, ey, radius * 0.12)
            else:
                look.eye(pen, ex, ey, radius * 0.1)
            look.smile(pen, x - radius * 0.5, y - radius * 0.35, radius * 0.12, radius * 0.07, radius * 0.05)
            look.cheek(pen, x - radius * 0.7, y - radius * 0.2, radius * 0.1)
        return draw
    box = (x - radius * 1.35, y - radius * 1.35, x + radius * 1.35, y + radius * 1.35)
    r.slot("moon", "moon")
    r.region("moon", Part(name, box, face("smile")))
    r.region("moon", Part(name + "_grin", box, face("grin")), visible=False)
    a = r.animation("default")
    a.rotate("moon", [(0, 0), (1.6, 5), (3.2, 0)])
    a = r.animation("start")
    a.translate("moon", [(0, 0, -260, "out"), (1.6, 0, 0)])
    a = r.animation("moon_rock")
    a.attachment("moon", [(0, name + "_grin"), (1.6, name)])
    a.rotate("moon", [(0, 0), (0.4, 18), (0.8, -14), (1.2, 8), (1.6, 0)])
    return r


def star(x, y, size, name="star"):
    """A big bright star with a face. "star_wink": it spins, winks and sparkles."""
    r = Rig(name)
    r.bone("star", "root", (x, y))

    def face(mood):
        def draw(pen):
            glow = pen.mask(lambda d: d.circle(x, y, size * 1.5))
            pen.paint(pen.radial([(0, (255, 250, 200, 150)), (1, (255, 250, 200, 0))], x, y, size * 1.5), glow)
            m = pen.mask(lambda d: d.smooth(kit.star_points(x, y, size, size * 0.52, 5, 90), steps=3))
            look.blob(pen, m, ((255, 240, 120), (255, 190, 60)), width=3)
            look.eye(pen, x - size * 0.2, y + size * 0.05, size * 0.09)
            if mood == "wink":
                look.closed_eye(pen, x + size * 0.2, y + size * 0.05, size * 0.1)
            else:
                look.eye(pen, x + size * 0.2, y + size * 0.05, size * 0.09)
            look.smile(pen, x, y - size * 0.18, size * 0.12, size * 0.07, size * 0.04)
            look.cheek(pen, x - size * 0.35, y - size * 0.12, size * 0.08)
            look.cheek(pen, x + size * 0.35, y - size * 0.12, size * 0.08)
        return draw
    box = (x - size * 1.55, y - size * 1.55, x + size * 1.55, y + size * 1.55)
    r.slot("star", "star")
    r.region("star", Part(name, box, face("open")))
    r.region("star", Part(name + "_wink", box, face("wink")), visible=False)
    a = r.animation("default")
    a.scale("star", [(0, 1, 1), (1.0, 1.06, 1.06), (2.0, 1, 1)])
    a = r.animation("star_wink")
    a.attachment("star", [(0.5, name + "_wink"), (1.2, name)])
    a.rotate("star", [(0, 0, "out"), (0.8, -360), (1.6, -360)])
    a.scale("star", [(0, 1, 1), (0.4, 1.3, 1.3), (1.6, 1, 1)])
    return r


def sun(x, y, radius, name="sun"):
    """The sun with its rays. "start": it climbs up from behind the land;
    "sun_smile": it grins and its rays turn."""
    r = Rig(name)
    r.bone("sun", "root", (x, y))
    r.bone("rays", "sun", (x, y))
    r.part_slot("rays", "rays", kit1.sun_rays(x, y, radius))
    r.slot("sun", "sun")
    r.region("sun", kit1.sun_face(name, x, y, radius, "smile"))
    r.region("sun", kit1.sun_face(name + "_grin", x, y, radius, "grin"), visible=False)
    a = r.animation("default")
    a.rotate("rays", [(0, 0, "linear"), (12, -30)])
    a = r.animation("start")
    a.translate("sun", [(0, 0, -300, "out"), (2.0, 0, 0)])
    a = r.animation("sun_smile")
    a.attachment("sun", [(0, name + "_grin"), (1.6, name)])
    a.scale("sun", [(0, 1, 1), (0.25, 1.2, 0.9), (0.5, 1.1, 1.1), (1.6, 1, 1)])
    a.rotate("rays", [(0, 0, "out"), (1.6, -90)])
    return r


# ----------------------------------------------------------------------------- animals

def dove(x, y, name="dove", flip=False, branch=False):
    """A white dove standing at (x, y). "coo": it puffs up and bobs its head;
    "dove_fly": it flaps up in a loop and lands again."""
    s = -1 if flip else 1
    r = Rig(name)
    r.bone("body", "root", (x, y + 30))
    r.bone("head", "body", (x + 26 * s, y + 56))
    r.bone("wing", "body", (x - 4 * s, y + 40))

    def px(v):
        return x + v * s

    def body(pen):
        legs = pen.mask(lambda d: d.line([(px(-4), y + 14), (px(-6), y)], 3), lambda d: d.line([(px(8), y + 14),
                                                                                             (px(10), y)], 3))
        pen.paint((240, 130, 120), legs)
        tail = pen.mask(lambda d: d.polygon([(px(-20), y + 34), (px(-58), y + 22), (px(-54), y + 42)]))
        look.blob(pen, tail, FEATHER, ink=(170, 176, 206), width=2.2, shade=False)
        m = pen.mask(lambda d: d.ellipse(px(0), y + 32, 30, 22))
        look.blob(pen, m, FEATHER, ink=(170, 176, 206), width=2.6)

    def head(pen):
        m = pen.mask(lambda d: d.circle(px(28), y + 58, 15))
        look.blob(pen, m, FEATHER, ink=(170, 176, 206), width=2.4)
        beak = pen.mask(lambda d: d.polygon([(px(40), y + 62), (px(52), y + 57), (px(40), y + 53)]))
        look.blob(pen, beak, ((255, 196, 80), (240, 140, 40)), width=1.4, shade=False, shine=False)
        look.eye(pen, px(32), y + 62, 3.6)
        look.cheek(pen, px(34), y + 52, 4)
        if branch:
            twig = pen.mask(lambda d: d.line([(px(46), y + 56), (px(70), y + 48)], 2.5))
            pen.paint((110, 150, 70), twig)
            leaves = pen.mask(*[lambda d, k=k: d.ellipse(px(54 + k * 7), y + 53 - k * 3 + (k % 2) * 6, 5, 3)
                                for k in range(3)])
            look.blob(pen, leaves, look.LEAF, width=1.2, shade=False, shine=False)

    def wing(pen):
        m = pen.mask(lambda d: d.smooth([(px(10), y + 44), (px(-16), y + 50), (px(-34), y + 36), (px(-8), y + 26)],
                                        steps=6))
        look.blob(pen, m, ((246, 248, 255), (200, 208, 232)), ink=(170, 176, 206), width=2, shade=False)

    def box(x0, y0, x1, y1):
        a, b = px(x0), px(x1)
        return min(a, b), y0, max(a, b), y1
    r.part_slot("body", "body", Part(name + "_body", box(-64, y - 4, 36, y + 60), body))
    r.part_slot("head", "head", Part(name + "_head", box(10, y + 40, 78 if branch else 56, y + 76), head))
    r.part_slot("wing", "wing", Part(name + "_wing", box(-40, y + 20, 16, y + 56), wing))
    a = r.animation("default")
    a.rotate("head", [(0, 0), (0.8, 6 * s), (1.6, 0), (2.4, 0)])
    a.scale("body", [(0, 1, 1), (1.2, 1.02, 1.03), (2.4, 1, 1)])
    a = r.animation("coo")
    a.scale("body", [(0, 1, 1), (0.3, 1.12, 1.1), (0.9, 1.12, 1.1), (1.2, 1, 1)])
    a.rotate("head", [(0, 0), (0.2, -14 * s), (0.4, 6 * s), (0.6, -14 * s), (0.8, 6 * s), (1.2, 0)])
    a = r.animation("dove_fly")
    flaps = [(0, 0)]
    for k in range(6):
        flaps += [(0.15 + k * 0.3, 50 * s), (0.3 + k * 0.3, -10 * s)]
    flaps.append((2.0, 0))
    a.rotate("wing", flaps)
    a.translate("body", [(0, 0, 0), (0.6, 60 * s, 120), (1.2, 140 * s, 60), (1.7, 40 * s, 20), (2.0, 0, 0)])
    return r


def camel(x, y, name="camel"):
    """A friendly camel standing at (x, y), facing left. "chew": it chews and blinks;
    "camel_nod": its long neck dips in a nod."""
    r = Rig(name)
    r.bone("body", "root", (x, y + 130))
    r.bone("neck", "body", (x - 70, y + 160))
    r.bone("head", "neck", (x - 120, y + 250))
    r.bone("jaw", "head", (x - 140, y + 238))
    r.bone("tail", "body", (x + 80, y + 160))
    legs = [r.bone("leg%d" % k, "body", (x + dx, y + 110)) for k, dx in enumerate((-50, -20, 40, 70))]

    def leg(dx):
        def draw(pen):
            m = pen.mask(lambda d: d.rect(x + dx - 9, y + 4, x + dx + 9, y + 118, 8))
            look.blob(pen, m, CAMEL, width=2.6, shine=False)
            hoof = pen.mask(lambda d: d.ellipse(x + dx, y + 6, 13, 7))
            look.blob(pen, hoof, ((150, 110, 80), (110, 76, 50)), width=2, shine=False, shade=False)
        return draw

    def body(pen):
        m = pen.mask(lambda d: d.ellipse(x + 10, y + 140, 96, 46), lambda d: d.ellipse(x + 4, y + 176, 46, 38),
                     lambda d: d.circle(x + 4, y + 196, 26))
        look.blob(pen, m, CAMEL, width=3)
        blanket = pen.mask(lambda d: d.rect(x - 30, y + 122, x + 48, y + 168, 10))
        look.blob(pen, look.intersect(blanket, m), ((230, 90, 110), (190, 60, 90)), width=2, shade=False)
        fringe = pen.mask(*[lambda d, k=k: d.circle(x - 24 + k * 12, y + 120, 4) for k in range(7)])
        pen.paint((255, 214, 110), fringe)

    def neck(pen):
        m = pen.mask(lambda d: d.line([(x - 60, y + 150), (x - 96, y + 200), (x - 114, y + 240)], 34))
        look.blob(pen, m, CAMEL, width=3, shade=False)

    def head(pen):
        m = pen.mask(lambda d: d.ellipse(x - 126, y + 252, 34, 24), lambda d: d.ellipse(x - 150, y + 240, 22, 16))
        look.blob(pen, m, CAMEL, width=3)
        ear = pen.mask(lambda d: d.ellipse(x - 100, y + 276, 7, 11))
        look.blob(pen, ear, CAMEL, width=2, shade=False, shine=False)
        look.eye(pen, x - 126, y + 262, 6)
        look.cheek(pen, x - 118, y + 244, 7)
        nose = pen.mask(lambda d: d.ellipse(x - 164, y + 246, 3, 2))
        pen.paint(look.EYE, nose)

    def jaw(pen):
        m = pen.mask(lambda d: d.ellipse(x - 148, y + 228, 18, 8))
        look.blob(pen, m, CAMEL, width=2.4, shade=False, shine=False)
        look.smile(pen, x - 150, y + 232, 8, 3, 2)

    def tail(pen):
        m = pen.mask(lambda d: d.curve([(x + 80, y + 160), (x + 100, y + 130), (x + 96, y + 104)], 6))
        look.blob(pen, m, CAMEL, width=2, shade=False, shine=False)

    r.part_slot("tail", "tail", Part(name + "_tail", (x + 70, y + 94, x + 112, y + 168), tail))
    for k, (bone, dx) in enumerate(zip(legs, (-50, -20, 40, 70))):
        if k in (1, 3):
            r.part_slot(bone, bone, Part("%s_leg%d" % (name, k), (x + dx - 16, y - 4, x + dx + 16, y + 124), leg(dx)))
    r.part_slot("body", "body", Part(name + "_body", (x - 92, y + 88, x + 112, y + 228), body))
    for k, (bone, dx) in enumerate(zip(legs, (-50, -20, 40, 70))):
        if k in (0, 2):
            r.part_slot(bone, bone, Part("%s_leg%d" % (name, k), (x + dx - 16, y - 4, x + dx + 16, y + 124), leg(dx)))
    r.part_slot("neck", "neck", Part(name + "_neck", (x - 136, y + 128, x - 40, y + 262), neck))
    r.part_slot("jaw", "jaw", Part(name + "_jaw", (x - 170, y + 216, x - 126, y + 240), jaw))
    r.part_slot("head", "head", Part(name + "_head", (x - 176, y + 220, x - 88, y + 292), head))
    a = r.animation("default")
    a.rotate("neck", [(0, 0), (1.6, 3), (3.2, 0)])
    a.rotate("tail", [(0, 0), (0.8, 12), (1.6, 0), (3.2, 0)])
    a.scale("body", [(0, 1, 1), (1.6, 1.01, 1.02), (3.2, 1, 1)])
    blink(a, "head", [2.4])
    a = r.animation("chew")
    chews = [(0, 0, 0)]
    for k in range(4):
        chews += [(0.15 + k * 0.35, 6, -4), (0.32 + k * 0.35, -4, 0)]
    chews.append((1.6, 0, 0))
    a.translate("jaw", chews)
    a.rotate("head", [(0, 0), (0.4, -6), (1.2, 6), (1.6, 0)])
    a = r.animation("camel_nod")
    a.rotate("neck", [(0, 0), (0.5, 22), (0.8, 16), (1.1, 22), (1.6, 0)])
    a.rotate("head", [(0, 0), (0.5, -20), (1.1, -20), (1.6, 0)])
    return r


def fish(x, y, size, face=FISH, name="fish"):
    """A little fish at (x, y), facing right. "splash": it jumps out in an arc."""
    r = Rig(name)
    r.bone("fish", "root", (x, y))
    r.bone("tail", "fish", (x - size * 0.9, y))

    def body(pen):
        m = pen.mask(lambda d: d.ellipse(x, y, size, size * 0.62))
        look.blob(pen, m, face, width=2.6)
        fin = pen.mask(lambda d: d.polygon([(x - size * 0.1, y + size * 0.5), (x + size * 0.3, y + size * 0.9),
                                            (x + size * 0.4, y + size * 0.45)]))
        look.blob(pen, fin, face, width=2, shade=False, shine=False)
        look.eye(pen, x + size * 0.5, y + size * 0.12, size * 0.14)
        look.smile(pen, x + size * 0.72, y - size * 0.18, size * 0.12, size * 0.06, max(2, size * 0.05))
        look.cheek(pen, x + size * 0.42, y - size * 0.18, size * 0.1)

    def tail(pen):
        tx = x - size * 0.9
        m = pen.mask(lambda d: d.polygon([(tx + 8, y), (tx - size * 0.55, y + size * 0.55), (tx - size * 0.45, y),
                                          (tx - size * 0.55, y - size * 0.55)]))
        look.blob(pen, m, face, width=2.2, shade=False)
    r.part_slot("tail", "tail", Part(name + "_tail", (x - size * 1.6, y - size * 0.7, x - size * 0.7, y + size * 0.7),
                                     tail))
    r.part_slot("fish", "fish", Part(name, (x - size * 1.1, y - size * 0.8, x + size * 1.1, y + size), body))
    a = r.animation("default")
    a.rotate("tail", [(0, 0), (0.3, 18), (0.6, -18), (0.9, 0)])
    ease_bob(a, "fish", 1.8, 6)
    a = r.animation("splash")
    a.rotate("fish", [(0, 0), (0.5, -10), (1.0, -60), (1.3, 0)])
    a.translate("fish", [(0, 0, 0), (0.5, 60, 150), (1.0, 120, 0), (1.4, 0, 0)])
    return r


def palm(x, y, height, name="palm", dates=True):
    """A palm tree rooted at (x, y). "palm_sway": it sways; "dates_fall" (with dates):
    ripe dates drop into the grass."""
    r = Rig(name)
    top = (x + 30, y + height)
    r.bone("trunk", "root", (x, y), height)
    r.bone("crown", "trunk", top)
    date_bones = [r.bone("date%d" % k, "crown", (top[0] - 30 + k * 18, top[1] - 18 - (k % 2) * 8))
                  for k in range(4 if dates else 0)]

    def trunk(pen):
        m = pen.mask(lambda d: d.curve([(x, y), (x + 24, y + height * 0.5), (top[0], top[1])], 34, 12))
        look.blob(pen, m, TRUNK, width=3, shine=False)
        rings = pen.mask(*[lambda d, k=k: d.curve([(x - 16 + k * 2.5, y + 20 + k * height / 8),
                                                   (x + 8 + k * 2.5, y + 12 + k * height / 8),
                                                   (x + 30 + k * 2.5, y + 20 + k * height / 8)], 3) for k in range(8)])
        pen.paint(look.darker(TRUNK[1], 0.3), look.intersect(rings, m), 0.6)

    def crown(pen):
        cx, cy = top
        fronds = []
        for k in range(7):
            ang = math.radians(-10 + k * 33)
            ex, ey = cx + 150 * math.cos(ang), cy + 60 * math.sin(ang) - (40 if k in (0, 6) else 0)
            mx, my = cx + 80 * math.cos(ang), cy + 60 + 10 * math.sin(ang)
            fronds.append(lambda d, ex=ex, ey=ey, mx=mx, my=my: d.smooth([(cx, cy + 6), (mx, my + 18), (ex, ey),
                                                                          (mx, my - 12), (cx, cy - 6)], steps=6))
        m = pen.mask(*fronds)
        look.blob(pen, m, PALM, width=3)

    def date(pen, dx, dy):
        m = pen.mask(lambda d: d.ellipse(dx, dy, 8, 11))
        look.blob(pen, m, ((196, 96, 60), (140, 56, 40)), width=2, shade=False)

    r.part_slot("trunk", "trunk", Part(name + "_trunk", (x - 40, y - 6, top[0] + 30, top[1] + 12), trunk))
    for bone in date_bones:
        dx, dy = r.world[bone]
        r.part_slot(bone, bone, Part("%s_%s" % (name, bone), (dx - 12, dy - 15, dx + 12, dy + 15),
                                     lambda pen, dx=dx, dy=dy: date(pen, dx, dy)))
    r.part_slot("crown", "crown", Part(name + "_crown", (top[0] - 160, top[1] - 70, top[0] + 160, top[1] + 110),
                                       crown))
    a = r.animation("default")
    a.rotate("trunk", [(0, 0), (1.6, 1.5), (3.2, 0)])
    a.rotate("crown", [(0, 0), (1.6, -3), (3.2, 0)])
    a = r.animation("palm_sway")
    a.rotate("trunk", [(0, 0), (0.4, 5), (0.9, -4), (1.4, 2), (1.8, 0)])
    a.rotate("crown", [(0, 0), (0.4, -8), (0.9, 6), (1.4, -3), (1.8, 0)])
    if dates:
        a = r.animation("dates_fall")
        for k, bone in enumerate(date_bones):
            t = 0.2 + k * 0.15
            a.translate(bone, [(0, 0, 0), (t, 0, 0, "in"), (t + 0.5, 10 - k * 12, -(top[1] - y) + 30), (2.6, 10 - k * 12,
                                                                                                     -(top[1] - y) + 30),
                               (2.8, 0, 0)])
            a.rgba(bone, [(0, "ffffffff"), (2.5, "ffffffff"), (2.6, "ffffff00"), (2.7, "ffffff00"),
                          (2.8, "ffffffff")])
        a.rotate("crown", [(0, 0), (0.15, -6), (0.4, 4), (0.7, 0)])
    return r


def ants(x, y, count, name="ants"):
    """A line of ants walking home to their hill at the right of (x, y).
    "ants_hurry": they scurry into the anthill; "ant_wave": the leader waves."""
    r = Rig(name)
    r.bone("hill", "root", (x + 420, y))
    bones = [r.bone("ant%d" % k, "root", (x + k * 70, y + 4)) for k in range(count)]

    def hill(pen):
        m = pen.mask(lambda d: d.smooth([(x + 300, y - 6), (x + 380, y + 70), (x + 420, y + 84), (x + 460, y + 70),
                                         (x + 540, y - 6)], steps=8))
        look.blob(pen, m, SAND, width=3)
        hole = pen.mask(lambda d: d.ellipse(x + 420, y + 74, 16, 8))
        pen.paint((90, 60, 40), hole)

    def ant(pen, ax, ay, leader):
        legs = pen.mask(*[lambda d, k=k: d.line([(ax - 8 + k * 9, ay + 12), (ax - 14 + k * 11, ay)], 2.5)
                          for k in range(3)])
        pen.paint(look.darker(ANT[1], 0.2), legs)
        m = pen.mask(lambda d: d.ellipse(ax - 16, ay + 16, 11, 9), lambda d: d.circle(ax, ay + 16, 7),
                     lambda d: d.circle(ax + 15, ay + 20, 9))
        look.blob(pen, m, ANT, width=2)
        feelers = pen.mask(lambda d: d.curve([(ax + 18, ay + 27), (ax + 22, ay + 38), (ax + 30, ay + 40)], 2),
                           lambda d: d.curve([(ax + 14, ay + 27), (ax + 12, ay + 38), (ax + 18, ay + 44)], 2))
        pen.paint(look.darker(ANT[1], 0.2), feelers)
        look.eye(pen, ax + 19, ay + 21, 3)
        look.smile(pen, ax + 20, ay + 15, 3, 1.5, 1.3)
        if leader:
            leaf = pen.mask(lambda d: d.smooth([(ax - 8, ay + 22), (ax - 30, ay + 56), (ax - 6, ay + 70), (ax + 4, ay + 40)],
                                               steps=6))
            look.blob(pen, leaf, look.LEAF, width=2, shade=False)

    r.part_slot("hill", "hill", Part(name + "_hill", (x + 290, y - 10, x + 550, y + 92), hill))
    for k, bone in enumerate(bones):
        ax, ay = r.world[bone]
        r.part_slot(bone, bone, Part("%s_%d" % (name, k), (ax - 34, ay - 4, ax + 36, ay + 74),
                                     lambda pen, ax=ax, ay=ay, k=k: ant(pen, ax, ay, k == 0)))
    a = r.animation("default")
    for k, bone in enumerate(bones):
        a.translate(bone, [(0, 0, 0), (0.2 + k * 0.05, 0, 4), (0.4, 0, 0)])
    a = r.animation("ants_hurry")
    for k, bone in enumerate(bones):
        ax, _ = r.world[bone]
        a.translate(bone, [(0, 0, 0), (1.2, x + 420 - ax, 60, "stepped"), (2.2, x + 420 - ax, 60, "out"),
                           (2.8, 0, 0)])
        a.scale(bone, [(0, 1, 1), (1.0, 1, 1), (1.2, 0.1, 0.1, "stepped"), (2.2, 0.1, 0.1), (2.8, 1, 1)])
    a = r.animation("ant_wave")
    a.rotate(bones[0], [(0, 0), (0.2, 12), (0.4, -8), (0.6, 12), (0.8, -8), (1.0, 0)])
    a.translate(bones[0], [(0, 0, 0), (0.3, 0, 20), (0.6, 0, 0), (1.0, 0, 0)])
    return r


def flames(x, y, name="fire"):
    """A big fire at (x, y) that can cool into a bed of flowers. "fire_cool" (held on a
    higher track): the flames shrink away and flowers spring up."""
    r = Rig(name)
    tongues = [r.bone("flame%d" % k, "root", (x - 120 + k * 60, y)) for k in range(5)]
    blooms = [r.bone("bloom%d" % k, "root", (x - 160 + k * 54, y)) for k in range(7)]
    colours = [((255, 150, 180), (236, 90, 130)), ((200, 160, 255), (140, 100, 226)), ((255, 255, 255),
                                                                                      (220, 226, 246)),
               ((255, 200, 90), (246, 150, 50))]

    def flame(pen, fx, fy, h):
        outer = pen.mask(lambda d: d.smooth([(fx - h * 0.32, fy), (fx - h * 0.3, fy + h * 0.4), (fx - h * 0.05, fy + h),
                                             (fx + h * 0.1, fy + h * 0.55), (fx + h * 0.3, fy + h * 0.35),
                                             (fx + h * 0.3, fy)], steps=6))
        look.blob(pen, outer, FLAME, ink=(226, 90, 40), width=2.5)
        inner = pen.mask(lambda d: d.ellipse(fx, fy + h * 0.25, h * 0.15, h * 0.22))
        pen.paint((255, 250, 200), inner, 0.9)

    def logs(pen):
        m = pen.mask(lambda d: d.line([(x - 170, y - 6), (x + 170, y + 16)], 24),
                     lambda d: d.line([(x - 170, y + 16), (x + 170, y - 6)], 24))
        look.blob(pen, m, look.WOOD_DARK, width=2.5, shine=False)

    for k, bone in enumerate(tongues):
        fx, fy = r.world[bone]
        h = 150 + (k % 3) * 40 - abs(k - 2) * 20
        r.part_slot(bone, bone, Part("%s_%d" % (name, k), (fx - h * 0.4, fy - 4, fx + h * 0.4, fy + h + 4),
                                     lambda pen, fx=fx, fy=fy, h=h: flame(pen, fx, fy, h)))
    r.part_slot("logs", "root", Part(name + "_logs", (x - 190, y - 26, x + 190, y + 36), logs))
    for k, bone in enumerate(blooms):
        bx, by = r.world[bone]
        size = 1.4 + (k % 3) * 0.3
        r.part_slot(bone, bone, Part("%s_bloom%d" % (name, k), (bx - 32 * size, by - 6, bx + 36 * size, by + 72 * size),
                                     lambda pen, bx=bx, by=by, k=k, size=size: kit1.flower(
                                         pen, bx, by, colours[k % 4], size=size)))
    a = r.animation("default")
    for k, bone in enumerate(tongues):
        a.scale(bone, [(0, 1, 1), (0.25 + k * 0.05, 0.9, 1.15), (0.6, 1.05, 0.92), (0.9, 1, 1)])
    for bone in blooms:
        a.scale(bone, [(0, 0, 0), (0.9, 0, 0)])
    a = r.animation("fire_cool")
    for k, bone in enumerate(tongues):
        a.scale(bone, [(0, 1, 1), (0.2 + k * 0.1, 1.1, 1.2, "in"), (1.0 + k * 0.1, 0, 0)])
    for k, bone in enumerate(blooms):
        t = 0.8 + k * 0.12
        a.scale(bone, [(0, 0, 0), (t, 0, 0, "out"), (t + 0.4, 1.2, 1.2), (t + 0.6, 1, 1)])
    return r


def basket(x, y, name="basket"):
    """A little reed basket with a blanket, floating at (x, y). "basket_bob": it rocks
    on a wave."""
    r = Rig(name)
    r.bone("basket", "root", (x, y))

    def draw(pen):
        m = pen.mask(lambda d: d.smooth([(x - 90, y + 40), (x - 70, y), (x + 70, y), (x + 90, y + 40),
                                         (x, y + 34)], steps=6))
        look.blob(pen, m, BASKET, width=3)
        weave = pen.mask(*[lambda d, k=k: d.line([(x - 70 + k * 20, y + 4), (x - 76 + k * 22, y + 38)], 3)
                           for k in range(8)])
        pen.paint(look.darker(BASKET[1], 0.25), look.intersect(weave, m), 0.6)
        cover = pen.mask(lambda d: d.smooth([(x - 84, y + 40), (x - 40, y + 64), (x + 20, y + 70), (x + 80, y + 46),
                                             (x, y + 36)], steps=6))
        look.blob(pen, cover, ((150, 200, 255), (90, 140, 230)), width=2.5)
        dots = pen.mask(*[lambda d, k=k: d.circle(x - 50 + k * 22, y + 52 + (k % 2) * 6, 3.5) for k in range(6)])
        pen.paint(look.WHITE, look.intersect(dots, cover), 0.8)
    r.part_slot("basket", "basket", Part(name, (x - 100, y - 6, x + 100, y + 80), draw))
    a = r.animation("default")
    a.rotate("basket", [(0, 0), (1.0, 4), (2.0, -4), (3.0, 0)])
    ease_bob(a, "basket", 3.0, 8)
    a = r.animation("basket_bob")
    a.rotate("basket", [(0, 0), (0.3, 10), (0.7, -10), (1.1, 6), (1.6, 0)])
    a.translate("basket", [(0, 0, 0), (0.3, 0, 24), (0.7, 0, -6), (1.1, 0, 10), (1.6, 0, 0)])
    return r


def whale(x, y, name="whale"):
    """A big friendly whale swimming at (x, y), facing right. "spout": a fountain
    sprays from its head; "whale_smile": it rolls and grins."""
    r = Rig(name)
    r.bone("whale", "root", (x, y))
    r.bone("tail", "whale", (x - 220, y + 20))
    r.bone("spout", "whale", (x + 40, y + 110))

    def body(pen):
        m = pen.mask(lambda d: d.smooth([(x - 230, y + 20), (x - 120, y + 100), (x + 60, y + 112), (x + 210, y + 60),
                                         (x + 230, y - 10), (x + 140, y - 70), (x - 60, y - 64), (x - 200, y - 10)],
                                        steps=10))
        look.blob(pen, m, WHALE, width=3.5)
        belly = pen.mask(lambda d: d.ellipse(x + 60, y - 44, 150, 34))
        pen.paint((230, 240, 255), look.intersect(belly, m), 0.9)
        grooves = pen.mask(*[lambda d, k=k: d.curve([(x - 40 + k * 40, y - 30 - k * 2), (x - 20 + k * 40, y - 60)], 3)
                             for k in range(5)])
        pen.paint(look.darker((230, 240, 255), 0.15), look.intersect(look.intersect(grooves, belly), m), 0.7)
        look.eye(pen, x + 130, y + 30, 12)
        look.smile(pen, x + 170, y - 8, 32, 14, 5)
        look.cheek(pen, x + 140, y + 4, 16)

    def tail(pen):
        tx, ty = x - 220, y + 20
        m = pen.mask(lambda d: d.smooth([(tx + 20, ty - 20), (tx - 60, ty + 70), (tx - 30, ty + 20), (tx - 90, ty - 10),
                                         (tx - 20, ty - 10), (tx + 20, ty + 20)], steps=6))
        look.blob(pen, m, WHALE, width=3)

    def spout(pen):
        sx, sy = x + 40, y + 110
        m = pen.mask(lambda d: d.smooth([(sx - 10, sy), (sx - 30, sy + 80), (sx - 60, sy + 110), (sx, sy + 96),
                                         (sx + 60, sy + 110), (sx + 30, sy + 80), (sx + 10, sy)], steps=6))
        look.blob(pen, m, ((230, 246, 255), (150, 210, 250)), width=2.5)
        drops = pen.mask(*[lambda d, k=k: d.circle(sx - 60 + k * 30, sy + 126 + (k % 2) * 10, 7) for k in range(5)])
        look.blob(pen, drops, ((230, 246, 255), (150, 210, 250)), width=2, shade=False)

    r.part_slot("tail", "tail", Part(name + "_tail", (x - 320, y - 30, x - 190, y + 100), tail))
    r.part_slot("whale", "whale", Part(name, (x - 240, y - 80, x + 240, y + 122), body))
    r.part_slot("spout", "spout", Part(name + "_spout", (x - 30, y + 100, x + 110, y + 250), spout),
                color="ffffff00")
    a = r.animation("default")
    ease_bob(a, "whale", 3.0, 10)
    a.rotate("tail", [(0, 0), (0.75, 12), (2.25, -12), (3.0, 0)])
    a = r.animation("spout")
    a.rgba("spout", [(0, "ffffff00"), (0.1, "ffffffff"), (1.6, "ffffffff"), (2.0, "ffffff00")])
    a.scale("spout", [(0, 0.2, 0.1, "out"), (0.5, 1, 1), (1.2, 1.05, 1.1), (2.0, 0.8, 1.2)])
    a.scale("whale", [(0, 1, 1), (0.15, 1.03, 0.95), (0.4, 1, 1)])
    a = r.animation("whale_smile")
    a.rotate("whale", [(0, 0), (0.4, 8), (0.9, -6), (1.4, 0)])
    a.rotate("tail", [(0, 0), (0.3, 30), (0.6, -20), (0.9, 24), (1.4, 0)])
    return r


def reeds(x, y, count, name="reeds"):
    """Reeds by the water from x on. Idle: they sway."""
    r = Rig(name)
    bones = [r.bone("reed%d" % k, "root", (x + k * 34, y)) for k in range(count)]

    def reed(pen, rx, ry, h):
        m = pen.mask(lambda d: d.curve([(rx, ry), (rx + 6, ry + h * 0.5), (rx + 2, ry + h)], 7))
        look.blob(pen, m, PALM, width=2, shade=False, shine=False)
        head = pen.mask(lambda d: d.ellipse(rx + 2, ry + h + 14, 7, 20))
        look.blob(pen, head, TRUNK, width=2, shade=False)
    for k, bone in enumerate(bones):
        rx, ry = r.world[bone]
        h = 120 + (k * 37) % 60
        r.part_slot(bone, bone, Part("%s_%d" % (name, k), (rx - 12, ry - 4, rx + 16, ry + h + 40),
                                     lambda pen, rx=rx, ry=ry, h=h: reed(pen, rx, ry, h)))
    a = r.animation("default")
    for k, bone in enumerate(bones):
        a.rotate(bone, [(0, 0), (1.0 + (k % 3) * 0.3, 5 if k % 2 else -5), (2.6, 0)])
    return r


def cloud(x, y, w, h, name="cloud", mood="smile"):
    """A drifting cloud with a face. "cloud_puff": it puffs its cheeks and bounces."""
    r = Rig(name)
    r.bone("cloud", "root", (x, y))
    box = (x - w * 0.6, y - h * 0.6, x + w * 0.6, y + h * 0.7)
    r.slot("cloud", "cloud")
    r.region("cloud", Part(name, box, lambda pen: kit1.cloud(pen, x, y, w, h, mood=mood)))
    r.region("cloud", Part(name + "_puff", box, lambda pen: kit1.cloud(pen, x, y, w, h, mood="puff")), visible=False)
    a = r.animation("default")
    a.translate("cloud", [(0, 0, 0), (3.0, 30, 0), (6.0, 0, 0)])
    a = r.animation("cloud_puff")
    a.attachment("cloud", [(0, name + "_puff"), (1.2, name)])
    a.scale("cloud", [(0, 1, 1), (0.3, 1.15, 1.1), (0.6, 0.95, 1.0), (1.2, 1, 1)])
    return r


def front_water(name, top):
    """Water in front of the characters, up to height top. Idle: it swells."""
    r = Rig(name)
    r.bone("water", "root", (640, top))
    r.part_slot("water", "water", Part(name, (-80, -20, 1360, top + 30), lambda pen: water(pen, top)))
    a = r.animation("default")
    a.translate("water", [(0, 0, 0), (1.4, -10, 6), (2.8, 0, 0)])
    return r


def bow(r, bone, name="bow"):
    """Adds an action to r in which bone dips low and rises again, as in a bow."""
    a = r.animation(name)
    a.translate(bone, [(0, 0, 0), (0.5, 0, -40), (1.1, 0, -40), (1.6, 0, 0)])
    a.rotate(bone, [(0, 0), (0.5, -18), (1.1, -18), (1.6, 0)])
    a.scale(bone, [(0, 1, 1), (0.5, 1.08, 0.9), (1.1, 1.08, 0.9), (1.6, 1, 1)])
    return r
