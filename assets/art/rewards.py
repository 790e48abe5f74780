"""Rewards: the medals, the page behind the medals and messenger dialogs with its title
ribbon, the messenger's prophet pictures and list items, and the account dialog.

The prophets are shown by a scene of their story, never by a figure: Noah's ark,
Abraham's fire turned to a garden, Moses' parted sea, Jesus' clay birds taking wing
and the Prophet Muhammad's mosque under the new moon.

The title ribbon comes in two halves, "titleLeft.png" and "titleRight.png", laid
240 apart in the medals dialog and 215 apart in the messenger: each half is a notched
end and a plain face that runs to the cut, so the halves join whatever the overlap.
"""

import math

from PIL import Image

from art import kit
from art.canvas import Canvas, draw_mask, intersect, linear_gradient, radial_gradient, subtract, union

INPUTS = []

MEDAL_WIDTH, MEDAL_HEIGHT = 170, 200

GEM_GREEN = ((150, 240, 170), (30, 170, 110))
GEM_BLUE = ((150, 210, 255), (40, 110, 220))
GEM_RED = ((255, 150, 160), (214, 40, 70))
ENAMEL_TEAL = ((110, 226, 210), (20, 140, 146))
ENAMEL_PINK = ((255, 170, 196), (222, 70, 120))
ENAMEL_VIOLET = ((190, 150, 250), (98, 60, 190))

PAGE_WIDTH, PAGE_HEIGHT = 640, 600
HALF_RIBBON = 244
WINDOW_WIDTH, WINDOW_HEIGHT = 116, 300


# ----------------------------------------------------------------------------- medals

def gem_emblem(colours):
    def draw(c, cx, cy, r):
        s = r * 0.62
        kit.faceted_gem(c, cx, cy + s * 0.05, s, colours, corner=0.04, rim=max(1.0, r * 0.05), shadow=(1, 1.5, 0.3),
                        cut=0.2, shades=(0.45, 0.25, 0.18))
    return draw


def enamel_emblem(enamel, glyph, glyph_colour=kit.WHITE):
    def draw(c, cx, cy, r):
        e = draw_mask(c, lambda d: d.circle(cx, cy, r * 0.86))
        c.paint(radial_gradient(c.size, (cx, cy - r * 0.4), r * 1.4, [(0, enamel[0]), (1, enamel[1])]), e)
        g = glyph(c, cx, cy, r * 0.58)
        c.shadow(g, 0, 1.5, 1.2, kit.mix(enamel[1], kit.INK, 0.4), 0.7)
        if glyph_colour == kit.WHITE:
            c.paint(kit.WHITE, g)
        else:
            c.paint(linear_gradient(c.size, [(0, glyph_colour[0]), (1, glyph_colour[1])],
                                    box=(0, cy - r * 0.6, 0, cy + r * 0.6)), g)
    return draw


def medal(metal, strap, emblem):
    def draw():
        c = Canvas(MEDAL_WIDTH, MEDAL_HEIGHT)
        r = 64
        kit.draw_medal(c, MEDAL_WIDTH / 2, MEDAL_HEIGHT - r - 8, r, metal, strap, emblem=emblem)
        return c.finish()
    return draw


def compass(c, cx, cy, s):
    return union(kit.g_star(c, cx, cy - 0.06 * s, s, inner=0.28, points=4),
                 draw_mask(c, lambda d: d.circle(cx, cy, 0.16 * s)))


# ----------------------------------------------------------------------------- pages

