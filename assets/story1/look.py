"""The story's drawing style: round shapes filled with a soft top-to-bottom gradient
inside a darker outline of their own colour, a gloss on top, dark shiny eyes and pink
cheeks. All lengths are page pixels; masks come from Pen.mask.
"""

from PIL import ImageFilter

from art import kit
from art.canvas import SS, intersect, shifted, subtract, union

INK = kit.INK
WHITE = (255, 255, 255)
EYE = (48, 34, 64)
CHEEK = (255, 140, 150)

# (top, bottom) colours of the cast and the set.
SKIN = ((255, 222, 190), (246, 190, 152))
BEARD = ((255, 255, 255), (226, 230, 240))
ROBE = ((186, 126, 84), (140, 88, 56))
SCARF = ((96, 206, 200), (36, 150, 156))
WOOD = ((214, 150, 88), (160, 100, 56))
WOOD_DARK = ((170, 110, 64), (120, 74, 42))
ROOF = ((255, 120, 100), (214, 70, 70))
CABIN = ((255, 234, 186), (232, 196, 140))
LEAF = ((150, 222, 110), (78, 170, 70))
GRASS = ((142, 214, 98), (88, 170, 72))
ELEPHANT = ((196, 204, 228), (146, 152, 188))
LION = ((255, 204, 108), (236, 156, 60))
MANE = ((238, 136, 58), (196, 90, 40))
SNAIL_SHELL = ((255, 170, 196), (226, 98, 140))
SNAIL_BODY = ((255, 236, 150), (240, 196, 90))
BIRD = ((110, 190, 255), (52, 120, 226))
CLOUD = ((255, 255, 255), (222, 232, 248))
STORM = ((150, 158, 186), (98, 104, 138))
SUN = ((255, 236, 110), (255, 186, 50))
WATER = ((96, 186, 240), (40, 120, 210))


def darker(colour, amount=0.45):
    return kit.mix(colour, INK, amount)


def mask_extent(pen, mask):
    """The page heights of the top and bottom of a mask's shape."""
    box = mask.getbbox()
    if box is None:
        return 0, 0
    x0, _, _, y1 = pen.box
    top = y1 - box[1] / SS * pen.scale
    bottom = y1 - box[3] / SS * pen.scale
    return top, bottom


def grow(pen, mask, width):
    return kit.grow(mask, width / pen.scale)


def fill(pen, mask, face, opacity=1.0):
    """Paints face, a colour or a (top, bottom) pair, over the mask's height."""
    if isinstance(face[0], int):
        pen.paint(face, mask, opacity)
        return
    top, bottom = mask_extent(pen, mask)
    pen.paint(pen.vertical([(0, face[0]), (1, face[1])], top, bottom), mask, opacity)


def outline(pen, mask, colour, width=3.0):
    pen.paint(colour, grow(pen, mask, width))


def gloss(pen, mask, x, y, rx, ry, opacity=0.45):
    spot = pen.mask(lambda d: d.ellipse(x, y, rx, ry))
    soft = spot.filter(ImageFilter.GaussianBlur(min(rx, ry) * 0.35 * SS / pen.scale))
    pen.paint(WHITE, intersect(soft, mask), opacity)


def rim_shade(pen, mask, colour, depth=6.0, opacity=0.35):
    """Darkens the lower edge inside a shape, as if lit from above."""
    inner = subtract(mask, shifted(mask, 0, -depth / pen.scale))
    soft = inner.filter(ImageFilter.GaussianBlur(depth * 0.6 * SS / pen.scale))
    pen.paint(colour, intersect(soft, mask), opacity)


def blob(pen, mask, face, ink=None, width=3.0, shine=True, shade=True):
    """The standard look of a shape: outline, gradient, lower shade and a gloss."""
    bottom = face[1] if not isinstance(face[0], int) else face
    outline(pen, mask, ink or darker(bottom), width)
    fill(pen, mask, face)
    if shade:
        rim_shade(pen, mask, darker(bottom, 0.2), 7.0, 0.35)
    if shine:
        box = mask.getbbox()
        if box:
            x0, _, _, y1 = pen.box
            left = x0 + box[0] / SS * pen.scale
            right = x0 + box[2] / SS * pen.scale
            top, low = mask_extent(pen, mask)
            w, h = right - left, top - low
            gloss(pen, mask, left + w * 0.34, top - h * 0.22, w * 0.22, h * 0.13)


def detail(pen, mask, colour, opacity=1.0):
    pen.paint(colour, mask, opacity)


def eye(pen, x, y, r, look=(0.0, 0.0)):
    """A dark, shiny eye of radius r; look shifts the catchlights."""
    m = pen.mask(lambda d: d.ellipse(x, y, r * 0.86, r))
    pen.paint(EYE, m)
    cx, cy = x - r * 0.3 + look[0] * r * 0.2, y + r * 0.35 + look[1] * r * 0.2
    pen.paint(WHITE, pen.mask(lambda d: d.circle(cx, cy, r * 0.34)))
    pen.paint(WHITE, pen.mask(lambda d: d.circle(x + r * 0.32, y - r * 0.38, r * 0.15)), 0.8)


def closed_eye(pen, x, y, r, width=None):
    """A happy closed eye: an upward arc."""
    w = width or max(2.0, r * 0.45)
    pen.paint(EYE, pen.mask(lambda d: d.curve([(x - r, y - r * 0.2), (x, y + r * 0.45), (x + r, y - r * 0.2)], w)))


def cheek(pen, x, y, rx, ry=None, opacity=0.55):
    m = pen.mask(lambda d: d.ellipse(x, y, rx, ry or rx * 0.7))
    pen.paint(CHEEK, m.filter(ImageFilter.GaussianBlur(rx * 0.35 * SS / pen.scale)), opacity)


def smile(pen, x, y, w, depth, width=3.0, colour=EYE):
    pen.paint(colour, pen.mask(lambda d: d.curve([(x - w, y + depth * 0.3), (x, y - depth), (x + w, y + depth * 0.3)],
                                                 width)))


def open_mouth(pen, x, y, rx, ry, tongue=True):
    """An open, laughing mouth with a pink tongue."""
    m = pen.mask(lambda d: d.smooth([(x - rx, y + ry * 0.35), (x, y + ry * 0.5), (x + rx, y + ry * 0.35),
                                      (x + rx * 0.6, y - ry * 0.6), (x, y - ry), (x - rx * 0.6, y - ry * 0.6)]))
    outline(pen, m, EYE, 1.5)
    pen.paint((120, 40, 60), m)
    if tongue:
        t = pen.mask(lambda d: d.ellipse(x, y - ry * 0.55, rx * 0.55, ry * 0.42))
        pen.paint((255, 120, 140), intersect(t, m))


def union_all(masks):
    out = masks[0]
    for m in masks[1:]:
        out = union(out, m)
    return out
