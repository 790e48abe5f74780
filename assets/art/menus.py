"""The side menu, the settings dialog with its pages, and the profile and contact forms.

The menu's panel and the settings panel serve both writing directions unmirrored, so
they are symmetric. The settings panel is also the profile dialog's panel, which the
game stretches to 550 × 400: its rim is thin and it has no features that would show
the squeeze.
"""

import math

from art import kit
from art.canvas import Canvas, draw_mask, intersect, linear_gradient, radial_gradient, shifted, subtract

INPUTS = []

MENU_WIDTH, MENU_HEIGHT = 357, 720
# The avatar's centre (from the panel's top) and the lowest point of the header under it.
AVATAR_Y, HEADER_BOTTOM = 133.5, 200
SETTINGS_WIDTH, SETTINGS_HEIGHT = 980, 540
TAB_WIDTH, TAB_HEIGHT = 264, 62
FIELD_WIDTH, FIELD_HEIGHT = 400, 60
MESSAGE_WIDTH, MESSAGE_HEIGHT = 430, 132
ICON = 48


def menu_panel():
    w, h = MENU_WIDTH, MENU_HEIGHT
    c = Canvas(w, h)
    body = kit.panel(c, (3, 0, w - 3, h), 30, rim=5, shadow=0.35)
    wave = [(0, 0), (w, 0)] + [(x, HEADER_BOTTOM - 14 + 12 * math.sin(x / w * 2 * math.pi * 1.5 + 0.6))
                               for x in range(w, -2, -3)]
    header = intersect(draw_mask(c, lambda d: d.polygon(wave)), body)
    c.paint(linear_gradient(c.size, [(0, (110, 186, 246)), (1, (190, 228, 252))], box=(0, 0, 0, HEADER_BOTTOM)), header)
    for x, y, r in [(60, 60, 22), (86, 52, 16), (282, 92, 18), (304, 86, 13), (40, 150, 12)]:
        puff = intersect(draw_mask(c, lambda d: [d.circle(x, y, r), d.circle(x + r * 0.9, y + r * 0.3, r * 0.7),
                                                 d.circle(x - r * 0.9, y + r * 0.35, r * 0.6)]), header)
        c.paint(kit.WHITE, puff, 0.75)
    edge = subtract(kit.grow(header, 3), header)
    c.paint(kit.WHITE, intersect(edge, body))
    halo = draw_mask(c, lambda d: d.circle(w / 2, AVATAR_Y, 100))
    c.paint(radial_gradient(c.size, (w / 2, AVATAR_Y), 100, [(0, (255, 255, 255, 150)), (1, (255, 255, 255, 0))]),
            intersect(halo, body))
    return c.finish()


def separator():
    c = Canvas(236, 3)
    line = draw_mask(c, lambda d: d.rect((0, 0.5, 236, 2.5)))
    # A row lays its separator partly past the panel's edge (on the right in left-to-right
    # layouts, on the left in right-to-left ones), so the line fades out at both ends.
    c.paint(linear_gradient(c.size, [(0, (210, 190, 160, 0)), (0.35, (210, 190, 160, 255)),
                                     (0.65, (210, 190, 160, 255)), (1, (210, 190, 160, 0))], vertical=False), line)
    return c.finish()


def icon(face, glyph, scale=0.5):
    return lambda: kit.badge(ICON, face, glyph, scale)


# ----------------------------------------------------------------------------- settings

def settings_panel():
    c = Canvas(SETTINGS_WIDTH, SETTINGS_HEIGHT)
    kit.panel(c, (8, 4, SETTINGS_WIDTH - 8, SETTINGS_HEIGHT - 12), 40, rim=6)
    return c.finish()


def tab(face, pressed):
    def draw():
        c = Canvas(TAB_WIDTH, TAB_HEIGHT)
        if pressed:
            # Lower and flatter: the selected tab looks pushed in.
            kit.pill(c, (4, 5, TAB_WIDTH - 4, TAB_HEIGHT - 4), face, lip=2, shadow=0.25)
        else:
            kit.pill(c, (4, 3, TAB_WIDTH - 4, TAB_HEIGHT - 5), face)
        return c.finish()
    return draw


