"""The gems a story page hides, and the touch guide that shows where a page answers
taps.

"simin.png" (silver), "blorin.png" (bronze) and "question.png" (a quiz) are cut
stones in a white sticker rim, lit from the top left; the page puts the particle
sparkle of "particel.png" around them. "UI/touch.png" is a soft glowing ring that
fades in and out once over every touch region when a page opens.
"""

from art import kit
from art.canvas import Canvas, draw_mask, intersect, radial_gradient, subtract

INPUTS = []
GEM = 76
TOUCH = 128

SILVER = ((246, 250, 255), (160, 176, 210))
BRONZE = ((255, 206, 140), (196, 112, 50))
QUIZ = ((206, 170, 255), (120, 76, 214))


def cut_stone(c, cx, cy, s, colours):
    """A faceted stone about 2s across, with its sticker rim and shadow."""
    stone, pts = kit.faceted_gem(c, cx, cy, s, colours, corner=0.05, rim=s * 0.12, shadow=(s * 0.06, s * 0.08, 0.35),
                                 cut=0.22, shades=(0.5, 0.28, 0.2))
    middle = [(pts[0][0] + s * 0.22, pts[4][1]), (pts[1][0] - s * 0.22, pts[2][1]), pts[3]]
    c.paint(colours[1], intersect(draw_mask(c, lambda d: d.polygon(middle)), stone), 0.25)
    glint = kit.star_points(cx - s * 0.42, cy - s * 0.36, s * 0.3, s * 0.08, 4)
    c.paint(kit.WHITE, draw_mask(c, lambda d: d.polygon(glint)), 0.95)
    return stone


def gem(colours):
    def draw():
        c = Canvas(GEM, GEM)
        cut_stone(c, GEM / 2, GEM / 2 - 1, GEM * 0.4, colours)
        return c.finish()
    return draw


def question_gem():
    c = Canvas(GEM, GEM)
    cx, cy, s = GEM / 2, GEM / 2 - 1, GEM * 0.4
    cut_stone(c, cx, cy, s, QUIZ)
    mark = kit.g_question(c, cx + s * 0.04, cy + s * 0.02, s * 0.5)
    c.shadow(mark, 0, 1.2, 1, kit.mix(QUIZ[1], kit.INK, 0.4), 0.8)
    c.paint(kit.WHITE, mark)
    return c.finish()


def touch_guide():
    """A ring of soft white light with a faint fill, readable on any page."""
    c = Canvas(TOUCH, TOUCH)
    cx = cy = TOUCH / 2
    glow = draw_mask(c, lambda d: d.circle(cx, cy, TOUCH / 2))
    light = [(0, (255, 255, 255, 60)), (0.55, (255, 255, 255, 70)), (0.72, (255, 255, 255, 170)),
             (1, (255, 255, 255, 0))]
    c.paint(radial_gradient(c.size, (cx, cy), TOUCH / 2, light), glow)
    ring = subtract(draw_mask(c, lambda d: d.circle(cx, cy, TOUCH * 0.36)),
                    draw_mask(c, lambda d: d.circle(cx, cy, TOUCH * 0.31)))
    c.paint((255, 255, 255), ring, 0.95)
    c.paint((255, 236, 160), subtract(draw_mask(c, lambda d: d.circle(cx, cy, TOUCH * 0.33)),
                                      draw_mask(c, lambda d: d.circle(cx, cy, TOUCH * 0.32))), 0.8)
    return c.finish()


PICTURES = {
    "UI/resources-large/simin.png": gem(SILVER),
    "UI/resources-large/blorin.png": gem(BRONZE),
    "UI/resources-large/question.png": question_gem,
    "UI/touch.png": touch_guide,
}
