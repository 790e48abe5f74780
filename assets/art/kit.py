"""The interface's shared look: its palette, panels, buttons, badges, the children's
portraits and the icon glyphs.

Glyphs are masks: glyph(c, cx, cy, s) covers about 2s × 2s around (cx, cy), so one
drawing serves a 20-pixel dot and a 120-pixel illustration. Buttons and panels take
a glyph and paint it white on their face; icons paint it in colour with a white
sticker outline.
"""

import math

from PIL import ImageFilter

from art.canvas import SS, Canvas, draw_mask, intersect, linear_gradient, radial_gradient, subtract, union

INK = (58, 42, 110)
WHITE = (255, 255, 255)

# Faces of buttons and badges, (top, bottom) of their vertical gradient.
TEAL = ((70, 214, 196), (22, 150, 150))
PINK = ((255, 128, 150), (222, 70, 110))
ORANGE = ((255, 196, 84), (244, 124, 40))
VIOLET = ((184, 146, 246), (122, 82, 206))
SKY = ((112, 190, 252), (48, 122, 222))
LEAF = ((150, 220, 104), (70, 164, 62))
CORAL = ((255, 146, 124), (230, 72, 72))
SUN = ((255, 226, 100), (246, 170, 36))
GREY = ((210, 208, 224), (150, 146, 176))
GOLD_RIM = ((255, 224, 128), (214, 150, 50))
CORAL_RIBBON = ((255, 124, 110), (222, 66, 70))
BLUE_RIBBON = ((96, 170, 250), (44, 100, 206))