def page():
    """The page behind the medals and the messenger."""
    c = Canvas(PAGE_WIDTH, PAGE_HEIGHT)
    body = kit.panel(c, (8, 4, PAGE_WIDTH - 8, PAGE_HEIGHT - 12), 40)
    c.paint(radial_gradient(c.size, (PAGE_WIDTH / 2, PAGE_HEIGHT * 0.3), PAGE_WIDTH * 0.6,
                            [(0, (255, 250, 232, 160)), (1, (255, 250, 232, 0))]), body)
    kit.confetti(c, [(44, 44, 9, kit.SUN), (PAGE_WIDTH - 44, 44, 9, kit.PINK), (40, PAGE_HEIGHT - 52, 7, kit.SKY),
                     (PAGE_WIDTH - 40, PAGE_HEIGHT - 52, 7, kit.LEAF), (74, 70, 5, kit.VIOLET),
                     (PAGE_WIDTH - 74, 72, 5, kit.ORANGE)])
    return c.finish()


def left_ribbon():
    """The left half of the golden title ribbon; the right half is its mirror image."""
    w, h = HALF_RIBBON, 64
    c = Canvas(w, h)
    end_col = (228, 150, 50)
    end = draw_mask(c, lambda d: d.polygon([(2, 16), (64, 16), (64, 60), (2, 60), (18, 38)]))
    c.shadow(end, 0, 2, 2, kit.INK, 0.3)
    c.paint(linear_gradient(c.size, [(0, kit.mix(end_col, kit.WHITE, 0.15)), (1, end_col)], box=(0, 16, 0, 60)), end)
    c.paint((170, 96, 30), draw_mask(c, lambda d: d.polygon([(40, 52), (64, 60), (64, 50)])))
    face = draw_mask(c, lambda d: d.rect((40, 4, w + 1, 52)))
    # Only the end casts a shadow, so the halves join without a seam.
    c.shadow(intersect(face, draw_mask(c, lambda d: d.rect((30, 0, 90, h)))), 0, 2, 2, kit.INK, 0.2)
    c.paint(linear_gradient(c.size, [(0, (255, 232, 150)), (1, (248, 190, 70))], box=(0, 4, 0, 52)), face)
    for y, colour in ((8.5, kit.WHITE), (47.5, (220, 140, 40))):
        c.paint(colour, draw_mask(c, lambda d: d.rect((44, y - 0.9, w + 1, y + 0.9))), 0.7)
    return c.finish()


def right_ribbon():
    return left_ribbon().transpose(Image.FLIP_LEFT_RIGHT)


def progress_plate():
    """The plate under a medal page's progress caption (grey text)."""
    w, h = 300, 52
    c = Canvas(w, h)
    inner, _ = kit.plate(c, (3, 3, w - 3, h - 5), (h - 8) / 2, 3, [(0, (236, 232, 248)), (1, (250, 248, 255))],
                         shadow=(2, 2, 0.2))
    lip = subtract(inner, draw_mask(c, lambda d: d.rounded((6, 9, w - 6, h - 4), (h - 14) / 2)))
    c.paint((190, 180, 220), lip, 0.6)
    return c.finish()


# ----------------------------------------------------------------------------- messenger

def arch_window(scene):
    """A tall arched window framing one prophet's scene."""
    def draw():
        w, h = WINDOW_WIDTH, WINDOW_HEIGHT
        c = Canvas(w, h)

        def arch(d, inset):
            x0, x1, y1 = 4 + inset, w - 4 - inset, h - 8 - inset
            r = (x1 - x0) / 2
            d.ellipse((x0, 4 + inset, x1, 4 + inset + 2 * r))
            d.rounded((x0, 4 + inset + r, x1, y1), 12 - inset * 0.5)
        outer = draw_mask(c, lambda d: arch(d, 0))
        c.shadow(outer, 0, 3, 4, kit.INK, 0.35)
        c.paint(kit.WHITE, outer)
        gold = draw_mask(c, lambda d: arch(d, 4))
        c.paint(linear_gradient(c.size, [(0, kit.GOLD_RIM[0]), (1, kit.GOLD_RIM[1])], box=(0, 0, 0, h)), gold)
        window = draw_mask(c, lambda d: arch(d, 7))

        def clip(m):
            return intersect(m, window)
        scene(c, clip, window, w, h)
        c.paint(linear_gradient(c.size, [(0, kit.WHITE + (70,)), (0.45, kit.WHITE + (0,))], vertical=False,
                                box=(0, 0, w, 0)), window)
        return c.finish()
    return draw


