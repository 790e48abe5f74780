"""Story badges: the round launcher of a story on the stage map, also shown large
in the story intro, and its smaller copy for the quick-access browser.

Story 1 is Noah's ark: the ark with a giraffe looking out, on friendly waves under
a rainbow.
"""

import math

from PIL import Image

from art.canvas import Canvas, draw_mask, intersect, linear_gradient, radial_gradient, subtract

INPUTS = []
INK = (58, 42, 110)
WIDTH, HEIGHT = 255, 258
THUMB_WIDTH, THUMB_HEIGHT = 196, 198


def wave_points(y, amplitude, period, phase, left, right, bottom):
    pts = [(left, bottom)]
    x = left
    while x <= right:
        pts.append((x, y + amplitude * math.sin((x + phase) / period * 2 * math.pi)))
        x += 2
    pts.append((right, bottom))
    return pts


def draw_scene(c, cx, cy, r):
    window = draw_mask(c, lambda d: d.circle(cx, cy, r))

    def clipped(m):
        return intersect(m, window)

    c.paint(linear_gradient(c.size, [(0, (120, 200, 250)), (0.62, (200, 236, 255)), (1, (255, 244, 220))],
                            box=(0, cy - r, 0, cy + r * 0.3)), window)
    c.paint(radial_gradient(c.size, (cx - r * 0.55, cy - r * 0.55), r * 0.7,
                            [(0, (255, 248, 210, 255)), (0.25, (255, 230, 120, 255)),
                             (0.3, (255, 236, 150, 120)), (1, (255, 240, 180, 0))]), window)

    colours = [(242, 92, 84), (255, 160, 60), (252, 212, 64), (120, 200, 90), (70, 160, 236), (150, 110, 224)]
    for i, colour in enumerate(colours):
        outer = r * 0.95 - i * 6.5
        band = subtract(draw_mask(c, lambda d: d.circle(cx + r * 0.18, cy + r * 0.25, outer)),
                        draw_mask(c, lambda d: d.circle(cx + r * 0.18, cy + r * 0.25, outer - 6.5)))
        c.paint(colour, clipped(band), 0.55)

    for (x, y, s) in [(cx + r * 0.45, cy - r * 0.5, 1.0), (cx - r * 0.1, cy - r * 0.7, 0.7)]:
        cloud = draw_mask(c, lambda d: [d.circle(x - 14 * s, y + 3 * s, 9 * s), d.circle(x, y - 3 * s, 13 * s),
                                        d.circle(x + 14 * s, y + 3 * s, 9 * s),
                                        d.rounded((x - 22 * s, y, x + 22 * s, y + 12 * s), 6 * s)])
        c.paint((255, 255, 255), clipped(cloud), 0.95)

    deck_y = cy + r * 0.28
    draw_giraffe(c, clipped, cx + r * 0.18, deck_y)
    draw_ark(c, clipped, cx, r, deck_y)
    draw_waves(c, clipped, cx, cy, r, deck_y)


def draw_giraffe(c, clipped, neck_x, deck_y):
    """A giraffe looking out from behind the ark's cabin."""
    neck = draw_mask(c, lambda d: d.line([(neck_x, deck_y - 20), (neck_x + 4, deck_y - 74)], 11))
    head = draw_mask(c, lambda d: d.ellipse((neck_x - 4, deck_y - 90, neck_x + 26, deck_y - 70)))
    horns = draw_mask(c, lambda d: [d.line([(neck_x + 2, deck_y - 86), (neck_x - 1, deck_y - 97)], 3),
                                    d.line([(neck_x + 9, deck_y - 88), (neck_x + 9, deck_y - 99)], 3)])
    c.paint((236, 170, 60), clipped(horns))
    c.paint((252, 200, 72), clipped(neck))
    c.paint((252, 200, 72), clipped(head))
    spots = draw_mask(c, lambda d: [d.circle(neck_x + 1, deck_y - 34, 3), d.circle(neck_x + 4, deck_y - 50, 2.6),
                                    d.circle(neck_x + 1, deck_y - 62, 2.4), d.circle(neck_x + 6, deck_y - 75, 2.2)])
    c.paint((214, 128, 52), clipped(spots))
    eye = draw_mask(c, lambda d: d.circle(neck_x + 14, deck_y - 82, 2.2))
    c.paint(INK, clipped(eye))
    cheek = draw_mask(c, lambda d: d.circle(neck_x + 20, deck_y - 76, 2.6))
    c.paint((246, 130, 120), clipped(cheek), 0.8)


