"""The story player's pictures: the navigation overlay's round buttons and page dots,
the description panel, and the result dialog's sparkle, halo, wreath and ribbon.

"nextPage.png" is the arrow at the left edge and points left, "prevPage.png" the one
at the right edge and points right; the overlay swaps their meaning for left-to-right
languages, so their look does not depend on the language.
"""

import math

from art import kit
from art.canvas import Canvas, draw_mask, intersect, linear_gradient, radial_gradient, subtract

INPUTS = []
BUTTON = 104

PANEL_WIDTH, PANEL_HEIGHT = 560, 720
# Where the panel's texts go (picture pixels from the top-left, drawn for the
# right-to-left layout): the title's first line and the 425 × 420 text view.
TITLE_Y = 104
TEXT_VIEW = (57, 205, 482, 625)


def button(face, glyph, scale=0.42):
    return lambda: kit.round_button(BUTTON, face, glyph, scale)


def page_dot():
    c = Canvas(22, 22)
    kit.disc_face(c, 11, 10.5, 8.5, ((238, 232, 252), (200, 188, 236)), rim=2, shadow=0.35)
    return c.finish()


def current_page_dot():
    c = Canvas(34, 34)
    star = kit.g_star(c, 17, 16.5, 14, inner=0.5)
    kit.sticker(c, star, kit.SUN[0], kit.ORANGE[1], outline=2.5, shadow=0.35, box=(0, 3, 0, 31))
    return c.finish()


# ----------------------------------------------------------------------------- description

def description_panel():
    """The description panel for right-to-left layouts: a paper scroll whose rolled
    edge faces the page and whose right side runs off the screen; the page text sits
    on a night-sky board, as the game draws it in a light grey."""
    w, h = PANEL_WIDTH, PANEL_HEIGHT
    c = Canvas(w, h)
    sheet = draw_mask(c, lambda d: d.rounded((20, 0, w + 40, h), 30))
    c.shadow(sheet, -6, 0, 8, kit.INK, 0.4)
    c.paint(linear_gradient(c.size, [(0, (255, 248, 230)), (0.5, (250, 236, 206)), (1, (244, 224, 188))],
                            vertical=False, box=(20, 0, w, 0)), sheet)
    # Paper grain: faint horizontal fibres.
    fibres = draw_mask(c, lambda d: [d.line([(40 + (i * 37) % 90, 12 + i * 23), (w - (i * 53) % 120, 12 + i * 23)], 1)
                                     for i in range(31)])
    c.paint((214, 186, 140), intersect(fibres, sheet), 0.12)

    # The rolled edge: a cylinder along the left side with curled ends.
    roll_x0, roll_x1 = 6, 40
    roll = draw_mask(c, lambda d: d.rounded((roll_x0, 6, roll_x1, h - 6), 17))
    c.shadow(roll, 3, 0, 4, kit.INK, 0.35)
    c.paint(linear_gradient(c.size, [(0, (214, 176, 120)), (0.35, (255, 240, 206)), (0.7, (240, 214, 168)),
                                     (1, (198, 156, 100))], vertical=False, box=(roll_x0, 0, roll_x1, 0)), roll)
    for y in (6, h - 40):
        cap = draw_mask(c, lambda d: d.ellipse((roll_x0, y, roll_x1, y + 34)))
        c.paint(radial_gradient(c.size, ((roll_x0 + roll_x1) / 2, y + 17), 17,
                                [(0, (170, 120, 70)), (0.45, (206, 160, 104)), (0.5, (250, 232, 196)),
                                 (1, (226, 194, 144))]), cap)

    # Title flourish under the title's line.
    fy = TITLE_Y + 62
    cx = (TEXT_VIEW[0] + TEXT_VIEW[2]) / 2
    flourish = draw_mask(c, lambda d: [d.line([(cx - 150, fy), (cx - 18, fy)], 2.4),
                                       d.line([(cx + 18, fy), (cx + 150, fy)], 2.4),
                                       d.polygon([(cx, fy - 9), (cx + 9, fy), (cx, fy + 9), (cx - 9, fy)])])
    c.paint((206, 120, 70), flourish)
    for side in (-1, 1):
        leaf = draw_mask(c, lambda d: d.circle(cx + side * 158, fy, 4))
        c.paint((206, 120, 70), leaf)

    board = (TEXT_VIEW[0] - 14, TEXT_VIEW[1] - 12, TEXT_VIEW[2] + 14, TEXT_VIEW[3] + 14)
    m = draw_mask(c, lambda d: d.rounded(board, 26))
    rim = kit.grow(m, 4)
    c.paint((255, 252, 244), rim)
    c.paint((226, 196, 150), subtract(kit.grow(m, 5.5), rim))
    kit.night_sky(c, board, 26, ((66, 58, 132), (40, 32, 92)), depth=5, shade=160,
                  stars=[(0.05, 0.04, 1.6), (0.3, 0.02, 1.1), (0.62, 0.03, 1.3), (0.94, 0.05, 1.5), (0.97, 0.5, 1.1),
                         (0.03, 0.6, 1.2), (0.08, 0.97, 1.3), (0.5, 0.985, 1.1), (0.9, 0.97, 1.5)], star_opacity=0.5)
    moon = subtract(draw_mask(c, lambda d: d.circle(board[2] - 30, board[3] - 26, 10)),
                    draw_mask(c, lambda d: d.circle(board[2] - 25, board[3] - 30, 9)))
    c.paint((255, 232, 150), moon, 0.8)

    kit.confetti(c, [(90, 668, 9, kit.SUN), (200, 684, 6, kit.PINK), (330, 672, 7, kit.SKY),
                     (450, 686, 6, kit.LEAF), (120, 54, 7, kit.VIOLET), (440, 46, 8, kit.ORANGE)], opacity=0.85)
    return c.finish()