def sky(c, window, h, stops):
    c.paint(linear_gradient(c.size, stops, box=(0, 0, 0, h)), window)


def scene_noah(c, clip, window, w, h):
    sky(c, window, h, [(0, (120, 196, 250)), (0.7, (206, 238, 255)), (1, (255, 244, 220))])
    for i, colour in enumerate([(242, 92, 84), (255, 160, 60), (252, 212, 64), (120, 200, 90), (70, 160, 236),
                                (150, 110, 224)]):
        band = subtract(draw_mask(c, lambda d: d.circle(w / 2, 170, 60 - i * 5)),
                        draw_mask(c, lambda d: d.circle(w / 2, 170, 55 - i * 5)))
        c.paint(colour, clip(band), 0.6)
    cabin = draw_mask(c, lambda d: d.rounded((34, 168, 82, 196), 3))
    c.paint((250, 224, 170), clip(cabin))
    roof = draw_mask(c, lambda d: d.polygon([(28, 170), (58, 152), (88, 170)]))
    c.paint((236, 96, 80), clip(roof))
    for wx in (46, 68):
        c.paint((190, 130, 70), clip(draw_mask(c, lambda d: d.rounded((wx - 5, 176, wx + 5, 188), 4))))
    hull = draw_mask(c, lambda d: d.polygon([(12, 194), (104, 194), (92, 222), (24, 222)]))
    c.paint(linear_gradient(c.size, [(0, (196, 124, 70)), (1, (136, 78, 44))], box=(0, 194, 0, 222)), clip(hull))
    for i, (y, colour) in enumerate([(214, (86, 170, 236)), (232, (54, 136, 220)), (252, (40, 110, 200))]):
        pts = [(0, h)] + [(x, y + 4 * math.sin((x + i * 9) / 14 * math.pi)) for x in range(0, w + 2, 2)] + [(w, h)]
        c.paint(colour, clip(draw_mask(c, lambda d: d.polygon(pts))))


def flame(x, base, height, width, sway):
    """A flame's outline: a round bottom that narrows to a tip bending with sway."""
    left, right = [], []
    for k in range(17):
        t = k / 16
        half = width / 2 * math.sin(math.pi * (0.35 + t * 0.65)) * (1 - t) ** 0.7
        bend = sway * t * t
        y = base - height * t
        left.append((x + bend - half, y))
        right.append((x + bend + half, y))
    return left + right[::-1]


def scene_abraham(c, clip, window, w, h):
    """The fire that was made cool: flames with flowers growing in them."""
    sky(c, window, h, [(0, (150, 200, 250)), (0.6, (214, 234, 252)), (1, (255, 244, 220))])
    base = h - 44
    outer = draw_mask(c, lambda d: [d.polygon(flame(x, base, height, width, sway)) for x, height, width, sway in
                                    [(28, 130, 44, -8), (62, 178, 52, 6), (94, 120, 40, 8)]])
    c.paint(linear_gradient(c.size, [(0, (255, 170, 70)), (1, (236, 80, 60))], box=(0, base - 180, 0, base)),
            clip(outer))
    inner = draw_mask(c, lambda d: [d.polygon(flame(x, base, height, width, sway)) for x, height, width, sway in
                                    [(30, 84, 26, -5), (62, 120, 32, 4), (92, 76, 24, 5)]])
    c.paint(linear_gradient(c.size, [(0, (255, 246, 170)), (1, (255, 196, 70))], box=(0, base - 120, 0, base)),
            clip(inner))
    hills = [(x, base - 4 - 5 * math.sin(x / 9)) for x in range(0, w + 2, 4)]
    grass = draw_mask(c, lambda d: d.polygon([(0, h)] + hills + [(w, h)]))
    c.paint(linear_gradient(c.size, [(0, (150, 220, 104)), (1, (70, 160, 62))], box=(0, base - 10, 0, h)), clip(grass))
    white, pink = (255, 255, 255), (255, 120, 170)
    for x, dy, colour in [(20, -2, white), (46, -26, pink), (80, -10, white), (98, -50, pink), (30, -70, white),
                          (64, -92, pink), (58, 14, white), (96, 20, pink), (64, -46, white)]:
        y = base + dy
        petals = draw_mask(c, lambda d: [d.circle(x + 6 * math.cos(math.radians(a)), y + 6 * math.sin(math.radians(a)),
                                                  4.4) for a in range(-90, 270, 72)])
        c.shadow(clip(petals), 0, 1, 1, kit.INK, 0.25)
        c.paint(colour, clip(petals))
        c.paint((250, 190, 40), clip(draw_mask(c, lambda d: d.circle(x, y, 3))))


