"""The quick-access story browser: its panel and the frame drawn over the pages, the
page arrows, the page indicator's dot and bar, the grey cover that shrinks while a
story downloads, the download icon, and the thumbnails of stories 2 to 7 (story 1's
is art/badges.py), made from the stage's badges.
"""

import os

from PIL import Image

from art import kit
from art.badges import HEIGHT, THUMB_HEIGHT, THUMB_WIDTH, WIDTH, badge
from art.canvas import Canvas, draw_mask, intersect, linear_gradient, subtract
from stage.launchers import SCENES

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = [os.path.join(HERE, "badges.py"), os.path.join(os.path.dirname(HERE), "stage", "launchers.py")]

PANEL_WIDTH, PANEL_HEIGHT = 1115, 395
RADIUS = 46
ARROW_SIZE = 84
# The badge's white ring in a thumbnail's pixels: the cover hides exactly that disc.
SHRINK = THUMB_WIDTH / WIDTH
RING_CENTRE = (WIDTH / 2 * SHRINK, (HEIGHT / 2 - 4) * (THUMB_HEIGHT / HEIGHT))
RING_RADIUS = 116.0 * SHRINK


def dialog():
    """The panel under the pages: paper in a white rim, with a soft band along the
    foot where the titles sit."""
    c = Canvas(PANEL_WIDTH, PANEL_HEIGHT)
    body = kit.panel(c, (10, 8, PANEL_WIDTH - 10, PANEL_HEIGHT - 14), RADIUS)
    band = draw_mask(c, lambda d: d.rect((10, PANEL_HEIGHT - 110, PANEL_WIDTH - 10, PANEL_HEIGHT - 14)))
    c.paint(linear_gradient(c.size, [(0, (252, 236, 206, 0)), (1, (246, 220, 180, 150))],
                            box=(0, PANEL_HEIGHT - 110, 0, PANEL_HEIGHT - 14)), intersect(band, body))
    return c.finish()


def border():
    """The frame laid over the pages, so thumbnails slide out of sight under the rim."""
    c = Canvas(PANEL_WIDTH, PANEL_HEIGHT)
    outer = draw_mask(c, lambda d: d.rounded((10, 8, PANEL_WIDTH - 10, PANEL_HEIGHT - 14), RADIUS))
    inner = draw_mask(c, lambda d: d.rounded((48, 26, PANEL_WIDTH - 48, PANEL_HEIGHT - 32), RADIUS - 20))
    frame = subtract(outer, inner)
    c.paint(kit.WHITE, frame)
    edge = subtract(frame, kit.shrink(frame, 1.6))
    c.paint(kit.PAPER_EDGE, edge)
    c.shadow(subtract(kit.grow(inner, 6), inner), 0, 2, 4, kit.INK, 0.2)
    return c.finish()


def arrow(direction):
    return kit.round_button(ARROW_SIZE, kit.ORANGE, lambda c, x, y, s: kit.g_arrow(c, x, y, s, direction))


def scroll_tab():
    c = Canvas(14, 14)
    dot = draw_mask(c, lambda d: d.circle(7, 7, 6))
    c.paint(kit.mix(kit.GREY[1], kit.WHITE, 0.2), dot)
    return c.finish()


def scroll_button():
    c = Canvas(38, 14)
    bar = draw_mask(c, lambda d: d.rounded((1, 1, 37, 13), 6))
    c.paint(linear_gradient(c.size, [(0, kit.ORANGE[0]), (1, kit.ORANGE[1])], box=(0, 1, 0, 13)), bar)
    return c.finish()


def cover():
    """A translucent grey disc over a thumbnail's badge; the browser sweeps it away."""
    c = Canvas(THUMB_WIDTH, THUMB_HEIGHT)
    cx, cy = RING_CENTRE
    disc = draw_mask(c, lambda d: d.circle(cx, cy, RING_RADIUS))
    c.paint((70, 66, 96, 175), disc)
    return c.finish()


def download():
    """The download icon: a round teal button with a white arrow into a tray."""
    def glyph(c, cx, cy, s):
        def shape(d):
            d.rect((cx - 0.18 * s, cy - 0.8 * s, cx + 0.18 * s, cy + 0.1 * s))
            d.polygon([(cx - 0.55 * s, cy - 0.05 * s), (cx + 0.55 * s, cy - 0.05 * s), (cx, cy + 0.55 * s)])
            d.rounded((cx - 0.8 * s, cy + 0.62 * s, cx + 0.8 * s, cy + 0.86 * s), 0.1 * s)
        return draw_mask(c, shape)
    return kit.round_button(76, kit.TEAL, glyph, glyph_scale=0.5)


def thumbnail(scene):
    return badge(scene).convert("RGBa").resize((THUMB_WIDTH, THUMB_HEIGHT), Image.LANCZOS).convert("RGBA")


PICTURES = {
    "UI/resources-large/dialogShortcut.png": dialog,
    "UI/resources-large/dialogBorder.png": border,
    "UI/resources-large/arrowLeftShortcut.png": lambda: arrow(-1),
    "UI/resources-large/arrowRightShortcut.png": lambda: arrow(1),
    "UI/resources-large/scrollTab.png": scroll_tab,
    "UI/resources-large/scrollButton.png": scroll_button,
    "UI/resources-large/disable_2.png": cover,
    "UI/resources-large/download.png": download,
}
PICTURES.update({"UI/resources-large/story%d.png" % n: (lambda scene=scene: thumbnail(scene))
                 for n, scene in SCENES.items()})
