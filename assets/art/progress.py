"""The loading bar: a sunken rounded track and the glossy fill drawn over it.

Both pictures have the same size and are drawn centred on the same point, so the
fill is inset from the track's edge and the track's rim frames it.
"""

from art.canvas import Canvas, draw_mask, intersect, linear_gradient, shifted, subtract

WIDTH, HEIGHT = 400, 36
INPUTS = []


def track():
    c = Canvas(WIDTH, HEIGHT)
    outer = draw_mask(c, lambda d: d.rounded((2, 3, WIDTH - 2, HEIGHT - 3), (HEIGHT - 6) / 2))
    c.shadow(outer, 0, 1.5, 1.5, (70, 60, 120), 0.25)
    c.paint(linear_gradient(c.size, [(0, (228, 224, 244)), (1, (246, 244, 252))], box=(0, 3, 0, HEIGHT - 3)), outer)
    # A shadow along the inside of the top edge makes the track look sunken.
    inner_edge = subtract(outer, shifted(outer, 0, 3))
    c.shadow(inner_edge, 0, 1, 2, (80, 70, 140), 0.35)
    rim = subtract(outer, draw_mask(c, lambda d: d.rounded((3.5, 4.5, WIDTH - 3.5, HEIGHT - 4.5), (HEIGHT - 9) / 2)))
    c.paint((196, 188, 226), rim)
    return c.finish()


def fill():
    c = Canvas(WIDTH, HEIGHT)
    box = (6, 7, WIDTH - 6, HEIGHT - 7)
    body = draw_mask(c, lambda d: d.rounded(box, (box[3] - box[1]) / 2))
    c.paint(linear_gradient(c.size, [(0, (255, 188, 64)), (0.5, (255, 146, 60)), (1, (246, 96, 118))],
                            vertical=False, box=box), body)

    def stripes(d):
        for x in range(-40, WIDTH + 40, 28):
            d.polygon([(x, box[3]), (x + 12, box[3]), (x + 12 + 26, box[1]), (x + 26, box[1])])
    c.paint((255, 255, 255), intersect(body, draw_mask(c, stripes)), 0.16)
    bottom_shade = linear_gradient(c.size, [(0, (160, 40, 40, 0)), (0.6, (160, 40, 40, 0)), (1, (160, 40, 40, 90))],
                                   box=box)
    c.paint(bottom_shade, body)
    gloss_box = (box[0] + 8, box[1] + 2.5, box[2] - 8, box[1] + 11)
    gloss = draw_mask(c, lambda d: d.rounded(gloss_box, 4.5))
    c.paint(linear_gradient(c.size, [(0, (255, 255, 255, 190)), (1, (255, 255, 255, 40))],
                            box=(0, gloss_box[1], 0, gloss_box[3])), gloss)
    return c.finish()


PICTURES = {
    "UI/resources-large/progressB.png": track,
    "UI/resources-large/progressA.png": fill,
}