def languages():
    """The language page's picture: a globe with three speech bubbles."""
    w, h = 260, 170
    c = Canvas(w, h)
    globe = kit.g_globe(c, w / 2, h / 2 + 6, 70)
    ball = draw_mask(c, lambda d: d.circle(w / 2, h / 2 + 6, 63))
    kit.sticker(c, ball, (150, 210, 255), (50, 120, 220), outline=5, shadow=0.3, box=(0, 20, 0, h - 10))
    land = intersect(draw_mask(c, lambda d: [d.ellipse((86, 52, 130, 92)), d.ellipse((112, 80, 150, 128)),
                                             d.ellipse((150, 60, 178, 96)), d.ellipse((140, 120, 170, 146))]), ball)
    c.paint(linear_gradient(c.size, [(0, (160, 226, 110)), (1, (80, 170, 70))], box=(0, 50, 0, 150)), land)
    c.paint(kit.WHITE, intersect(subtract(ball, globe), ball), 0.4)
    for x, y, s, face, tail in [(42, 46, 30, kit.PINK, 1), (222, 40, 28, kit.SUN, -1), (226, 128, 24, kit.TEAL, -1)]:
        kit.sticker(c, kit.g_bubble(c, x, y, s, tail), face[0], face[1], outline=3, box=(0, y - s, 0, y + s))
    return c.finish()


def radio(selected):
    def draw():
        size = 64
        c = Canvas(size, size)
        cx = cy = size / 2
        if selected:
            kit.disc_face(c, cx, cy - 1, size / 2 - 5, kit.TEAL, rim=4)
            kit.white_glyph(c, kit.g_check(c, cx, cy - 1, size * 0.3, 0.34), kit.TEAL[1])
            return c.finish()
        ring = draw_mask(c, lambda d: d.circle(cx, cy - 1, size / 2 - 5))
        c.shadow(ring, 0, 2, 2, kit.INK, 0.3)
        c.paint(kit.WHITE, ring)
        hole = draw_mask(c, lambda d: d.circle(cx, cy - 1, size / 2 - 11))
        c.paint((236, 232, 246), hole)
        c.paint((190, 182, 222), subtract(hole, shifted(hole, 0, 2.5)), 0.9)
        return c.finish()
    return draw


def feature_icon(face, glyph, scale=0.6):
    """A large icon of the sound page: a pale disc with a coloured glyph."""
    def draw():
        size = 130
        c = Canvas(size, size)
        cx, cy = size / 2, size / 2 - 2
        disc = draw_mask(c, lambda d: d.circle(cx, cy, size / 2 - 8))
        c.shadow(disc, 0, 3, 4, kit.INK, 0.25)
        c.paint(kit.WHITE, disc)
        inner = draw_mask(c, lambda d: d.circle(cx, cy, size / 2 - 14))
        c.paint(radial_gradient(c.size, (cx, cy - 20), size / 2, [(0, kit.mix(face[0], kit.WHITE, 0.8)),
                                                                  (1, kit.mix(face[0], kit.WHITE, 0.45))]), inner)
        kit.sticker(c, glyph(c, cx, cy, size / 2 * scale), face[0], face[1], outline=4, shadow=0.3,
                    box=(0, cy - size * 0.3, 0, cy + size * 0.3))
        return c.finish()
    return draw


def switch(on):
    def draw():
        w, h = 112, 56
        c = Canvas(w, h)
        face = kit.LEAF if on else kit.GREY
        _, inner_box = kit.plate(c, (4, 4, w - 4, h - 6), (h - 10) / 2, 3,
                                 [(0, kit.mix(face[1], kit.INK, 0.1)), (1, face[0])], shadow=(2, 2, 0.3))
        kr = (inner_box[3] - inner_box[1]) / 2 - 2
        kx = inner_box[2] - kr - 2 if on else inner_box[0] + kr + 2
        ky = (inner_box[1] + inner_box[3]) / 2
        if on:
            kit.white_glyph(c, kit.g_check(c, inner_box[0] + 24, ky, 11, 0.34), face[1])
        else:
            dot = draw_mask(c, lambda d: d.circle(inner_box[2] - 22, ky, 6))
            c.paint(kit.WHITE, subtract(dot, draw_mask(c, lambda d: d.circle(inner_box[2] - 22, ky, 3.5))), 0.9)
        kit.disc_face(c, kx, ky, kr, ((255, 255, 255), (230, 228, 240)), rim=0.01, shadow=0.35)
        return c.finish()
    return draw


