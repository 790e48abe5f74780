"""Interface pieces of the stage map and the shared widgets: the toast background, the
score plate with the avatars that sit on it, the two round buttons of the map's top
corners and the plate of the account dialog's tiles."""

from art import kit
from art.canvas import Canvas, draw_mask, linear_gradient, subtract

INPUTS = []

POINTS_WIDTH, POINTS_HEIGHT = 270, 84
AVATAR = 96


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
    """The score plate: a golden pill. The avatar sits on its left end, so the plate is
    wide enough for the centred score to clear it. It is also the update notice's button
    and, nine-sliced by thirds and tinted, the coming-soon plate of a launcher: its
    middle third is plain across."""
    w, h = POINTS_WIDTH, POINTS_HEIGHT
    c = Canvas(w, h)
    kit.plate(c, (4, 4, w - 4, h - 8), (h - 12) / 2, 4, [(0, (255, 196, 64)), (0.55, (255, 152, 40)),
                                                        (1, (234, 104, 30))], shadow=(3, 3, 0.35))
    kit.gloss(c, (22, 12, w - 22, 34), 11, 150)
    return c.finish()


def quick_access():
    return kit.round_button(104, kit.TEAL, kit.g_grid)


def menu_stage():
    return kit.round_button(104, kit.PINK, kit.g_menu)


def boy():
    return kit.portrait(AVATAR, girl=False)


def girl():
    return kit.portrait(AVATAR, girl=True)


def account_tile():
    """The plate of a 100 × 100 account tile; its icon sits 20 above the centre, so
    the plate's lower part is a coloured base that the icon stands on."""
    size = 112
    c = Canvas(size, size)
    _, inner_box = kit.plate(c, (8, 6, size - 8, size - 10), 24, 4, [(0, (240, 248, 255)), (1, (206, 228, 250))])
    base = draw_mask(c, lambda d: d.ellipse((inner_box[0] + 14, inner_box[3] - 30,
                                             inner_box[2] - 14, inner_box[3] - 12)))
    c.paint((160, 196, 236), base, 0.55)
    kit.gloss(c, (inner_box[0] + 10, inner_box[1] + 3, inner_box[2] - 10, inner_box[1] + 26), 10, 150)
    return c.finish()


PICTURES = {
    "UI/resources-large/toast.png": toast,
    "UI/resources-large/points.png": points,
    "UI/resources-large/btnQuickAccess.png": quick_access,
    "UI/resources-large/menuStage.png": menu_stage,
    "UI/resources-large/boy.png": boy,
    "UI/resources-large/Girl.png": girl,
    "UI/resources-large/AccountBtnItem.png": account_tile,
}