# Panels: a warm paper body inside a white rim.
PAPER = ((255, 252, 244), (252, 240, 218))
PAPER_EDGE = (236, 214, 180)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def grow(mask, px):
    """The shape widened by about px picture pixels, with rounded corners."""
    soft = mask.filter(ImageFilter.GaussianBlur(px * SS / 1.3))
    return union(mask, soft.point(lambda v: 255 if v >= 24 else v * 255 // 24))


def shrink(mask, px):
    inverted = mask.point(lambda v: 255 - v)
    return subtract(mask, grow(inverted, px))


def gloss(c, box, radius, strength=130):
    """A soft white highlight in the upper part of a face."""
    m = draw_mask(c, lambda d: d.rounded(box, radius))
    c.paint(linear_gradient(c.size, [(0, WHITE + (strength,)), (1, WHITE + (0,))], box=box), m)


def plate(c, box, radius, inset, face, rim=WHITE, shadow=(3, 3, 0.3)):
    """A rounded plate: a face inset by inset in a rim of colour rim, over a soft shadow
    (dy, blur, opacity; None for none). face is a colour or gradient stops
    [(position, colour), ...] running down the face. Returns the face's mask and box."""
    x0, y0, x1, y1 = box
    outer = draw_mask(c, lambda d: d.rounded(box, radius))
    if shadow:
        dy, blur, opacity = shadow
        c.shadow(outer, 0, dy, blur, INK, opacity)
    c.paint(rim, outer)
    inner_box = (x0 + inset, y0 + inset, x1 - inset, y1 - inset)
    inner = draw_mask(c, lambda d: d.rounded(inner_box, radius - inset))
    c.paint(linear_gradient(c.size, face, box=inner_box) if isinstance(face, list) else face, inner)
    return inner, inner_box


def panel(c, box, radius, rim=7, shadow=0.30):
    """A dialog panel: soft shadow, white rim, paper body with a thin warm edge line.
    Returns the body's mask (inside the rim)."""
    inner, _ = plate(c, box, radius, rim, [(0, PAPER[0]), (1, PAPER[1])], shadow=(5, 6, shadow))
    c.paint(PAPER_EDGE, subtract(inner, shrink(inner, 1.6)))
    return inner


def pill(c, box, face, shadow=0.35, lip=4):
    """A raised button: white rim, gradient face with a darker lip under it and a
    gloss. Returns the face's mask."""
    radius, rim = (box[3] - box[1]) / 2, 4
    whole, face_box = plate(c, box, radius, rim, mix(face[1], INK, 0.25), shadow=(3, 3, shadow))
    r = radius - rim
    top = draw_mask(c, lambda d: d.rounded((face_box[0], face_box[1], face_box[2], face_box[3] - lip), r))
    c.paint(linear_gradient(c.size, [(0, face[0]), (1, face[1])], box=face_box), top)
    h = face_box[3] - face_box[1]
    gloss(c, (face_box[0] + r * 0.6, face_box[1] + 2, face_box[2] - r * 0.6, face_box[1] + h * 0.45), h * 0.2)
    return whole


def sticker(c, glyph, top, bottom, outline=2.5, shadow=0.3, box=None):
    """A glyph painted in colour with a white outline and a soft shadow."""
    edge = grow(glyph, outline)
    c.shadow(edge, 0, 1.5, 1.5, INK, shadow)
    c.paint(WHITE, edge)
    c.paint(linear_gradient(c.size, [(0, top), (1, bottom)], box=box), glyph)


def white_glyph(c, glyph, face_bottom):
    c.shadow(glyph, 0, 1.5, 1.2, mix(face_bottom, INK, 0.3), 0.8)
    c.paint(WHITE, glyph)


def disc_face(c, cx, cy, r, face, rim=4, shadow=0.35):
    """A round, glossy face inside a white ring; returns the face's mask."""
    ring = draw_mask(c, lambda d: d.circle(cx, cy, r))
    c.shadow(ring, 0, r * 0.08, r * 0.07, INK, shadow)
    c.paint(WHITE, ring)
    fr = r - rim
    f = draw_mask(c, lambda d: d.circle(cx, cy, fr))
    c.paint(linear_gradient(c.size, [(0, face[0]), (1, face[1])], box=(0, cy - fr, 0, cy + fr)), f)
    g = draw_mask(c, lambda d: d.ellipse((cx - fr * 0.66, cy - fr * 0.94, cx + fr * 0.66, cy - fr * 0.16)))
    c.paint(linear_gradient(c.size, [(0, WHITE + (120,)), (1, WHITE + (0,))], box=(0, cy - fr, 0, cy - fr * 0.16)), g)
    return f


def round_button(size, face, glyph, glyph_scale=0.42):
    """A round button of size × size with a white glyph; room is left for its shadow."""
    c = Canvas(size, size)
    cx, cy = size / 2, size / 2 - size * 0.02
    r = size / 2 - size * 0.077
    disc_face(c, cx, cy, r, face, rim=max(3, size * 0.05))
    white_glyph(c, glyph(c, cx, cy, r * glyph_scale * 1.25), face[1])
    return c.finish()


def badge(size, face, glyph, glyph_scale=0.5):
    """A small round icon: a coloured disc with a white glyph, for rows and forms."""
    c = Canvas(size, size)
    cx = cy = size / 2
    r = size / 2 - 2.5
    disc_face(c, cx, cy - 0.5, r, face, rim=max(2, size * 0.05), shadow=0.3)
    white_glyph(c, glyph(c, cx, cy - 0.5, r * glyph_scale * 1.2), face[1])
    return c.finish()


def banner(c, x0, x1, y0, y1, face, arch=6):
    """A ribbon banner: a face from x0 to x1 and y0 to y1, arched up by arch in the
    middle, over two notched ends that hang lower and reach 52 pixels further out."""
    end_col = mix(face[1], INK, 0.18)
    fold_col = mix(face[1], INK, 0.5)
    mid, half = (x0 + x1) / 2, (x1 - x0) / 2

    def lift(x):
        return arch * (1 - ((x - mid) / half) ** 2)

    def edge(y, steps=24):
        return [(x0 + (x1 - x0) * i / steps, y - lift(x0 + (x1 - x0) * i / steps)) for i in range(steps + 1)]

    top, bottom, notch = y0 + 18, y1 + 10, 20
    inner_l, inner_r = x0 + 30, x1 - 30
    ends = draw_mask(c, lambda d: [
        d.polygon([(x0 - 52, top), (inner_l, top), (inner_l, bottom), (x0 - 52, bottom),
                   (x0 - 52 + notch, (top + bottom) / 2)]),
        d.polygon([(x1 + 52, top), (inner_r, top), (inner_r, bottom), (x1 + 52, bottom),
                   (x1 + 52 - notch, (top + bottom) / 2)])])
    face_mask = draw_mask(c, lambda d: d.polygon(edge(y0) + edge(y1)[::-1]))
    folds = draw_mask(c, lambda d: [d.polygon([(x0, y1), (inner_l, bottom), (inner_l, y1 - 4)]),
                                    d.polygon([(x1, y1), (inner_r, bottom), (inner_r, y1 - 4)])])
    c.shadow(union(ends, face_mask), 0, 3, 3, INK, 0.3)
    c.paint(linear_gradient(c.size, [(0, mix(end_col, WHITE, 0.1)), (1, end_col)], box=(0, top, 0, bottom)), ends)
    c.paint(fold_col, folds)
    c.paint(linear_gradient(c.size, [(0, face[0]), (1, face[1])], box=(0, y0 - arch, 0, y1)), face_mask)

    def stitches(d):
        for y in (y0 + 7, y1 - 7):
            x = x0 + 10
            while x + 7 < x1 - 10:
                d.line([(x, y - lift(x)), (x + 7, y - lift(x + 7))], 1.6)
                x += 13
    c.paint(WHITE, draw_mask(c, stitches), 0.6)
    shine_bottom = y0 + (y1 - y0) * 0.4
    shine = draw_mask(c, lambda d: d.polygon(edge(y0 + 3) + edge(shine_bottom)[::-1]))
    c.paint(linear_gradient(c.size, [(0, WHITE + (90,)), (1, WHITE + (0,))], box=(0, y0 - arch, 0, shine_bottom)),
            shine)
    return face_mask


# Medal metals: light, middle and dark.
BRONZE = ((246, 190, 134), (210, 132, 76), (150, 84, 44))
SILVER = ((252, 253, 255), (208, 216, 230), (142, 152, 176))
GOLD = ((255, 236, 130), (250, 192, 52), (206, 128, 24))


def striped_strap(c, pts, colour):
    m = draw_mask(c, lambda d: d.polygon(pts))
    c.paint(linear_gradient(c.size, [(0, mix(colour[0], WHITE, 0.1)), (1, colour[1])],
                            box=(0, pts[0][1], 0, pts[2][1])), m)
    (x0, y0), (x1, _), (x2, y2), (x3, _) = pts
    stripe = draw_mask(c, lambda d: d.polygon([(x0 + (x1 - x0) * 0.38, y0), (x0 + (x1 - x0) * 0.62, y0),
                                               (x3 + (x2 - x3) * 0.62, y2), (x3 + (x2 - x3) * 0.38, y2)]))
    c.paint(WHITE, stripe, 0.85)
    return m


def draw_medal(c, cx, cy, r, metal, strap, top=4, emblem=None):
    """A medal hanging from two crossed straps; the disc's centre is (cx, cy)."""
    sw = r * 0.72
    knot = [(cx + sw * 0.5, cy - r * 0.6), (cx - sw * 0.5, cy - r * 0.6)]
    left = [(cx - r * 1.05, top), (cx - r * 1.05 + sw, top)] + knot
    right = [(cx + r * 1.05 - sw, top), (cx + r * 1.05, top)] + knot
    straps = union(draw_mask(c, lambda d: d.polygon(left)), draw_mask(c, lambda d: d.polygon(right)))
    c.shadow(straps, 0, 2, 2, INK, 0.25)
    striped_strap(c, left, (mix(strap[0], INK, 0.12), mix(strap[1], INK, 0.12)))
    striped_strap(c, right, strap)
    disc = draw_mask(c, lambda d: d.circle(cx, cy, r))
    c.shadow(disc, 0, r * 0.06, r * 0.07, INK, 0.4)
    c.paint(linear_gradient(c.size, [(0, metal[0]), (0.5, metal[1]), (1, metal[2])], box=(0, cy - r, 0, cy + r)), disc)
    notches = draw_mask(c, lambda d: [d.circle(cx + (r - r * 0.09) * math.cos(a), cy + (r - r * 0.09) * math.sin(a),
                                               r * 0.035) for a in [k * math.pi / 14 for k in range(28)]])
    c.paint(mix(metal[0], WHITE, 0.5), notches, 0.8)
    ri = r * 0.8
    inner = draw_mask(c, lambda d: d.circle(cx, cy, ri))
    c.paint(linear_gradient(c.size, [(0, metal[2]), (0.5, metal[1]), (1, metal[0])], box=(0, cy - ri, 0, cy + ri)),
            inner)
    face = draw_mask(c, lambda d: d.circle(cx, cy, ri - r * 0.06))
    c.paint(linear_gradient(c.size, [(0, metal[0]), (1, metal[1])], box=(0, cy - ri, 0, cy + ri)), face)
    if emblem:
        emblem(c, cx, cy, ri - r * 0.06)
    shine = subtract(draw_mask(c, lambda d: d.circle(cx, cy, r - 1)),
                     draw_mask(c, lambda d: d.circle(cx + r * 0.1, cy + r * 0.14, r - 1)))
    c.paint(WHITE, shine, 0.5)
    glint = draw_mask(c, lambda d: d.ellipse((cx - r * 0.62, cy - r * 0.7, cx - r * 0.22, cy - r * 0.45)))
    c.paint(WHITE, glint, 0.35)


def confetti(c, stars, opacity=0.9):
    """Small stars [(x, y, radius, face), ...], each in its face's light colour."""
    for x, y, r, face in stars:
        c.paint(face[0], draw_mask(c, lambda d: d.polygon(star_points(x, y, r, r * 0.48))), opacity)


def faceted_gem(c, cx, cy, s, colours, corner, rim, shadow, cut, shades):
    """A cut stone about 2s across, lit from the top left, in a white sticker rim of
    width rim over a soft shadow (dy, blur, opacity). Its corners are rounded by
    corner × s and its table is cut × s narrower than its girdle at each end; shades
    are the opacities of the table's light, the left facet's light and the right
    facet's shade. Returns the stone's mask and its corner points."""
    pts = gem_points(cx, cy, s)
    stone = draw_mask(c, lambda d: rounded_polygon(d, pts, s * corner))
    edge = grow(stone, rim)
    dy, blur, opacity = shadow
    c.shadow(edge, 0, dy, blur, INK, opacity)
    c.paint(WHITE, edge)
    c.paint(linear_gradient(c.size, [(0, colours[0]), (1, colours[1])], box=(0, pts[0][1], 0, pts[3][1])), stone)
    table_left, table_right = (pts[0][0] + s * cut, pts[4][1]), (pts[1][0] - s * cut, pts[2][1])
    for facet, colour, strength in (([pts[0], pts[1], table_right, table_left], WHITE, shades[0]),
                                    ([pts[4], table_left, pts[3]], WHITE, shades[1]),
                                    ([table_right, pts[2], pts[3]], INK, shades[2])):
        c.paint(colour, intersect(draw_mask(c, lambda d: d.polygon(facet)), stone), strength)
    return stone, pts


def night_sky(c, box, radius, face, depth, shade, stars, star_opacity):
    """A night-sky plaque sunk depth into the panel by a shadow (of alpha shade) inside
    its top edge, with faint stars [(x, y, radius), ...] placed in fractions of the box.
    face is the sky's (top, bottom) colours. Returns the plaque's mask."""
    x0, y0, x1, y1 = box
    m = draw_mask(c, lambda d: d.rounded(box, radius))
    c.paint(linear_gradient(c.size, [(0, face[0]), (1, face[1])], box=box), m)
    lip = subtract(m, draw_mask(c, lambda d: d.rounded((x0, y0 + depth, x1, y1 + 2 * depth), radius)))
    c.paint(linear_gradient(c.size, [(0, (16, 10, 50, shade)), (1, (16, 10, 50, 0))],
                            box=(0, y0, 0, y0 + 2 * depth + 2)), intersect(grow(lip, depth - 1), m))
    w, h = x1 - x0, y1 - y0
    spots = draw_mask(c, lambda d: [d.circle(x0 + x * w, y0 + y * h, r) for x, y, r in stars])
    c.paint((255, 244, 200), spots, star_opacity)
    return m


# ----------------------------------------------------------------------------- glyphs

def rounded_polygon(d, pts, r):
    """The polygon widened by r with rounded corners."""
    d.polygon(pts)
    d.line(pts + [pts[0]], 2 * r)


def rotated_rect(cx, cy, w, h, angle):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca)
            for x, y in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]


