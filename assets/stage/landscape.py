"""The stage map's painted landscape, as still Spine skeletons on three parallax
layers: far mountains (ratio 0.2), rolling hills (0.5) and the near land with the
winding road the story launchers stand on (1.0), cut into four pieces.

Shapes of one kind are gathered into one mask and painted once, so the wide pieces
stay quick to draw.
"""

import math
import random

from art import kit
from art.canvas import union
from stage import layout
from story1 import look
from story1.rig import Part, Rig, folder_outputs, sources

FOLDER = "stage/1/resources-large/"

MOUNTAIN = ((176, 178, 232), (140, 150, 212))
SNOW = ((255, 255, 255), (226, 232, 250))
HILL_FAR = ((176, 228, 160), (132, 200, 132))
HILL_NEAR = ((150, 214, 116), (108, 184, 96))
ROAD = ((255, 232, 170), (240, 196, 120))
CANOPIES = [((150, 222, 110), (78, 170, 70)), ((120, 204, 120), (56, 148, 86)), ((186, 226, 96), (112, 176, 58))]
TRUNK = ((190, 128, 80), (140, 90, 56))
PETALS = [(255, 150, 180), (255, 255, 255), (200, 160, 255), (255, 210, 90)]


def wavy(x0, x1, y0, crest, step=8):
    pts = [(x0, y0)]
    x = x0
    while x <= x1 + step:
        pts.append((x, crest(x)))
        x += step
    pts.append((x1 + step, y0))
    return pts


# ----------------------------------------------------------------------------- far layers

def mountains_part():
    # Below 382 the far hills always cover them: what no one sees is not drawn.
    box = (-700, 382, 1960, 534)
    peaks = [(-700, 400), (-560, 470), (-420, 410), (-250, 520), (-60, 420), (120, 500), (300, 430), (470, 530),
             (640, 420), (820, 490), (1000, 410), (1180, 525), (1360, 430), (1540, 490), (1720, 420), (1960, 470)]

    def draw(pen):
        body = pen.mask(lambda d: d.polygon([(box[0], box[1])] + peaks + [(box[2], box[1])]))
        look.fill(pen, body, MOUNTAIN)
        pen.paint(pen.vertical([(0, (255, 255, 255, 0)), (1, (236, 240, 255, 200))], 420, 160), body)
        caps = []
        for (xa, ya), (xb, yb), (xc, yc) in zip(peaks, peaks[1:], peaks[2:]):
            if yb > ya and yb > yc and yb > 480:
                caps.append([(xb - (xb - xa) * 0.28, yb - (yb - ya) * 0.28), (xb, yb),
                             (xb + (xc - xb) * 0.28, yb - (yb - yc) * 0.28), (xb + 10, yb - 40), (xb - 12, yb - 34)])
        snow = pen.mask(*[lambda d, c=c: d.smooth(c, steps=4) for c in caps])
        look.fill(pen, snow, SNOW, 0.95)
    return Part("mountains", box, draw, scale=2)


def hills_part():
    # Below 360 the near land always covers them.
    box = (-1500, 360, 2740, 462)

    def far(x):
        return 420 + 26 * math.sin(x / 300.0 + 0.4) + 12 * math.sin(x / 120.0)

    def near(x):
        return 372 + 30 * math.sin(x / 380.0 + 2.0) + 10 * math.sin(x / 150.0 + 1.0)

    def draw(pen):
        back = pen.mask(lambda d: d.polygon(wavy(box[0], box[2], box[1], far, 12)))
        look.outline(pen, back, look.darker(HILL_FAR[0], 0.12), 4)
        look.fill(pen, back, HILL_FAR)
        # Round little trees along the far crest.
        rng = random.Random(7)
        blobs = []
        x = box[0] + 40
        while x < box[2] - 40:
            r = rng.uniform(12, 20)
            blobs.append(lambda d, x=x, r=r: d.circle(x, far(x) - r * 0.3, r))
            x += rng.uniform(70, 190)
        trees = pen.mask(*blobs)
        look.blob(pen, trees, ((126, 196, 112), (96, 168, 96)), width=3, shine=False)
        front = pen.mask(lambda d: d.polygon(wavy(box[0], box[2], box[1], near, 12)))
        look.outline(pen, front, look.darker(HILL_NEAR[0], 0.15), 4)
        look.fill(pen, front, HILL_NEAR)
        look.rim_shade(pen, front, (255, 255, 220), -12, 0.25)
    return Part("hills", box, draw, scale=2.2)