def scene_moses(c, clip, window, w, h):
    sky(c, window, h, [(0, (130, 200, 250)), (1, (230, 246, 255))])
    path = draw_mask(c, lambda d: d.polygon([(w / 2 - 6, 120), (w / 2 + 6, 120), (w / 2 + 34, h), (w / 2 - 34, h)]))
    c.paint(linear_gradient(c.size, [(0, (250, 226, 170)), (1, (232, 192, 130))], box=(0, 120, 0, h)), clip(path))
    for side in (-1, 1):
        pts = [(w / 2 + side * 8, 112)]
        for k in range(0, 21):
            y = 112 + (h - 112) * k / 20
            pts.append((w / 2 + side * (10 + 28 * k / 20 + 3 * math.sin(k * 1.3)), y))
        pts += [(w / 2 + side * 70, h), (w / 2 + side * 70, 100)]
        wall = draw_mask(c, lambda d: d.polygon(pts))
        c.paint(linear_gradient(c.size, [(0, (90, 180, 240)), (1, (30, 100, 200))], box=(0, 100, 0, h)), clip(wall))
        foam = subtract(kit.grow(wall, 2), wall)
        c.paint(kit.WHITE, clip(foam), 0.8)
        for k in range(5):
            y = 140 + k * 30
            ripple = draw_mask(c, lambda d: d.arc(w / 2 + side * 40, y, 10, 200, 340, 2))
            c.paint(kit.WHITE, clip(intersect(ripple, wall)), 0.5)
    staff = draw_mask(c, lambda d: [d.line([(w / 2 + 4, h - 40), (w / 2 - 6, 140)], 4),
                                    d.arc(w / 2 - 12, 142, 6, 180, 360, 4)])
    c.paint((150, 92, 50), clip(staff))
    sun = draw_mask(c, lambda d: d.circle(w / 2 + 26, 70, 12))
    c.paint((255, 236, 150), clip(sun))


def scene_jesus(c, clip, window, w, h):
    sky(c, window, h, [(0, (150, 206, 250)), (0.75, (220, 240, 255)), (1, (255, 246, 226))])
    hill = draw_mask(c, lambda d: d.ellipse((-40, h - 70, w + 40, h + 80)))
    c.paint(linear_gradient(c.size, [(0, (170, 224, 120)), (1, (90, 170, 70))], box=(0, h - 70, 0, h)), clip(hill))

    def bird(x, y, s, colour):
        body = draw_mask(c, lambda d: [d.ellipse((x - 10 * s, y - 5 * s, x + 10 * s, y + 5 * s)),
                                       d.circle(x + 10 * s, y - 3 * s, 4.5 * s),
                                       d.polygon([(x - 8 * s, y), (x - 18 * s, y - 5 * s), (x - 16 * s, y + 4 * s)]),
                                       d.polygon([(x - 3 * s, y - 2 * s), (x + 4 * s, y - 2 * s),
                                                  (x - 6 * s, y - 18 * s)])])
        c.shadow(clip(body), 0, 1, 1, kit.INK, 0.2)
        c.paint(colour, clip(body))
        c.paint((250, 170, 60), clip(draw_mask(c, lambda d: d.polygon([(x + 14 * s, y - 4 * s), (x + 19 * s, y - 2 * s),
                                                                        (x + 14 * s, y - 1 * s)]))))
        c.paint(kit.INK, clip(draw_mask(c, lambda d: d.circle(x + 11 * s, y - 4 * s, 1.1 * s))))
    bird(54, h - 62, 1.0, (196, 140, 96))
    bird(40, 168, 1.05, (232, 206, 180))
    bird(70, 110, 1.1, (255, 255, 255))
    bird(44, 58, 0.9, (255, 255, 255))
    for x, y in [(88, 50), (22, 96), (96, 150)]:
        c.paint((255, 240, 170), clip(draw_mask(c, lambda d: d.polygon(kit.star_points(x, y, 5, 2.2)))))


