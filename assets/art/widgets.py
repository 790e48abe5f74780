"""Interface pieces of the stage map and the shared widgets: the toast background,
the score plate and the two round buttons of the map's top corners."""

from art.canvas import Canvas, draw_mask, linear_gradient, subtract

INPUTS = []
INK = (58, 42, 110)


def toast():
    # The toast stretches this picture as nine slices around the centre rectangle
    # (15, 17, 25, 25), so its rounded ends must fit inside 15 × 17 pixels.
    c = Canvas(55, 59)
    body = draw_mask(c, lambda d: d.rounded((1, 1, 54, 58), 14))
    c.paint(linear_gradient(c.size, [(0, (66, 56, 104, 225)), (1, (40, 32, 72, 235))], box=(0, 1, 0, 58)), body)
    rim = subtract(body, draw_mask(c, lambda d: d.rounded((2.5, 2.5, 52.5, 56.5), 12.5)))
    c.paint((255, 255, 255), rim, 0.22)
    return c.finish()


def points():
    """The score plate: a golden pill that the avatar sits on at its lower left."""
    w, h = 232, 84
    c = Canvas(w, h)
    outer = draw_mask(c, lambda d: d.rounded((4, 4, w - 4, h - 8), (h - 12) / 2))
    c.shadow(outer, 0, 3, 3, INK, 0.35)
    c.paint((255, 255, 255), outer)
    body = draw_mask(c, lambda d: d.rounded((8, 8, w - 8, h - 12), (h - 20) / 2))
    c.paint(linear_gradient(c.size, [(0, (255, 196, 64)), (0.55, (255, 152, 40)), (1, (234, 104, 30))],
                            box=(0, 8, 0, h - 12)), body)
    gloss = draw_mask(c, lambda d: d.rounded((22, 12, w - 22, 34), 11))
    c.paint(linear_gradient(c.size, [(0, (255, 255, 255, 150)), (1, (255, 255, 255, 20))], box=(0, 12, 0, 34)), gloss)
    return c.finish()


def round_button(face_top, face_bottom, icon):
    size = 104
    c = Canvas(size, size)
    centre, radius = size / 2, size / 2 - 12
    disc = draw_mask(c, lambda d: d.circle(centre, centre - 2, radius + 4))
    c.shadow(disc, 0, 4, 3.5, INK, 0.35)
    c.paint((255, 255, 255), disc)
    face = draw_mask(c, lambda d: d.circle(centre, centre - 2, radius - 1))
    c.paint(linear_gradient(c.size, [(0, face_top), (1, face_bottom)],
                            box=(0, centre - radius, 0, centre + radius)), face)
    gloss = draw_mask(c, lambda d: d.ellipse((centre - radius * 0.62, centre - radius * 0.92,
                                              centre + radius * 0.62, centre - radius * 0.18)))
    c.paint(linear_gradient(c.size, [(0, (255, 255, 255, 120)), (1, (255, 255, 255, 0))],
                            box=(0, centre - radius, 0, centre - radius * 0.2)), gloss)
    glyph = draw_mask(c, lambda d: icon(d, centre, centre - 2))
    c.shadow(glyph, 0, 2, 1.5, face_bottom, 0.9)
    c.paint((255, 255, 255), glyph)
    return c.finish()


def grid_icon(d, cx, cy):
    for dx in (-1, 1):
        for dy in (-1, 1):
            x, y = cx + dx * 11, cy + dy * 11
            d.rounded((x - 9, y - 9, x + 9, y + 9), 4)


def menu_icon(d, cx, cy):
    for dy in (-12, 0, 12):
        d.line([(cx - 16, cy + dy), (cx + 16, cy + dy)], 6)


def quick_access():
    return round_button((70, 214, 196), (22, 150, 150), grid_icon)


def menu_stage():
    return round_button((255, 128, 150), (222, 70, 110), menu_icon)


PICTURES = {
    "UI/resources-large/toast.png": toast,
    "UI/resources-large/points.png": points,
    "UI/resources-large/btnQuickAccess.png": quick_access,
    "UI/resources-large/menuStage.png": menu_stage,
}