# ----------------------------------------------------------------------------- near land

def near_launcher(x, reach):
    return any(abs(x - lx) < reach for _, lx, _, _ in layout.LAUNCHERS)


def scenery(seed=11):
    """Trees along the back of the land and bushes and flowers in front, kept clear of
    the launchers, the pond and the road."""
    rng = random.Random(seed)
    trees, bushes, flowers = [], [], []
    x = layout.LAND_LEFT + 60
    while x < layout.LAND_RIGHT - 40:
        if not near_launcher(x, 190):
            s = rng.uniform(0.68, 0.8)
            trees.append((x, layout.ground_crest(x) - rng.uniform(14, 34), s, rng.randrange(len(CANOPIES))))
        x += rng.uniform(90, 170)
    x = layout.LAND_LEFT + 30
    while x < layout.LAND_RIGHT - 30:
        px, _, pw, _ = layout.POND
        if not near_launcher(x, 160) and abs(x - px) > pw + 60:
            bushes.append((x, rng.uniform(8, 30), rng.uniform(0.7, 1.2)))
        x += rng.uniform(150, 320)
    for _ in range(240):
        fx = rng.uniform(layout.LAND_LEFT, layout.LAND_RIGHT)
        fy = rng.uniform(20, 330)
        flowers.append((fx, fy, rng.randrange(len(PETALS))))
    return trees, bushes, flowers


def road_y(x, pts):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x1 <= x <= x0:
            return y0 + (y1 - y0) * (x0 - x) / (x0 - x1 or 1)
    return pts[-1][1]