def scene_muhammad(c, clip, window, w, h):
    sky(c, window, h, [(0, (46, 40, 110)), (0.6, (110, 90, 170)), (1, (250, 180, 140))])
    for x, y, r in [(22, 60, 1.6), (90, 44, 1.3), (30, 120, 1.1), (96, 110, 1.5), (64, 30, 1.1), (80, 150, 1.0)]:
        c.paint((255, 244, 200), clip(draw_mask(c, lambda d: d.circle(x, y, r))))
    moon = subtract(draw_mask(c, lambda d: d.circle(62, 78, 16)), draw_mask(c, lambda d: d.circle(69, 72, 14)))
    c.paint((255, 230, 140), clip(moon))
    base = h - 30
    building = draw_mask(c, lambda d: [d.rect((20, base - 70, 96, base + 40)),
                                       d.ellipse((30, base - 122, 86, base - 58)),
                                       d.rect((14, base - 150, 24, base + 40)),
                                       d.polygon([(12, base - 150), (19, base - 168), (26, base - 150)]),
                                       d.rect((92, base - 150, 102, base + 40)),
                                       d.polygon([(90, base - 150), (97, base - 168), (104, base - 150)])])
    c.paint(linear_gradient(c.size, [(0, (255, 248, 236)), (1, (232, 214, 200))], box=(0, base - 170, 0, base)),
            clip(building))
    finial = draw_mask(c, lambda d: [d.line([(58, base - 122), (58, base - 134)], 2),
                                     d.circle(58, base - 136, 3)])
    c.paint((250, 196, 70), clip(finial))
    arches = draw_mask(c, lambda d: [d.ellipse((48, base - 52, 68, base - 32)), d.rect((48, base - 42, 68, base)),
                                     d.ellipse((30, base - 50, 40, base - 40)), d.rect((30, base - 45, 40, base - 26)),
                                     d.ellipse((76, base - 50, 86, base - 40)), d.rect((76, base - 45, 86, base - 26))])
    c.paint((120, 96, 170), clip(arches))
    ground = draw_mask(c, lambda d: d.rect((0, base, w, h)))
    c.paint((230, 200, 160), clip(ground))


def cup_mark():
    """The mark of an earned medal in the messenger's list: a golden cup."""
    size = 36
    c = Canvas(size, size)
    cup = kit.g_cup(c, size / 2, size / 2 + size * 0.02, size * 0.42)
    kit.sticker(c, cup, kit.SUN[0], kit.SUN[1], outline=1.8, box=(0, 0, 0, size))
    return c.finish()


