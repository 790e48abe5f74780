"""The question dialogs: the two panels, the badge on their top edge, the close button,
the choice buttons with the slot where a mark appears, and the marks themselves.

"qbackground.png" is also the update notice's panel, nine-sliced by thirds to
900 × 300, so only its corners carry rounding and its middle bands are plain.
Choice buttons hold a white title at their centre and their mark 70 right of it.
"""

from art import kit
from art.canvas import Canvas, draw_mask, shifted, subtract

INPUTS = []

QUESTION_WIDTH, QUESTION_HEIGHT = 760, 340
PICTURE_QUESTION_WIDTH, PICTURE_QUESTION_HEIGHT = 1000, 520
CHOICE_WIDTH, CHOICE_HEIGHT = 240, 76
MARK = 40


def panel(w, h):
    def draw():
        c = Canvas(w, h)
        kit.panel(c, (8, 4, w - 8, h - 12), 40)
        return c.finish()
    return draw


def question_badge():
    size = 112
    c = Canvas(size, size)
    cx, cy = size / 2, size / 2 - 1
    rays = draw_mask(c, lambda d: d.polygon(kit.star_points(cx, cy, size / 2 - 3, size / 2 - 14, 12)))
    c.shadow(rays, 0, 3, 3, kit.INK, 0.3)
    c.paint(kit.WHITE, rays)
    inner = draw_mask(c, lambda d: d.polygon(kit.star_points(cx, cy, size / 2 - 8, size / 2 - 18, 12)))
    c.paint((255, 214, 90), inner)
    kit.disc_face(c, cx, cy, size * 0.33, kit.ORANGE, rim=3, shadow=0.2)
    kit.white_glyph(c, kit.g_question(c, cx, cy, size * 0.24), kit.ORANGE[1])
    return c.finish()


def choice(face):
    def draw():
        c = Canvas(CHOICE_WIDTH, CHOICE_HEIGHT)
        kit.pill(c, (4, 3, CHOICE_WIDTH - 4, CHOICE_HEIGHT - 5), face)
        return c.finish()
    return draw


def slot():
    """Where a choice's mark will appear: an empty, sunken ring."""
    c = Canvas(MARK, MARK)
    cx = cy = MARK / 2
    ring = draw_mask(c, lambda d: d.circle(cx, cy, MARK / 2 - 3))
    c.paint(kit.WHITE, ring, 0.9)
    hole = draw_mask(c, lambda d: d.circle(cx, cy, MARK / 2 - 7))
    c.paint(kit.INK, hole, 0.22)
    c.paint(kit.INK, subtract(hole, shifted(hole, 0, 2)), 0.25)
    return c.finish()


def mark(face, glyph):
    return lambda: kit.badge(MARK, face, glyph, 0.55)


def big_mark(face, glyph):
    def draw():
        size = 120
        c = Canvas(size, size)
        m = glyph(c, size / 2, size / 2, size * 0.44)
        kit.sticker(c, m, face[0], face[1], outline=6, shadow=0.4, box=(0, 10, 0, size - 10))
        return c.finish()
    return draw


PICTURES = {
    "UI/resources-large/qbackground.png": panel(QUESTION_WIDTH, QUESTION_HEIGHT),
    "UI/resources-large/bigbackgorund.png": panel(PICTURE_QUESTION_WIDTH, PICTURE_QUESTION_HEIGHT),
    "UI/resources-large/sprite.png": question_badge,
    "UI/resources-large/close.png": lambda: kit.round_button(64, kit.CORAL, kit.g_cross, 0.4),
    "UI/resources-large/okButton.png": choice(kit.SKY),
    "UI/resources-large/noButton.png": choice(kit.ORANGE),
    "UI/resources-large/empty.png": slot,
    "UI/resources-large/okIcon.png": mark(kit.LEAF, kit.g_check),
    "UI/resources-large/noIcon.png": mark(kit.CORAL, kit.g_cross),
    "UI/resources-large/corect.png": big_mark(kit.LEAF, lambda c, x, y, s: kit.g_check(c, x, y, s, 0.36)),
    "UI/resources-large/worng.png": big_mark(kit.CORAL, lambda c, x, y, s: kit.g_cross(c, x, y, s, 0.36)),
}