def star_points(cx, cy, outer, inner, points=5, turn=-90.0):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def g_house(c, cx, cy, s):
    k = 0.1 * s
    roof = draw_mask(c, lambda d: rounded_polygon(d, [(cx - s + 2 * k, cy - 0.08 * s), (cx, cy - s + 1.5 * k),
                                                      (cx + s - 2 * k, cy - 0.08 * s)], k))
    chimney = draw_mask(c, lambda d: d.rounded((cx + 0.42 * s, cy - 0.9 * s, cx + 0.66 * s, cy - 0.35 * s), k * 0.6))
    body = draw_mask(c, lambda d: d.rounded((cx - 0.68 * s, cy - 0.3 * s, cx + 0.68 * s, cy + 0.88 * s), k * 1.2))
    door = draw_mask(c, lambda d: d.rounded((cx - 0.2 * s, cy + 0.3 * s, cx + 0.2 * s, cy + 1.2 * s), 0.2 * s))
    return subtract(union(union(roof, chimney), body), door)


def _speaker(c, cx, cy, s):
    k = 0.08 * s
    box = draw_mask(c, lambda d: d.rounded((cx - 0.95 * s, cy - 0.3 * s, cx - 0.42 * s, cy + 0.3 * s), k))
    cone_pts = [(cx - 0.55 * s, cy - 0.26 * s), (cx - 0.04 * s, cy - 0.72 * s), (cx - 0.04 * s, cy + 0.72 * s),
                (cx - 0.55 * s, cy + 0.26 * s)]
    cone = draw_mask(c, lambda d: rounded_polygon(d, cone_pts, k))
    return union(box, cone)