def list_item(enabled):
    """One row of a prophet's medal list, 280 × 56; its text is centred in grey."""
    def draw():
        w, h = 280, 56
        c = Canvas(w, h)
        colours = ((238, 252, 236), (212, 240, 206)) if enabled else ((242, 241, 246), (228, 226, 234))
        inner, _ = kit.plate(c, (3, 3, w - 3, h - 5), 18, 3, [(0, colours[0]), (1, colours[1])],
                             shadow=(2, 2, 0.22 if enabled else 0.12))
        edge = subtract(inner, kit.shrink(inner, 1.5))
        c.paint((150, 206, 140) if enabled else (206, 204, 216), edge)
        if enabled:
            kit.gloss(c, (20, 8, w - 20, 22), 7, 110)
        return c.finish()
    return draw


def scroll_track():
    w, h = 14, 300
    c = Canvas(w, h)
    m = draw_mask(c, lambda d: d.rounded((2, 2, w - 2, h - 2), (w - 4) / 2))
    c.paint((228, 222, 244), m)
    c.paint((196, 186, 226), subtract(m, draw_mask(c, lambda d: d.rounded((2, 4, w - 2, h), (w - 4) / 2))), 0.9)
    return c.finish()


# ----------------------------------------------------------------------------- account

def account_panel():
    w, h = 700, 560
    c = Canvas(w, h)
    body = kit.panel(c, (8, 4, w - 8, h - 12), 44)
    c.paint(radial_gradient(c.size, (w / 2, 110), 300, [(0, (255, 236, 190, 170)), (1, (255, 236, 190, 0))]), body)
    kit.confetti(c, [(60, 54, 10, kit.SUN), (w - 60, 54, 10, kit.PINK), (104, 92, 6, kit.SKY),
                     (w - 104, 96, 6, kit.LEAF), (40, 200, 6, kit.VIOLET), (w - 40, 210, 6, kit.ORANGE)])
    return c.finish()


def star_mascot():
    """The account dialog's avatar: a smiling star in a golden ring."""
    size = 150
    c = Canvas(size, size)
    cx, cy = size / 2, size / 2 - 2
    r = size / 2 - 9
    window = kit.disc_face(c, cx, cy, r, ((255, 244, 200), (255, 206, 120)), rim=6)
    rays = draw_mask(c, lambda d: [d.polygon([(cx, cy), (cx + r * 1.2 * math.cos(math.radians(a - 8)),
                                                         cy + r * 1.2 * math.sin(math.radians(a - 8))),
                                              (cx + r * 1.2 * math.cos(math.radians(a + 8)),
                                               cy + r * 1.2 * math.sin(math.radians(a + 8)))])
                                   for a in range(0, 360, 30)])
    c.paint(kit.WHITE, intersect(rays, window), 0.35)
    star = kit.g_star(c, cx, cy + 4, r * 0.8, inner=0.56)
    kit.sticker(c, star, kit.SUN[0], kit.ORANGE[1], outline=3, shadow=0.3, box=(0, cy - r * 0.7, 0, cy + r * 0.8))
    kit.draw_face(c, lambda m: m, cx, cy + 6, r * 0.34)
    return c.finish()


def tray():
    """The tray the account tiles stand on; their captions lie on it."""
    w, h = 560, 120
    c = Canvas(w, h)
    box = (6, 6, w - 6, h - 10)
    inner, inner_box = kit.plate(c, box, 34, 4, [(0, (222, 238, 252)), (1, (240, 248, 255))], shadow=None)
    lower = (inner_box[0], inner_box[1] + 6, inner_box[2], inner_box[3] + 12)
    lip = subtract(inner, draw_mask(c, lambda d: d.rounded(lower, 30)))
    c.paint((150, 186, 228), lip, 0.5)
    outer = draw_mask(c, lambda d: d.rounded(box, 34))
    c.paint(kit.PAPER_EDGE, subtract(kit.grow(outer, 1.5), outer))
    return c.finish()


def tile_icon(glyph, colours):
    def draw():
        size = 64
        c = Canvas(size, size)
        kit.sticker(c, glyph(c, size / 2, size / 2, size * 0.42), colours[0], colours[1], outline=3, shadow=0.3,
                    box=(0, 4, 0, size - 4))
        return c.finish()
    return draw


