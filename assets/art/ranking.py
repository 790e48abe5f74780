"""The leaderboard: its panel and the frame laid over the list, the rows, the default
avatar and the medal of a row.

The list window is 870 × 400 with its centre at (524.5, 311.7) from the panel's
lower-left corner; the panel sinks a well behind it and the frame, drawn above the
scrolling rows, rims it. The pinned copy of the player's row keeps its children 4.5
under its middle, so its face fills the lower 76 of its 85 pixels and its glow shows
above.
"""

from art import kit
from art.canvas import Canvas, draw_mask, intersect, linear_gradient, subtract

INPUTS = []

PANEL_WIDTH, PANEL_HEIGHT = 1049, 561
LIST_WIDTH, LIST_HEIGHT = 870, 400
LIST_CENTRE = (1049 / 2, PANEL_HEIGHT - 561 / 1.8)  # in picture pixels from the top-left
ROW_WIDTH, ROW_HEIGHT, PINNED_HEIGHT = 858, 76, 85


def list_box(grow_by=0):
    x, y = LIST_CENTRE
    return (x - LIST_WIDTH / 2 - grow_by, y - LIST_HEIGHT / 2 - grow_by,
            x + LIST_WIDTH / 2 + grow_by, y + LIST_HEIGHT / 2 + grow_by)


def panel():
    c = Canvas(PANEL_WIDTH, PANEL_HEIGHT)
    kit.panel(c, (8, 4, PANEL_WIDTH - 8, PANEL_HEIGHT - 12), 44)
    well = draw_mask(c, lambda d: d.rounded(list_box(3), 12))
    c.paint(linear_gradient(c.size, [(0, (226, 220, 244)), (1, (240, 236, 250))], box=list_box()), well)
    # A trophy between laurel stars under the list.
    cx, cy = PANEL_WIDTH / 2, (list_box()[3] + PANEL_HEIGHT - 12) / 2 - 2
    cup = kit.g_cup(c, cx, cy, 30)
    kit.sticker(c, cup, kit.SUN[0], kit.ORANGE[1], outline=3, shadow=0.3, box=(0, cy - 30, 0, cy + 30))
    for side in (-1, 1):
        for k, r in enumerate((10, 7, 5)):
            x = cx + side * (56 + k * 26)
            star = draw_mask(c, lambda d: d.polygon(kit.star_points(x, cy + 4, r, r * 0.48)))
            c.paint(kit.SUN[1] if k == 0 else kit.mix(kit.SUN[1], kit.WHITE, 0.3 * k), star)
    return c.finish()


def border():
    """A white rim round the list window and a shadow inside its top edge."""
    c = Canvas(PANEL_WIDTH, PANEL_HEIGHT)
    window = draw_mask(c, lambda d: d.rounded(list_box(-3), 8))
    outer = draw_mask(c, lambda d: d.rounded(list_box(6), 16))
    rim = subtract(outer, window)
    c.shadow(rim, 0, 1.5, 2, kit.INK, 0.25)
    c.paint(kit.WHITE, rim)
    c.paint((200, 190, 228), subtract(kit.grow(outer, 1.2), outer))
    box = list_box(-3)
    c.paint(linear_gradient(c.size, [(0, (40, 30, 90, 90)), (1, (40, 30, 90, 0))], box=(0, box[1], 0, box[1] + 12)),
            window)
    return c.finish()


def row(face_colours, edge, height=ROW_HEIGHT, pinned=False):
    def draw():
        c = Canvas(ROW_WIDTH, height)
        box = (3, height - ROW_HEIGHT + 2, ROW_WIDTH - 3, height - 3) if pinned else (3, 2, ROW_WIDTH - 3, height - 4)
        _, inner_box = kit.plate(c, box, 22, 2.5, [(0, face_colours[0]), (1, face_colours[1])], rim=edge,
                                 shadow=(-1.5, 3, 0.45) if pinned else (1.5, 1.5, 0.18))
        kit.gloss(c, (inner_box[0] + 20, inner_box[1] + 2, inner_box[2] - 20, inner_box[1] + 24), 10, 90)
        return c.finish()
    return draw


def default_avatar():
    size = 63
    c = Canvas(size, size)
    cx, cy = size / 2, size / 2 - 0.5
    window = kit.disc_face(c, cx, cy, size / 2 - 2.5, ((226, 214, 250), (176, 156, 232)), rim=3, shadow=0.3)
    person = kit.g_person(c, cx, cy + 9, 22)
    c.paint(kit.WHITE, intersect(person, window), 0.95)
    return c.finish()


def medal():
    w, h = 52, 58
    c = Canvas(w, h)
    r = 19

    def star(cc, cx, cy, rr):
        kit.white_glyph(cc, kit.g_star(cc, cx, cy, rr * 0.7), kit.GOLD[2])
    kit.draw_medal(c, w / 2, h - r - 4, r, kit.GOLD, kit.CORAL, top=2, emblem=star)
    return c.finish()


def dots():
    w, h = 40, 12
    c = Canvas(w, h)
    c.paint((150, 146, 176), draw_mask(c, lambda d: [d.circle(8 + i * 12, h / 2, 3.5) for i in range(3)]))
    return c.finish()


PICTURES = {
    "UI/resources-large/RankingDialog.png": panel,
    "UI/resources-large/RankingDialogBorder.png": border,
    "UI/resources-large/RankingRowBorder.png": row(((255, 255, 255), (246, 244, 252)), (214, 206, 238)),
    "UI/resources-large/RankingRowSelected.png": row(((255, 246, 206), (255, 228, 150)), (250, 176, 60)),
    "UI/resources-large/RankingRowShadow.png": row(((255, 246, 206), (255, 228, 150)), (250, 176, 60),
                                                   PINNED_HEIGHT, pinned=True),
    "UI/resources-large/RankingDefaultAvatar.png": default_avatar,
    "UI/resources-large/RankingGold.png": medal,
    "UI/resources-large/RankingDots.png": dots,
}
