"""The story intro: its 460 × 521 dialog, the title ribbon under the story's badge, the
stars of how often the story was read, the arrows and dots of the references and the
big start button.

The dialog is drawn around the intro's fixed layout (y from the picture's top): the
badge covers the top 169 pixels of the middle, the ribbon 90 to 170, the stars stand
at 210, the references' page view fills 78-382 × 220-320 on a dark plaque (its verse
text is white), the dots lie at 330, the button at 361-423 and the bar at 422-458.
"""

from art import kit
from art.canvas import Canvas, draw_mask, linear_gradient, radial_gradient

INPUTS = []

DIALOG_WIDTH, DIALOG_HEIGHT = 460, 521
PLAQUE = (80, 222, 380, 322)
CONFETTI = [(46, 44, 9, kit.SUN), (414, 40, 8, kit.PINK), (70, 86, 5, kit.SKY), (392, 84, 6, kit.LEAF),
            (28, 236, 6, kit.VIOLET), (432, 244, 6, kit.ORANGE)]


def night(c, box, radius):
    """The references' recessed night-sky plaque in a white rim."""
    x0, y0, x1, y1 = box
    c.paint(kit.WHITE, draw_mask(c, lambda d: d.rounded((x0 - 3, y0 - 3, x1 + 3, y1 + 3), radius + 3)))
    kit.night_sky(c, box, radius, ((70, 62, 142), (42, 34, 96)), depth=4, shade=150,
                  stars=[(0.06, 0.2, 1.4), (0.18, 0.78, 1.0), (0.33, 0.12, 1.0), (0.52, 0.86, 1.3), (0.67, 0.16, 1.1),
                         (0.83, 0.74, 1.0), (0.95, 0.3, 1.4), (0.9, 0.9, 0.9), (0.1, 0.55, 0.8), (0.45, 0.08, 0.8)],
                  star_opacity=0.55)


def dialog():
    c = Canvas(DIALOG_WIDTH, DIALOG_HEIGHT)
    body = kit.panel(c, (8, 4, DIALOG_WIDTH - 8, DIALOG_HEIGHT - 13), 36)
    c.paint(radial_gradient(c.size, (DIALOG_WIDTH / 2, 60), 230, [(0, (255, 236, 190, 200)), (1, (255, 236, 190, 0))]),
            body)
    kit.confetti(c, CONFETTI)
    night(c, PLAQUE, 18)
    return c.finish()


def ribbon():
    """The coral title ribbon; the story's title picture lies on its middle."""
    c = Canvas(400, 84)
    kit.banner(c, 56, 344, 10, 70, kit.CORAL_RIBBON)
    return c.finish()


def rate(lit):
    c = Canvas(20, 20)
    m = kit.g_star(c, 10, 9.6, 8.6, inner=0.52)
    top, bottom = kit.SUN if lit else ((226, 222, 238), (196, 190, 214))
    kit.sticker(c, m, top, bottom, outline=1.2, shadow=0.25, box=(0, 1, 0, 18))
    return c.finish()


def arrow(direction):
    """A small rounded triangle, 14 × 22, pointing left (-1) or right (+1)."""
    w, h = 14, 22
    c = Canvas(w, h)
    tip, back = (7 + direction * 5, 11), 7 - direction * 4.5
    m = draw_mask(c, lambda d: kit.rounded_polygon(d, [(back, 3.5), tip, (back, 18.5)], 1.8))
    c.paint(linear_gradient(c.size, [(0, kit.ORANGE[0]), (1, kit.ORANGE[1])], box=(0, 2, 0, 20)), m)
    return c.finish()


def dots():
    """The dotted line under the references: small dots that grow towards the middle."""
    w, h = 280, 10
    c = Canvas(w, h)
    count = 15
    m = draw_mask(c, lambda d: [d.circle(10 + i * (w - 20) / (count - 1), h / 2,
                                         1.6 + 1.6 * (1 - abs(i - (count - 1) / 2) / ((count - 1) / 2)))
                                for i in range(count)])
    c.paint((196, 170, 226), m)
    return c.finish()


def start_reading():
    w, h = 320, 62
    c = Canvas(w, h)
    kit.pill(c, (4, 3, w - 4, h - 5), kit.LEAF)
    return c.finish()


PICTURES = {
    "UI/resources-large/dialog.png": dialog,
    "UI/resources-large/ribbon.png": ribbon,
    "UI/resources-large/rateEnable.png": lambda: rate(True),
    "UI/resources-large/rateDisable.png": lambda: rate(False),
    "UI/resources-large/arrowLeft.png": lambda: arrow(-1),
    "UI/resources-large/arrowRight.png": lambda: arrow(1),
    "UI/resources-large/dots.png": dots,
    "UI/resources-large/startReading.png": start_reading,
}