def diamond_icon():
    size = 64
    c = Canvas(size, size)
    gem_emblem(((150, 236, 255), (40, 130, 230)))(c, size / 2, size / 2 - 1, size * 0.6)
    return c.finish()


def insignia_icon():
    size = 64
    c = Canvas(size, size)
    cx, cy = size / 2, size / 2
    kit.sticker(c, kit.g_rosette(c, cx, cy, size * 0.42), kit.CORAL[0], kit.CORAL[1], outline=3, shadow=0.3,
                box=(0, 4, 0, size - 4))
    middle = draw_mask(c, lambda d: d.circle(cx, cy - size * 0.11, size * 0.17))
    c.paint(linear_gradient(c.size, [(0, kit.SUN[0]), (1, kit.SUN[1])], box=(0, cy - size * 0.28, 0, cy + size * 0.06)),
            middle)
    kit.white_glyph(c, kit.g_star(c, cx, cy - size * 0.11, size * 0.12), kit.SUN[1])
    return c.finish()


def ranking_button():
    w, h = 280, 64
    c = Canvas(w, h)
    kit.pill(c, (4, 3, w - 4, h - 5), kit.VIOLET)
    cup = kit.g_cup(c, 38, h / 2 - 1, 17)
    kit.sticker(c, cup, kit.SUN[0], kit.SUN[1], outline=2, shadow=0.25, box=(0, 14, 0, h - 14))
    return c.finish()


PICTURES = {
    # The result dialog of a gem shows medal<N>: 2 for a bronze gem, 3 for a silver one.
    "UI/resources-large/medal1.png": medal(kit.GOLD, kit.LEAF, gem_emblem(GEM_GREEN)),
    "UI/resources-large/medal2.png": medal(kit.BRONZE, kit.SKY, gem_emblem(GEM_BLUE)),
    "UI/resources-large/medal3.png": medal(kit.SILVER, kit.CORAL, gem_emblem(GEM_RED)),
    "UI/resources-large/medal4.png": medal(kit.GOLD, kit.TEAL, enamel_emblem(ENAMEL_TEAL, compass)),
    "UI/resources-large/medal5.png": medal(kit.GOLD, kit.PINK, enamel_emblem(ENAMEL_PINK, kit.g_heart)),
    "UI/resources-large/medal6.png": medal(kit.GOLD, kit.VIOLET, enamel_emblem(ENAMEL_VIOLET, kit.g_star, kit.SUN)),
    "UI/resources-large/backgroundPage.png": page,
    "UI/resources-large/titleLeft.png": left_ribbon,
    "UI/resources-large/titleRight.png": right_ribbon,
    "UI/resources-large/button.png": progress_plate,
    "UI/resources-large/messengerSprite1.png": arch_window(scene_noah),
    "UI/resources-large/messengerSprite2.png": arch_window(scene_abraham),
    "UI/resources-large/messengerSprite3.png": arch_window(scene_moses),
    "UI/resources-large/messengerSprite4.png": arch_window(scene_jesus),
    "UI/resources-large/messengerSprite5.png": arch_window(scene_muhammad),
    "UI/resources-large/messengerJam.png": cup_mark,
    "UI/resources-large/messengerItemListEnable.png": list_item(True),
    "UI/resources-large/messengerItemListDisable.png": list_item(False),
    "UI/resources-large/messengerScrollBackground.png": scroll_track,
    "UI/resources-large/AccountBackground.png": account_panel,
    "UI/resources-large/AccountAvatar.png": star_mascot,
    "UI/resources-large/AccountBackgrounditem.png": tray,
    "UI/resources-large/AccountKardMessenger.png": tile_icon(kit.g_cards, kit.VIOLET),
    "UI/resources-large/AccountDiamond.png": diamond_icon,
    "UI/resources-large/AccountInsignia.png": insignia_icon,
    "UI/resources-large/AccountBtnranking.png": ranking_button,
}
