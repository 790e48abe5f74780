"""The Tamberly logo shown by the loading scene: a rainbow over an open story book,
and the name in bouncy, colourful letters, on a transparent background."""

import math

from PIL import ImageFont

from art.canvas import SS, Canvas, draw_mask, intersect, linear_gradient, radial_gradient, subtract, text_mask, union
from art.kit import star_points
from fonts import system_font

WORDMARK_FONT = system_font("NotoSansDisplay-Bold.ttf")
INPUTS = [WORDMARK_FONT]

INK = (58, 42, 110)
LETTER_COLOURS = [
    (244, 88, 84),    # T coral
    (255, 150, 46),   # a orange
    (250, 200, 40),   # m sunflower
    (112, 196, 72),   # b leaf
    (38, 186, 172),   # e teal
    (64, 142, 236),   # r sky
    (146, 100, 222),  # l violet
    (238, 94, 168),   # y pink
]
RAINBOW = [(242, 92, 84), (255, 160, 60), (252, 212, 64), (120, 200, 90), (70, 160, 236), (150, 110, 224)]


def draw_rainbow(c, cx, cy):
    bands = len(RAINBOW)
    outer, width = 106.0, 10.5
    whole = draw_mask(c, lambda d: d.circle(cx, cy, outer + 4))
    hole = draw_mask(c, lambda d: d.circle(cx, cy, outer - bands * width - 2))
    upper = draw_mask(c, lambda d: d.rect((cx - outer - 6, cy - outer - 6, cx + outer + 6, cy)))
    rim = subtract(whole, hole)
    rim = intersect(rim, upper)
    c.shadow(rim, 0, 3, 3, INK, 0.18)
    c.paint((255, 255, 255), rim)
    for i, colour in enumerate(RAINBOW):
        r = outer - i * width
        band = subtract(draw_mask(c, lambda d: d.circle(cx, cy, r)),
                        draw_mask(c, lambda d: d.circle(cx, cy, r - width + 1.5)))
        band = intersect(band, upper)
        c.paint(colour, band)


def draw_book(c, cx, top):
    """An open book seen from the front: two curved pages over a violet cover."""
    half, depth = 100.0, 54.0

    def lift(t):
        return 16.0 * math.sin(t * math.pi * 0.6)

    def outline(side, width, drop):
        upper = [(cx + side * width * i / 32, top + 14 - lift(i / 32)) for i in range(33)]
        lower = [(cx + side * width * i / 32, top + depth + drop - lift(i / 32) * 0.7) for i in range(32, -1, -1)]
        return upper + lower

    cover_pts = outline(1, half + 10, 14)[::-1] + outline(-1, half + 10, 14)
    cover_pts = [(x, y + 6) for x, y in cover_pts]
    cover = draw_mask(c, lambda d: d.polygon(cover_pts))
    c.shadow(cover, 0, 5, 5, INK, 0.30)
    c.paint(linear_gradient(c.size, [(0, (176, 128, 240)), (1, (108, 70, 192))],
                            box=(0, top + 10, 0, top + depth + 20)), cover)
    for side in (-1, 1):
        stack = draw_mask(c, lambda d: d.polygon(outline(side, half + 3, 6)))
        c.paint((226, 206, 176), stack)
        m = draw_mask(c, lambda d: d.polygon(outline(side, half, 0)))
        shade = linear_gradient(c.size, [(0, (255, 253, 244)), (0.75, (255, 246, 222)), (1, (238, 222, 192))],
                                vertical=False,
                                box=(cx - half, 0, cx, 0) if side < 0 else (cx + half, 0, cx, 0))
        c.paint(shade, m)

        def rule_lines(d):
            for k in range(4):
                pts = []
                for i in range(17):
                    t = 0.16 + 0.66 * i / 16
                    pts.append((cx + side * half * t, top + 24 + k * 9 - lift(t) * (1 - k * 0.08)))
                d.line(pts, 2.2)
        c.paint((216, 198, 172), draw_mask(c, rule_lines), 0.85)
    spine = draw_mask(c, lambda d: d.line([(cx, top + 14), (cx, top + depth)], 2.6))
    c.paint((196, 168, 138), spine)


def draw_sparkles(c):
    for cx, cy, r, colour in [(88, 44, 13, (252, 200, 40)), (420, 40, 11, (238, 94, 168)),
                              (444, 118, 8, (64, 142, 236)), (60, 120, 7, (112, 196, 72))]:
        m = draw_mask(c, lambda d: d.polygon(star_points(cx, cy, r, r * 0.45)))
        c.shadow(m, 0, 2, 2, INK, 0.2)
        c.paint(colour, m)
        glint = draw_mask(c, lambda d: d.circle(cx - r * 0.15, cy - r * 0.2, r * 0.18))
        c.paint((255, 255, 255), glint, 0.8)


def draw_wordmark(c, text, baseline_y):
    size = 96.0
    font = ImageFont.truetype(WORDMARK_FONT, int(size * SS))
    advances = [font.getlength(text[: i + 1]) / SS for i in range(len(text))]
    starts = [0.0] + advances[:-1]
    tracking = 3.0
    total = advances[-1] + tracking * (len(text) - 1)
    left = (c.width - total) / 2
    letters = []
    for i, ch in enumerate(text):
        width = advances[i] - starts[i]
        x = left + starts[i] + tracking * i + width / 2
        bounce = -6.0 if i % 2 else 4.0
        tilt = (-6.0, 4.0, -3.0, 5.0, -4.0, 3.0, -5.0, 4.0)[i % 8]
        body = text_mask(c, ch, WORDMARK_FONT, size, (x, baseline_y + bounce), stroke=3.0, rotate=tilt)
        outline = text_mask(c, ch, WORDMARK_FONT, size, (x, baseline_y + bounce), stroke=9.0, rotate=tilt)
        letters.append((body, outline, LETTER_COLOURS[i % len(LETTER_COLOURS)]))

    all_outlines = letters[0][1]
    for _, outline, _ in letters[1:]:
        all_outlines = union(all_outlines, outline)
    c.shadow(all_outlines, 0, 6, 5, INK, 0.35)
    for body, outline, colour in letters:
        c.paint(INK, outline)
        light = tuple(min(255, int(v + (255 - v) * 0.45)) for v in colour)
        fill = linear_gradient(c.size, [(0, light), (0.55, colour), (1, tuple(int(v * 0.82) for v in colour))],
                               box=(0, baseline_y - 48, 0, baseline_y + 50))
        c.paint(fill, body)
    gloss = radial_gradient(c.size, (c.width / 2, baseline_y - 60), 150,
                            [(0, (255, 255, 255, 120)), (1, (255, 255, 255, 0))])
    for body, _, _ in letters:
        c.paint(gloss, body)


def logo():
    c = Canvas(500, 300)
    draw_rainbow(c, 250, 138)
    draw_book(c, 250, 92)
    draw_sparkles(c)
    draw_wordmark(c, "Tamberly", 220)
    return c.finish()


PICTURES = {
    "UI/resources-large/LOGO1.png": logo,
}