def draw_ark(c, clipped, cx, r, deck_y):
    hull = [(cx - r * 0.78, deck_y - 6)]
    for i in range(21):
        t = i / 20.0
        x = cx - r * 0.62 + r * 1.24 * t
        y = deck_y + 34 * math.sin(math.pi * t) ** 0.6
        hull.append((x, y))
    hull.append((cx + r * 0.78, deck_y - 6))
    hull.append((cx + r * 0.70, deck_y - 2))
    hull.append((cx - r * 0.70, deck_y - 2))

    cabin = (cx - r * 0.36, deck_y - 44, cx + r * 0.30, deck_y)
    cabin_mask = draw_mask(c, lambda d: d.rounded(cabin, 4))
    roof = draw_mask(c, lambda d: d.polygon([(cabin[0] - 8, cabin[1] + 2), (cx - r * 0.03, cabin[1] - 24),
                                             (cabin[2] + 8, cabin[1] + 2)]))

    c.shadow(clipped(cabin_mask), 0, 2, 2, INK, 0.2)
    c.paint(linear_gradient(c.size, [(0, (250, 226, 176)), (1, (226, 188, 132))], box=(0, cabin[1], 0, cabin[3])),
            clipped(cabin_mask))
    for wx in (cabin[0] + 16, cabin[0] + 40):
        win = draw_mask(c, lambda d: d.rounded((wx - 8, cabin[1] + 10, wx + 8, cabin[1] + 28), 7))
        c.paint((255, 214, 110), clipped(win))
        frame = subtract(win, draw_mask(c, lambda d: d.rounded((wx - 6, cabin[1] + 12, wx + 6, cabin[1] + 26), 5.5)))
        c.paint((150, 96, 58), clipped(frame))
    c.paint(linear_gradient(c.size, [(0, (244, 104, 84)), (1, (206, 66, 66))], box=(0, cabin[1] - 24, 0, cabin[1])),
            clipped(roof))

    hull_mask = draw_mask(c, lambda d: d.polygon(hull))
    c.shadow(clipped(hull_mask), 0, 3, 3, INK, 0.25)
    c.paint(linear_gradient(c.size, [(0, (196, 124, 70)), (1, (136, 78, 44))], box=(0, deck_y - 6, 0, deck_y + 34)),
            clipped(hull_mask))
    planks = draw_mask(c, lambda d: [d.line([(cx - r * 0.66, deck_y + 6 + k * 9), (cx + r * 0.66, deck_y + 6 + k * 9)], 1.6)
                                     for k in range(3)])
    c.paint((112, 62, 34), clipped(intersect(planks, hull_mask)), 0.6)
    rail = draw_mask(c, lambda d: d.line([(cx - r * 0.78, deck_y - 5), (cx + r * 0.78, deck_y - 5)], 4))
    c.paint((226, 160, 96), clipped(rail))


def draw_waves(c, clipped, cx, cy, r, deck_y):
    for i, (y, colour, amp) in enumerate([(deck_y + 26, (86, 170, 236), 4.0), (deck_y + 40, (54, 136, 220), 5.0),
                                          (deck_y + 56, (40, 110, 200), 5.0)]):
        wave = draw_mask(c, lambda d: d.polygon(wave_points(y, amp, 34 - 4 * i, 11 * i, cx - r - 4, cx + r + 4,
                                                            cy + r + 4)))
        c.paint(colour, clipped(wave))
        crest = subtract(wave, draw_mask(c, lambda d: d.polygon(wave_points(y + 3, amp, 34 - 4 * i, 11 * i,
                                                                            cx - r - 4, cx + r + 4, cy + r + 4))))
        c.paint((255, 255, 255), clipped(crest), 0.55)


def badge(draw=draw_scene):
    """A story's round badge around the scene draw(c, cx, cy, r) paints in its window."""
    c = Canvas(WIDTH, HEIGHT)
    cx, cy, r = WIDTH / 2, HEIGHT / 2 - 4, 112.0
    ring = draw_mask(c, lambda d: d.circle(cx, cy, r + 4))
    c.shadow(ring, 0, 5, 4, INK, 0.35)
    c.paint((255, 255, 255), ring)
    gold = draw_mask(c, lambda d: d.circle(cx, cy, r - 1))
    c.paint(linear_gradient(c.size, [(0, (255, 222, 110)), (0.5, (250, 180, 50)), (1, (222, 130, 30))],
                            box=(0, cy - r, 0, cy + r)), gold)
    dots = draw_mask(c, lambda d: [d.circle(cx + (r - 8) * math.cos(a), cy + (r - 8) * math.sin(a), 2.2)
                                   for a in [k * math.pi / 12 for k in range(24)]])
    c.paint((255, 246, 200), dots, 0.9)
    inner_rim = draw_mask(c, lambda d: d.circle(cx, cy, r - 14))
    c.paint((255, 255, 255), inner_rim)
    draw(c, cx, cy, r - 17)
    shine = subtract(draw_mask(c, lambda d: d.circle(cx, cy, r - 1)), draw_mask(c, lambda d: d.circle(cx + 4, cy + 6, r - 1)))
    c.paint((255, 255, 255), shine, 0.35)
    return c.finish()


def thumbnail():
    return badge().convert("RGBa").resize((THUMB_WIDTH, THUMB_HEIGHT), Image.LANCZOS).convert("RGBA")


PICTURES = {
    "stage/1/resources-large/story1.png": badge,
    "UI/resources-large/story1.png": thumbnail,
}