def g_speaker(c, cx, cy, s):
    m = _speaker(c, cx - 0.1 * s, cy, s)
    waves = draw_mask(c, lambda d: [d.arc(cx - 0.1 * s, cy, 0.42 * s, -42, 42, 0.16 * s),
                                    d.arc(cx - 0.1 * s, cy, 0.76 * s, -45, 45, 0.16 * s)])
    return union(m, waves)


def g_speaker_off(c, cx, cy, s):
    m = _speaker(c, cx - 0.22 * s, cy, s)
    x, y, a = cx + 0.6 * s, cy, 0.27 * s
    cross = draw_mask(c, lambda d: [d.line([(x - a, y - a), (x + a, y + a)], 0.17 * s),
                                    d.line([(x - a, y + a), (x + a, y - a)], 0.17 * s)])
    return union(m, cross)


def g_note(c, cx, cy, s):
    heads = [(cx - 0.5 * s, cy + 0.56 * s), (cx + 0.5 * s, cy + 0.38 * s)]
    w = 0.15 * s

    def draw(d):
        for x, y in heads:
            d.ellipse((x - 0.32 * s, y - 0.24 * s, x + 0.32 * s, y + 0.24 * s))
            d.line([(x + 0.24 * s, y - 0.05 * s), (x + 0.24 * s, y - 1.18 * s)], w)
        x0, x1 = heads[0][0] + 0.24 * s, heads[1][0] + 0.24 * s
        d.polygon([(x0 - w / 2, cy - 0.62 * s), (x1 + w / 2, cy - 0.8 * s),
                   (x1 + w / 2, cy - 0.52 * s), (x0 - w / 2, cy - 0.34 * s)])
    return draw_mask(c, draw)