def about():
    """The app's icon on the about page: a rainbow over an open book."""
    size = 160
    c = Canvas(size, size)
    _, inner_box = kit.plate(c, (10, 8, size - 10, size - 12), 34, 5, [(0, (120, 196, 250)), (1, (220, 242, 255))],
                             shadow=(4, 4, 0.35))
    cx, cy = size / 2, 96
    for i, colour in enumerate([(242, 92, 84), (255, 160, 60), (252, 212, 64), (120, 200, 90), (70, 160, 236),
                                (150, 110, 224)]):
        band = subtract(draw_mask(c, lambda d: d.circle(cx, cy, 56 - i * 6.5)),
                        draw_mask(c, lambda d: d.circle(cx, cy, 50 - i * 6.5)))
        c.paint(colour, intersect(band, draw_mask(c, lambda d: d.rect((0, 0, size, cy)))))
    book = kit.g_book(c, cx, cy + 8, 46)
    edge = kit.grow(book, 3)
    c.shadow(edge, 0, 2, 2, kit.INK, 0.3)
    c.paint(kit.WHITE, edge)
    c.paint(linear_gradient(c.size, [(0, (180, 130, 240)), (1, (110, 72, 196))], box=(0, cy - 30, 0, cy + 50)), book)
    kit.gloss(c, (inner_box[0] + 10, inner_box[1] + 3, inner_box[2] - 10, inner_box[1] + 40), 18, 110)
    return c.finish()


# ----------------------------------------------------------------------------- forms

def field(w, h, radius):
    """A white, slightly sunken text box; the game writes black text in it."""
    def draw():
        c = Canvas(w, h)
        inner, inner_box = kit.plate(c, (3, 3, w - 3, h - 5), radius, 2.5, kit.WHITE, rim=(200, 190, 228),
                                     shadow=(1.5, 1.5, 0.18))
        lip = subtract(inner, draw_mask(c, lambda d: d.rounded((inner_box[0], inner_box[1] + 4, inner_box[2],
                                                                inner_box[3] + 8), radius - 2.5)))
        c.paint(linear_gradient(c.size, [(0, (150, 140, 200, 120)), (1, (150, 140, 200, 0))],
                                box=(0, inner_box[1], 0, inner_box[1] + 6)), kit.grow(lip, 2))
        return c.finish()
    return draw


def gate_panel():
    """The grown-up gate's panel: plain paper, room for a question and a digit pad."""
    w, h = 460, 560
    c = Canvas(w, h)
    kit.panel(c, (8, 4, w - 8, h - 12), 36, rim=6)
    return c.finish()


def gate_key(face):
    """A key of the grown-up gate's digit pad; the game writes the digit on it."""
    def draw():
        size = 84
        c = Canvas(size, size)
        kit.disc_face(c, size / 2, size / 2 - 1, size / 2 - 6, face, rim=4)
        return c.finish()
    return draw


PICTURES = {
    "UI/resources-large/BgMenu.png": menu_panel,
    "UI/resources-large/Avatar.png": lambda: kit.portrait(167, girl=False),
    "UI/resources-large/AvatarGirl.png": lambda: kit.portrait(167, girl=True),
    "UI/resources-large/achivicon.png": icon(kit.ORANGE, kit.g_cup, 0.52),
    "UI/resources-large/quickAccess.png": icon(kit.TEAL, kit.g_grid, 0.46),
    "UI/resources-large/setting.png": icon(kit.SKY, kit.g_gear, 0.52),
    "UI/resources-large/abouticon.png": icon(kit.VIOLET, kit.g_info, 0.5),
    "UI/resources-large/space.png": separator,
    "UI/resources-large/background.png": settings_panel,
    "UI/resources-large/btnSetting.png": tab(kit.TEAL, False),
    "UI/resources-large/btnSettingPressed.png": tab(kit.ORANGE, True),
    "UI/resources-large/zone.png": languages,
    "UI/resources-large/selectedLang.png": radio(True),
    "UI/resources-large/diselectLang.png": radio(False),
    "UI/resources-large/musicIcon.png": feature_icon(kit.LEAF, kit.g_note, 0.5),
    "UI/resources-large/soundIcon.png": feature_icon(kit.TEAL, kit.g_speaker, 0.52),
    "UI/resources-large/enable.png": switch(True),
    "UI/resources-large/disable.png": switch(False),
    "UI/resources-large/about.png": about,
    "UI/resources-large/inputbox.png": field(FIELD_WIDTH, FIELD_HEIGHT, 18),
    "UI/resources-large/backgraoundMessage.png": field(MESSAGE_WIDTH, MESSAGE_HEIGHT, 22),
    "UI/resources-large/user.png": icon(kit.TEAL, kit.g_person, 0.5),
    "UI/resources-large/email.png": icon(kit.ORANGE, kit.g_envelope, 0.5),
    "UI/resources-large/tel.png": icon(kit.LEAF, kit.g_phone, 0.5),
    "UI/resources-large/tittle.png": icon(kit.VIOLET, kit.g_pencil, 0.5),
    "UI/resources-large/message.png": icon(kit.PINK, kit.g_bubble, 0.5),
    "UI/resources-large/gatePanel.png": gate_panel,
    "UI/resources-large/gateKey.png": gate_key(kit.SKY),
    "UI/resources-large/gateKeyPressed.png": gate_key(kit.ORANGE),
}