def land_part(index, box):
    trees, bushes, flowers = scenery()
    road = layout.road_points()
    x0, _, x1, _ = box

    def inside(x, margin):
        return x0 - margin < x < x1 + margin

    def draw(pen):
        ground = pen.mask(lambda d: d.polygon(wavy(x0 - 20, x1 + 20, 0, layout.ground_crest)))
        look.outline(pen, ground, look.darker(look.GRASS[0], 0.2), 3)
        look.fill(pen, ground, ((156, 222, 104), (100, 182, 76)))
        look.rim_shade(pen, ground, (255, 255, 220), -10, 0.25)
        # A lighter meadow band where the road runs.
        meadow = pen.mask(lambda d: d.polygon(wavy(x0 - 20, x1 + 20, 0, lambda x: layout.ground_crest(x) - 70)))
        pen.paint((200, 240, 140), meadow, 0.25)

        back = [t for t in trees if inside(t[0], 90)]
        trunks = pen.mask(*[lambda d, t=t: d.rect(t[0] - 9 * t[2], t[1] - 4, t[0] + 9 * t[2], t[1] + 52 * t[2], 5)
                            for t in back])
        look.blob(pen, trunks, TRUNK, width=2.5, shine=False, shade=False)
        for k, face in enumerate(CANOPIES):
            crowns = [t for t in back if t[3] == k]
            if not crowns:
                continue
            m = pen.mask(*[lambda d, t=t: [d.circle(t[0], t[1] + 86 * t[2], 44 * t[2]),
                                           d.circle(t[0] - 34 * t[2], t[1] + 64 * t[2], 32 * t[2]),
                                           d.circle(t[0] + 34 * t[2], t[1] + 66 * t[2], 34 * t[2])] for t in crowns])
            look.blob(pen, m, face, width=3)

        px, py, pw, ph = layout.POND
        if inside(px, pw + 40):
            shore = pen.mask(lambda d: d.ellipse(px, py, pw + 16, ph + 12))
            look.fill(pen, shore, ((236, 222, 170), (214, 190, 130)))
            water = pen.mask(lambda d: d.ellipse(px, py, pw, ph))
            look.blob(pen, water, look.WATER, width=3, shade=False)
            ripples = pen.mask(lambda d: d.curve([(px - 90, py + 8), (px - 60, py + 14), (px - 30, py + 8)], 3),
                               lambda d: d.curve([(px + 40, py - 14), (px + 80, py - 8), (px + 120, py - 14)], 3))
            pen.paint((255, 255, 255), ripples, 0.6)
            pads = pen.mask(lambda d: d.ellipse(px - 150, py - 6, 30, 12), lambda d: d.ellipse(px + 130, py + 18, 24, 10))
            look.blob(pen, pads, look.LEAF, width=2, shade=False, shine=False)

        visible_road = [p for p in road if inside(p[0], 80)]
        if len(visible_road) > 1:
            edge = pen.mask(lambda d: d.line(visible_road, 70))
            look.fill(pen, edge, ((214, 170, 104), (190, 140, 84)))
            path = pen.mask(lambda d: d.line(visible_road, 60))
            look.fill(pen, path, ROAD)
            stones = []
            x = x1 + 40
            while x > x0 - 40:
                stones.append(lambda d, x=x: d.ellipse(x, road_y(x, road), 9, 5))
                x -= 46
            pen.paint((255, 250, 236), pen.mask(*stones), 0.85)
            # A round stone stand under each launcher.
            stands = [(lx, ly - layout.BADGE_HALF_HEIGHT + 14) for _, lx, ly, _ in layout.LAUNCHERS if inside(lx, 140)]
            if stands:
                shade = pen.mask(*[lambda d, s=s: d.ellipse(s[0], s[1] - 4, 96, 26) for s in stands])
                pen.paint(kit.INK, shade, 0.18)
                top = pen.mask(*[lambda d, s=s: d.ellipse(s[0], s[1] + 4, 84, 22) for s in stands])
                look.blob(pen, top, ((236, 226, 214), (196, 184, 176)), width=3, shine=False)

        front = [b for b in bushes if inside(b[0], 80)]
        if front:
            m = pen.mask(*[lambda d, b=b: [d.circle(b[0] - 30 * b[2], b[1] + 20 * b[2], 26 * b[2]),
                                           d.circle(b[0], b[1] + 32 * b[2], 34 * b[2]),
                                           d.circle(b[0] + 30 * b[2], b[1] + 20 * b[2], 26 * b[2]),
                                           d.rect(b[0] - 52 * b[2], b[1], b[0] + 52 * b[2], b[1] + 22 * b[2], 10)]
                           for b in front])
            look.blob(pen, m, ((120, 200, 90), (66, 150, 70)), width=3)
        for k, colour in enumerate(PETALS):
            dots = [f for f in flowers if f[2] == k and inside(f[0], 10)
                    and abs(f[1] - road_y(f[0], road)) > 44 and not near_launcher(f[0], 130)]
            if not dots:
                continue
            m = pen.mask(*[lambda d, f=f: [d.circle(f[0] + 5 * math.cos(a), f[1] + 5 * math.sin(a), 3.6)
                                           for a in (0, 1.26, 2.51, 3.77, 5.03)] for f in dots])
            look.outline(pen, m, look.darker(colour, 0.3), 1.2)
            pen.paint(colour, m)
            middles = pen.mask(*[lambda d, f=f: d.circle(f[0], f[1], 2.4) for f in dots])
            pen.paint((255, 200, 60), middles)
    return Part("land%d" % (index + 1), box, draw)


def still(name, part):
    def build():
        r = Rig(name)
        r.part_slot(name, "root", part())
        return r
    build.__name__ = name
    return build


RIGS = [still("mountains", mountains_part), still("hills", hills_part)] + [
    still("land%d" % (i + 1), lambda i=i, b=b: land_part(i, b)) for i, b in enumerate(layout.land_piece_boxes())]
INPUTS = sources("rig", "look", "cast") + [layout.__file__]


PICTURES, FILES = folder_outputs(FOLDER, RIGS)