def g_note_off(c, cx, cy, s):
    note = g_note(c, cx, cy, s)
    a = 0.85 * s
    gap = draw_mask(c, lambda d: d.line([(cx - a, cy - a), (cx + a, cy + a)], 0.38 * s))
    slash = draw_mask(c, lambda d: d.line([(cx - a, cy - a), (cx + a, cy + a)], 0.17 * s))
    return union(subtract(note, gap), slash)


def g_menu(c, cx, cy, s):
    return draw_mask(c, lambda d: [d.line([(cx - 0.62 * s, cy + dy * s), (cx + 0.62 * s, cy + dy * s)], 0.22 * s)
                                   for dy in (-0.46, 0, 0.46)])


def g_cross(c, cx, cy, s, width=0.3):
    a = 0.56 * s
    return draw_mask(c, lambda d: [d.line([(cx - a, cy - a), (cx + a, cy + a)], width * s),
                                   d.line([(cx - a, cy + a), (cx + a, cy - a)], width * s)])


def g_check(c, cx, cy, s, width=0.3):
    return draw_mask(c, lambda d: d.line([(cx - 0.62 * s, cy + 0.02 * s), (cx - 0.18 * s, cy + 0.46 * s),
                                          (cx + 0.66 * s, cy - 0.5 * s)], width * s))


def g_arrow(c, cx, cy, s, direction):
    """A chunky arrow pointing left (direction -1) or right (+1)."""
    k = 0.12 * s
    pts = [(-0.72, -0.22), (0.02, -0.22), (0.02, -0.62), (0.74, 0.0), (0.02, 0.62), (0.02, 0.22), (-0.72, 0.22)]
    pts = [(cx + direction * x * s, cy + y * s) for x, y in pts]
    return draw_mask(c, lambda d: rounded_polygon(d, pts, k))


def g_book(c, cx, cy, s):
    k = 0.06 * s

    def page(side):
        return [(cx + side * 0.06 * s, cy - 0.5 * s), (cx + side * 0.92 * s, cy - 0.68 * s),
                (cx + side * 0.92 * s, cy + 0.5 * s), (cx + side * 0.06 * s, cy + 0.7 * s)]
    pages = draw_mask(c, lambda d: [rounded_polygon(d, page(-1), k), rounded_polygon(d, page(1), k)])

    def lines(d):
        for side in (-1, 1):
            for i in range(3):
                y = cy - 0.32 * s + i * 0.28 * s
                d.line([(cx + side * 0.24 * s, y), (cx + side * 0.74 * s, y - 0.12 * s)], 0.08 * s)
    return subtract(pages, draw_mask(c, lines))


def g_star(c, cx, cy, s, inner=0.5, points=5):
    k = 0.1 * s
    pts = star_points(cx, cy + 0.06 * s, s - 1.6 * k, (s - 1.6 * k) * inner, points)
    return draw_mask(c, lambda d: rounded_polygon(d, pts, k))


def g_heart(c, cx, cy, s):
    return draw_mask(c, lambda d: [d.circle(cx - 0.44 * s, cy - 0.3 * s, 0.5 * s),
                                   d.circle(cx + 0.44 * s, cy - 0.3 * s, 0.5 * s),
                                   rounded_polygon(d, [(cx - 0.86 * s, cy - 0.1 * s), (cx, cy + 0.76 * s),
                                                       (cx + 0.86 * s, cy - 0.1 * s)], 0.08 * s)])


def gem_points(cx, cy, s):
    return [(cx - 0.5 * s, cy - 0.62 * s), (cx + 0.5 * s, cy - 0.62 * s), (cx + 0.96 * s, cy - 0.16 * s),
            (cx, cy + 0.86 * s), (cx - 0.96 * s, cy - 0.16 * s)]


def g_cup(c, cx, cy, s):
    bowl_box = (cx - 0.6 * s, cy - 1.45 * s, cx + 0.6 * s, cy + 0.25 * s)
    bowl = intersect(draw_mask(c, lambda d: d.ellipse(bowl_box)),
                     draw_mask(c, lambda d: d.rect((cx - s, cy - 0.78 * s, cx + s, cy + s))))
    rim = draw_mask(c, lambda d: d.rounded((cx - 0.68 * s, cy - 0.86 * s, cx + 0.68 * s, cy - 0.7 * s), 0.08 * s))
    handles = draw_mask(c, lambda d: [d.arc(cx - 0.62 * s, cy - 0.45 * s, 0.26 * s, 100, 260, 0.14 * s),
                                      d.arc(cx + 0.62 * s, cy - 0.45 * s, 0.26 * s, -80, 80, 0.14 * s)])
    stem = draw_mask(c, lambda d: d.polygon([(cx - 0.1 * s, cy + 0.1 * s), (cx + 0.1 * s, cy + 0.1 * s),
                                             (cx + 0.18 * s, cy + 0.55 * s), (cx - 0.18 * s, cy + 0.55 * s)]))
    base = draw_mask(c, lambda d: d.rounded((cx - 0.48 * s, cy + 0.52 * s, cx + 0.48 * s, cy + 0.86 * s), 0.1 * s))
    return union(union(union(bowl, rim), union(handles, stem)), base)