# ----------------------------------------------------------------------------- result dialog

def sparkle():
    """The turning sparkle behind a reward, also the gems' particle texture: warm
    rays that fade out from a bright centre."""
    size = 400
    c = Canvas(size, size)
    cx = cy = size / 2
    rays = 16

    def fan(d):
        for i in range(rays):
            a = math.radians(i * 360 / rays)
            length = size / 2 - 4 if i % 2 == 0 else size / 2 * 0.72
            spread = math.radians(7 if i % 2 == 0 else 5)
            d.polygon([(cx, cy), (cx + length * math.cos(a - spread), cy + length * math.sin(a - spread)),
                       (cx + length * math.cos(a + spread), cy + length * math.sin(a + spread))])
    ray_mask = draw_mask(c, fan)
    fade = radial_gradient(c.size, (cx, cy), size / 2, [(0, (255, 250, 220, 255)), (0.35, (255, 232, 140, 200)),
                                                         (1, (255, 210, 90, 0))])
    c.paint(fade, ray_mask)
    glow = draw_mask(c, lambda d: d.circle(cx, cy, size / 2))
    c.paint(radial_gradient(c.size, (cx, cy), size * 0.3, [(0, (255, 255, 240, 230)), (0.5, (255, 240, 170, 90)),
                                                             (1, (255, 230, 150, 0))]), glow)
    return c.finish()


def halo():
    """The glow behind the medal: a warm light with a faint ring, no hard edge."""
    size = 250
    c = Canvas(size, size)
    cx = cy = size / 2
    r = size / 2 - 2
    disc = draw_mask(c, lambda d: d.circle(cx, cy, r))
    c.paint(radial_gradient(c.size, (cx, cy), r, [(0, (255, 255, 250, 250)), (0.45, (255, 246, 206, 235)),
                                                  (0.72, (255, 224, 140, 150)), (1, (255, 210, 110, 0))]), disc)
    ring = subtract(draw_mask(c, lambda d: d.circle(cx, cy, r * 0.74)),
                    draw_mask(c, lambda d: d.circle(cx, cy, r * 0.72)))
    c.paint(kit.WHITE, ring, 0.7)
    return c.finish()


def lens(d, base, angle, length, width):
    """A pointed leaf from base along angle (degrees)."""
    a = math.radians(angle)
    ux, uy, nx, ny = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
    pts = []
    for i in range(13):
        t = i / 12
        pts.append((base[0] + ux * length * t + nx * width * math.sin(math.pi * t),
                    base[1] + uy * length * t + ny * width * math.sin(math.pi * t)))
    for i in range(11, 0, -1):
        t = i / 12
        pts.append((base[0] + ux * length * t - nx * width * math.sin(math.pi * t),
                    base[1] + uy * length * t - ny * width * math.sin(math.pi * t)))
    d.polygon(pts)