def g_gear(c, cx, cy, s):
    teeth = draw_mask(c, lambda d: [rounded_polygon(d, rotated_rect(cx, cy, 0.3 * s, 1.66 * s, a), 0.06 * s)
                                    for a in range(0, 180, 45)])
    wheel = draw_mask(c, lambda d: d.circle(cx, cy, 0.64 * s))
    hole = draw_mask(c, lambda d: d.circle(cx, cy, 0.27 * s))
    return subtract(union(teeth, wheel), hole)


def g_info(c, cx, cy, s):
    return draw_mask(c, lambda d: [d.circle(cx, cy - 0.6 * s, 0.2 * s),
                                   d.rounded((cx - 0.17 * s, cy - 0.22 * s, cx + 0.17 * s, cy + 0.82 * s), 0.1 * s)])


def g_grid(c, cx, cy, s):
    a, h = 0.45 * s, 0.36 * s
    return draw_mask(c, lambda d: [d.rounded((cx + dx * a - h, cy + dy * a - h, cx + dx * a + h, cy + dy * a + h),
                                             0.14 * s) for dx in (-1, 1) for dy in (-1, 1)])


def g_person(c, cx, cy, s):
    head = draw_mask(c, lambda d: d.circle(cx, cy - 0.4 * s, 0.38 * s))
    body = intersect(draw_mask(c, lambda d: d.ellipse((cx - 0.78 * s, cy + 0.08 * s, cx + 0.78 * s, cy + 1.5 * s))),
                     draw_mask(c, lambda d: d.rounded((cx - s, cy, cx + s, cy + 0.86 * s), 0.12 * s)))
    return union(head, body)


def g_envelope(c, cx, cy, s):
    body = draw_mask(c, lambda d: d.rounded((cx - 0.86 * s, cy - 0.6 * s, cx + 0.86 * s, cy + 0.6 * s), 0.14 * s))
    flap = draw_mask(c, lambda d: d.line([(cx - 0.62 * s, cy - 0.36 * s), (cx, cy + 0.1 * s),
                                          (cx + 0.62 * s, cy - 0.36 * s)], 0.13 * s))
    return subtract(body, flap)


def g_phone(c, cx, cy, s):
    body = draw_mask(c, lambda d: d.rounded((cx - 0.48 * s, cy - 0.86 * s, cx + 0.48 * s, cy + 0.86 * s), 0.18 * s))
    screen = draw_mask(c, lambda d: d.rounded((cx - 0.34 * s, cy - 0.66 * s, cx + 0.34 * s, cy + 0.42 * s), 0.05 * s))
    button = draw_mask(c, lambda d: d.circle(cx, cy + 0.62 * s, 0.1 * s))
    return subtract(subtract(body, screen), button)


def g_pencil(c, cx, cy, s):
    a = -45

    def along(t, w):
        r = math.radians(a)
        return (cx + t * math.cos(r) * s - w * math.sin(r) * s, cy + t * math.sin(r) * s + w * math.cos(r) * s)
    body = draw_mask(c, lambda d: rounded_polygon(d, [along(-0.48, -0.22), along(0.82, -0.22), along(0.82, 0.22),
                                                      along(-0.48, 0.22)], 0.05 * s))
    tip = draw_mask(c, lambda d: rounded_polygon(d, [along(-0.56, -0.22), along(-0.96, 0.0), along(-0.56, 0.22)],
                                                 0.04 * s))
    band = draw_mask(c, lambda d: d.line([along(0.5, -0.3), along(0.5, 0.3)], 0.09 * s))
    return union(subtract(body, band), tip)


def g_bubble(c, cx, cy, s, tail=-1):
    """A speech bubble whose tail points down on the left (tail -1) or the right (+1)."""
    body = draw_mask(c, lambda d: [d.rounded((cx - 0.9 * s, cy - 0.7 * s, cx + 0.9 * s, cy + 0.44 * s), 0.36 * s),
                                   rounded_polygon(d, [(cx + tail * 0.46 * s, cy + 0.3 * s),
                                                       (cx + tail * 0.56 * s, cy + 0.82 * s),
                                                       (cx + tail * 0.06 * s, cy + 0.34 * s)], 0.05 * s)])
    dots = draw_mask(c, lambda d: [d.circle(cx + dx * s, cy - 0.13 * s, 0.12 * s) for dx in (-0.44, 0, 0.44)])
    return subtract(body, dots)


def g_cards(c, cx, cy, s):
    back = draw_mask(c, lambda d: rounded_polygon(d, rotated_rect(cx - 0.2 * s, cy - 0.04 * s, 0.9 * s, 1.3 * s, -14),
                                                  0.1 * s))
    front_pts = rotated_rect(cx + 0.22 * s, cy + 0.06 * s, 0.9 * s, 1.3 * s, 10)
    front = draw_mask(c, lambda d: rounded_polygon(d, front_pts, 0.1 * s))
    gap = grow(front, 0.07 * s)
    star = g_star(c, cx + 0.22 * s, cy + 0.06 * s, 0.34 * s)
    return union(subtract(back, gap), subtract(front, star))


def g_rosette(c, cx, cy, s):
    tails = draw_mask(c, lambda d: [rounded_polygon(d, [(cx - 0.34 * s, cy), (cx - 0.02 * s, cy + 0.1 * s),
                                                        (cx - 0.2 * s, cy + 0.95 * s), (cx - 0.34 * s, cy + 0.74 * s),
                                                        (cx - 0.52 * s, cy + 0.86 * s)], 0.04 * s),
                                    rounded_polygon(d, [(cx + 0.34 * s, cy), (cx + 0.02 * s, cy + 0.1 * s),
                                                        (cx + 0.2 * s, cy + 0.95 * s), (cx + 0.34 * s, cy + 0.74 * s),
                                                        (cx + 0.52 * s, cy + 0.86 * s)], 0.04 * s)])
    burst = draw_mask(c, lambda d: d.polygon(star_points(cx, cy - 0.26 * s, 0.7 * s, 0.56 * s, 12)))
    return union(tails, burst)


def g_globe(c, cx, cy, s):
    ball = draw_mask(c, lambda d: d.circle(cx, cy, 0.9 * s))
    w = 0.08 * s
    outer = draw_mask(c, lambda d: d.ellipse((cx - 0.36 * s, cy - 0.9 * s, cx + 0.36 * s, cy + 0.9 * s)))
    inner = draw_mask(c, lambda d: d.ellipse((cx - 0.36 * s + w, cy - 0.9 * s + w,
                                              cx + 0.36 * s - w, cy + 0.9 * s - w)))
    meridian = subtract(outer, inner)
    cuts = union(meridian, draw_mask(c, lambda d: [d.line([(cx - s, cy), (cx + s, cy)], w),
                                                    d.line([(cx, cy - s), (cx, cy + s)], w),
                                                    d.line([(cx - s, cy - 0.46 * s), (cx + s, cy - 0.46 * s)], w),
                                                    d.line([(cx - s, cy + 0.46 * s), (cx + s, cy + 0.46 * s)], w)]))
    return subtract(ball, cuts)


def g_question(c, cx, cy, s):
    w = 0.3 * s
    return draw_mask(c, lambda d: [d.arc(cx, cy - 0.34 * s, 0.4 * s, 180, 400, w),
                                   d.line([(cx + 0.4 * s * math.cos(math.radians(40)),
                                            cy - 0.34 * s + 0.4 * s * math.sin(math.radians(40))),
                                           (cx, cy + 0.22 * s)], w),
                                   d.circle(cx, cy + 0.72 * s, 0.19 * s)])


# ----------------------------------------------------------------------------- portraits

SKIN = (255, 218, 184)
SKIN_SHADE = (244, 184, 150)
HAIR = (96, 60, 44)
CHEEK = (255, 150, 140)


def draw_face(c, clip, cx, cy, s):
    """Eyes, brows, cheeks and a smile of a face centred on (cx, cy) of half width s."""
    for side in (-1, 1):
        ex = cx + side * 0.36 * s
        eye = draw_mask(c, lambda d: d.ellipse((ex - 0.12 * s, cy - 0.06 * s, ex + 0.12 * s, cy + 0.24 * s)))
        c.paint(INK, clip(eye))
        glint = draw_mask(c, lambda d: d.circle(ex + 0.04 * s, cy + 0.03 * s, 0.045 * s))
        c.paint(WHITE, clip(glint))
        cheek = draw_mask(c, lambda d: d.ellipse((ex + side * 0.1 * s - 0.17 * s, cy + 0.3 * s,
                                                  ex + side * 0.1 * s + 0.17 * s, cy + 0.44 * s)))
        c.paint(CHEEK, clip(cheek), 0.65)
        brow = draw_mask(c, lambda d: d.arc(ex, cy - 0.04 * s, 0.16 * s, 220, 320, 0.055 * s))
        c.paint(mix(HAIR, INK, 0.3), clip(brow), 0.85)
    smile = draw_mask(c, lambda d: d.arc(cx, cy + 0.22 * s, 0.26 * s, 25, 155, 0.075 * s))
    c.paint((200, 80, 80), clip(smile))