def wreath():
    """Two olive branches that cradle the medal from below, tied with a bow. The
    branches follow a circle round the medal's disc, whose centre lies 12 pixels
    above this picture (the picture sits 120 under the medal's centre)."""
    w, h = 300, 160
    c = Canvas(w, h)
    cx, cy, r = w / 2, -12, 94

    def on_circle(a, radius=r):
        return cx + radius * math.cos(math.radians(a)), cy + radius * math.sin(math.radians(a))

    def branches(d):
        # Each arm runs up from the bow; its leaves come in pairs leaning towards its tip.
        for lo, hi, turn in ((10, 80, -1), (100, 170, 1)):
            d.arc(cx, cy, r, lo, hi, 3.2)
            tip_direction = 90 * turn
            a = lo + 3 if turn < 0 else hi - 3
            while lo + 2 <= a <= hi - 2:
                for lean in (-36, 36):
                    lens(d, on_circle(a), a + tip_direction + lean, 24, 6.5)
                a += -11 * turn
    leaves = draw_mask(c, branches)
    kit.sticker(c, leaves, (160, 216, 100), (64, 146, 60), outline=2, shadow=0.35, box=(0, 0, 0, h * 0.8))
    veins = draw_mask(c, lambda d: [d.arc(cx, cy, r, 10, 80, 1.2), d.arc(cx, cy, r, 100, 170, 1.2)])
    c.paint((60, 130, 56), veins, 0.6)
    bx, by = on_circle(90)
    bow = draw_mask(c, lambda d: [kit.rounded_polygon(d, [(bx, by), (bx - 22, by - 11), (bx - 22, by + 11)], 2),
                                  kit.rounded_polygon(d, [(bx, by), (bx + 22, by - 11), (bx + 22, by + 11)], 2),
                                  d.polygon([(bx - 3, by), (bx - 16, by + 26), (bx - 8, by + 22), (bx + 1, by + 28)]),
                                  d.polygon([(bx + 3, by), (bx + 16, by + 26), (bx + 8, by + 22), (bx - 1, by + 28)]),
                                  d.circle(bx, by, 6)])
    kit.sticker(c, bow, kit.CORAL_RIBBON[0], kit.CORAL_RIBBON[1], outline=2, shadow=0.3, box=(0, by - 12, 0, by + 28))
    return c.finish()


def result_ribbon():
    """The reward's ribbon; its title sits 40 above the picture's centre and its
    message under the picture, so the face takes the upper part."""
    c = Canvas(560, 170)
    kit.banner(c, 72, 488, 12, 80, kit.BLUE_RIBBON, arch=8)
    return c.finish()


PICTURES = {
    "UI/resources-large/_menu.png": button(kit.VIOLET, kit.g_menu),
    "UI/resources-large/menu.png": button(kit.VIOLET, kit.g_cross, 0.4),
    "UI/resources-large/disciptionstory.png": button(kit.ORANGE, kit.g_book, 0.46),
    "UI/resources-large/nextPage.png": button(kit.SKY, lambda c, x, y, s: kit.g_arrow(c, x, y, s, -1), 0.46),
    "UI/resources-large/prevPage.png": button(kit.SKY, lambda c, x, y, s: kit.g_arrow(c, x, y, s, 1), 0.46),
    "UI/resources-large/btn_home.png": button(kit.CORAL, kit.g_house, 0.44),
    "UI/resources-large/btn_sound.png": button(kit.TEAL, kit.g_speaker, 0.46),
    "UI/resources-large/btn_sound_mute.png": button(kit.GREY, kit.g_speaker_off, 0.46),
    "UI/resources-large/btn_music.png": button(kit.LEAF, kit.g_note, 0.44),
    "UI/resources-large/btn_music_mute.png": button(kit.GREY, kit.g_note_off, 0.44),
    "UI/resources-large/story.png": page_dot,
    "UI/resources-large/curstory.png": current_page_dot,
    "UI/resources-large/backgrounDis.png": description_panel,
    "UI/resources-large/particel.png": sparkle,
    "UI/resources-large/circle.png": halo,
    "UI/resources-large/image.png": wreath,
    "UI/resources-large/rebon.png": result_ribbon,
}