def portrait(size, girl):
    """A child's round portrait: the boy in a sky-blue ring, the girl, in a headscarf,
    in a pink one."""
    c = Canvas(size, size)
    cx, cy = size / 2, size / 2 - size * 0.015
    r = size / 2 - size * 0.06
    face_colours = ((255, 214, 232), (250, 160, 196)) if girl else ((196, 232, 255), (110, 180, 244))
    ring = draw_mask(c, lambda d: d.circle(cx, cy, r))
    c.shadow(ring, 0, size * 0.025, size * 0.025, INK, 0.35)
    c.paint(WHITE, ring)
    wr = r - max(2.5, size * 0.045)
    window = draw_mask(c, lambda d: d.circle(cx, cy, wr))
    c.paint(radial_gradient(c.size, (cx, cy - wr * 0.3), wr * 1.3, [(0, face_colours[0]), (1, face_colours[1])]),
            window)

    def clip(m):
        return intersect(m, window)

    s = wr * 0.56  # half the face's width
    fx, fy = cx, cy + wr * 0.02
    shirt = (255, 176, 70) if girl else (38, 186, 172)
    body = draw_mask(c, lambda d: d.ellipse((cx - wr * 0.85, fy + s * 1.2, cx + wr * 0.85, fy + s * 3.4)))
    c.paint(linear_gradient(c.size, [(0, shirt), (1, mix(shirt, INK, 0.25))], box=(0, fy + s * 1.2, 0, cy + wr)),
            clip(body))
    neck = draw_mask(c, lambda d: d.rounded((fx - s * 0.28, fy + s * 0.6, fx + s * 0.28, fy + s * 1.35), s * 0.2))
    c.paint(SKIN_SHADE, clip(neck))
    face_box = (fx - s, fy - s * 1.02, fx + s, fy + s * 0.98)
    if girl:
        scarf_col = (240, 104, 160)
        scarf = draw_mask(c, lambda d: [d.ellipse((fx - s * 1.34, fy - s * 1.5, fx + s * 1.34, fy + s * 1.3)),
                                        d.ellipse((fx - s * 1.2, fy + s * 0.3, fx + s * 1.2, fy + s * 2.0))])
        c.shadow(clip(scarf), 0, 1, 1.5, INK, 0.2)
        c.paint(linear_gradient(c.size, [(0, mix(scarf_col, WHITE, 0.25)), (1, mix(scarf_col, INK, 0.15))],
                                box=(0, fy - s * 1.5, 0, fy + s * 2.0)), clip(scarf))
        face = draw_mask(c, lambda d: d.ellipse((fx - s * 0.92, fy - s * 0.9, fx + s * 0.92, fy + s * 1.0)))
        c.paint(linear_gradient(c.size, [(0, SKIN), (1, SKIN_SHADE)], box=(0, fy - s, 0, fy + s * 1.1)), clip(face))
        fold = subtract(draw_mask(c, lambda d: d.ellipse((fx - s * 1.0, fy - s * 1.0, fx + s * 1.0, fy + s * 1.1))),
                        face)
        c.paint(mix(scarf_col, INK, 0.2), clip(fold), 0.5)
        draw_face(c, clip, fx, fy, s * 0.96)
        fl_x, fl_y = fx + s * 0.95, fy - s * 0.85
        petals = draw_mask(c, lambda d: [d.circle(fl_x + s * 0.18 * math.cos(math.radians(a)),
                                                  fl_y + s * 0.18 * math.sin(math.radians(a)), s * 0.14)
                                         for a in range(-90, 270, 72)])
        c.paint(WHITE, clip(petals))
        c.paint((255, 200, 60), clip(draw_mask(c, lambda d: d.circle(fl_x, fl_y, s * 0.1))))
    else:
        back_hair = draw_mask(c, lambda d: d.ellipse((fx - s * 1.06, fy - s * 1.3, fx + s * 1.06, fy + s * 0.2)))
        c.paint(HAIR, clip(back_hair))
        ears = draw_mask(c, lambda d: [d.circle(fx - s * 0.98, fy + s * 0.12, s * 0.2),
                                       d.circle(fx + s * 0.98, fy + s * 0.12, s * 0.2)])
        c.paint(SKIN_SHADE, clip(ears))
        face = draw_mask(c, lambda d: d.ellipse(face_box))
        c.paint(linear_gradient(c.size, [(0, SKIN), (1, SKIN_SHADE)], box=(0, fy - s, 0, fy + s * 1.1)), clip(face))
        fringe = draw_mask(c, lambda d: [d.ellipse((fx - s * 1.04, fy - s * 1.28, fx + s * 0.5, fy - s * 0.3)),
                                         d.ellipse((fx - s * 0.3, fy - s * 1.3, fx + s * 1.04, fy - s * 0.4)),
                                         d.ellipse((fx - s * 0.2, fy - s * 1.46, fx + s * 0.4, fy - s * 0.9))])
        c.paint(linear_gradient(c.size, [(0, mix(HAIR, WHITE, 0.15)), (1, HAIR)],
                                box=(0, fy - s * 1.4, 0, fy - s * 0.3)), clip(fringe))
        shine = draw_mask(c, lambda d: d.arc(fx - s * 0.1, fy - s * 0.3, s * 0.75, 215, 255, s * 0.09))
        c.paint(WHITE, clip(shine), 0.35)
        draw_face(c, clip, fx, fy + s * 0.05, s)
    return c.finish()
