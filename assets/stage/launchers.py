"""The stage map's launchers and the pictures around them: the badges of stories 2
to 7 (story 1's is art/badges.py), the title pictures laid on the intro's ribbon in
every language, and the help overlay's dimming sheet and swipe hand.

Badge scenes are drawn in picture coordinates (y down) inside the badge's round
window of radius r around (cx, cy).
"""

import json
import math
import os

import fonts
from art import kit
from art.badges import badge
from art.canvas import Canvas, draw_mask, intersect, linear_gradient, radial_gradient, subtract, text_mask

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = ["fa", "ar", "en"]
STAGE_TEXTS = [os.path.join(HERE, "..", "package", "stage", "1", "i18n", lang, "stage.json") for lang in LANGUAGES]
TITLE_FONTS = {"fa": "fonts/NotoSansArabic-Bold.ttf", "ar": "fonts/NotoSansArabic-Bold.ttf",
               "en": "fonts/NotoSansDisplay-Bold.ttf"}
TITLE_WIDTH, TITLE_HEIGHT = 300, 60
INK = kit.INK


def window(c, cx, cy, r, stops):
    w = draw_mask(c, lambda d: d.circle(cx, cy, r))
    c.paint(linear_gradient(c.size, stops, box=(0, cy - r, 0, cy + r)), w)
    return lambda m: intersect(m, w)


def blob(c, clip, mask, top, bottom, ink=None, width=2.2, shine=True):
    """The badges' look: an ink outline, a top-to-bottom fill and a soft gloss."""
    c.paint(ink or kit.mix(bottom, INK, 0.4), clip(kit.grow(mask, width)))
    box = mask.getbbox()
    if not box:
        return
    c.paint(linear_gradient(c.size, [(0, top), (1, bottom)], box=(0, box[1] / 4, 0, box[3] / 4)), clip(mask))
    if shine and box[0] > 0 and box[2] < c.size[0] and box[2] - box[0] < 120 * 4:
        # Shapes cut by the window keep their fill only: the gloss would show past it.
        kit.gloss(c, (box[0] / 4 + 6, box[1] / 4 + 3, box[2] / 4 - 6, box[1] / 4 + (box[3] - box[1]) / 10 + 6), 6, 90)


def eye(c, clip, x, y, r):
    c.paint((48, 34, 64), clip(draw_mask(c, lambda d: d.circle(x, y, r))))
    c.paint((255, 255, 255), clip(draw_mask(c, lambda d: d.circle(x - r * 0.3, y - r * 0.35, r * 0.35))))


def smile(c, clip, x, y, w, width=2.0):
    c.paint((48, 34, 64), clip(draw_mask(c, lambda d: d.arc(x, y - w * 0.6, w, 30, 150, width))))


def cheek(c, clip, x, y, r):
    c.paint((255, 140, 150), clip(draw_mask(c, lambda d: d.circle(x, y, r))), 0.6)


def waves(c, clip, cx, cy, r, top, colours):
    for i, colour in enumerate(colours):
        y = top + i * 14
        pts = [(cx - r - 4, cy + r + 4)] + [(x, y + 3.5 * math.sin((x + 9 * i) / 9.0))
                                             for x in range(int(cx - r - 4), int(cx + r + 6), 2)] + [(cx + r + 4, cy + r + 4)]
        c.paint(colour, clip(draw_mask(c, lambda d: d.polygon(pts))))


# ----------------------------------------------------------------------------- scenes

def jonah(c, cx, cy, r):
    clip = window(c, cx, cy, r, [(0, (120, 196, 250)), (0.55, (190, 232, 255)), (1, (255, 240, 214))])
    c.paint((255, 240, 160), clip(draw_mask(c, lambda d: d.circle(cx - r * 0.5, cy - r * 0.5, 16))))
    body = draw_mask(c, lambda d: [d.ellipse((cx - 66, cy - 12, cx + 56, cy + 54)),
                                   d.polygon([(cx + 40, cy + 20), (cx + 86, cy - 10), (cx + 80, cy + 20), (cx + 88, cy + 44)])])
    blob(c, clip, body, (110, 150, 236), (70, 100, 200))
    belly = draw_mask(c, lambda d: d.ellipse((cx - 58, cy + 22, cx + 40, cy + 54)))
    c.paint((200, 222, 255), clip(intersect(belly, body)))
    eye(c, clip, cx - 30, cy + 10, 5)
    cheek(c, clip, cx - 40, cy + 22, 6)
    smile(c, clip, cx - 50, cy + 30, 9)
    spout = draw_mask(c, lambda d: [d.line([(cx - 6, cy - 12), (cx - 6, cy - 40)], 5),
                                    d.circle(cx - 18, cy - 44, 8), d.circle(cx + 6, cy - 44, 8), d.circle(cx - 6, cy - 52, 9)])
    c.paint((255, 255, 255), clip(spout), 0.95)
    waves(c, clip, cx, cy, r, cy + 46, [(86, 170, 236), (54, 136, 220), (40, 110, 200)])


def joseph(c, cx, cy, r):
    clip = window(c, cx, cy, r, [(0, (40, 40, 110)), (0.7, (86, 70, 160)), (1, (150, 110, 190))])
    stars = [(cx + r * 0.62 * math.cos(a), cy - 10 + r * 0.62 * math.sin(a) * 0.8)
             for a in [math.pi * (0.05 + 0.9 * k / 10) + math.pi for k in range(11)]]
    m = draw_mask(c, lambda d: [d.polygon(kit.star_points(x, y, 9, 4)) for x, y in stars])
    c.paint((255, 226, 110), clip(m))
    sun = draw_mask(c, lambda d: d.circle(cx - 26, cy + 26, 24))
    c.paint(radial_gradient(c.size, (cx - 26, cy + 26), 40, [(0, (255, 240, 160, 200)), (1, (255, 200, 80, 0))]),
            clip(draw_mask(c, lambda d: d.circle(cx - 26, cy + 26, 40))))
    blob(c, clip, sun, (255, 226, 100), (246, 160, 36))
    moon = subtract(draw_mask(c, lambda d: d.circle(cx + 34, cy + 24, 22)),
                    draw_mask(c, lambda d: d.circle(cx + 44, cy + 16, 20)))
    blob(c, clip, moon, (255, 252, 220), (236, 220, 160), shine=False)
    eye(c, clip, cx - 34, cy + 22, 3)
    eye(c, clip, cx - 18, cy + 22, 3)
    smile(c, clip, cx - 26, cy + 36, 7)
    hills = draw_mask(c, lambda d: d.ellipse((cx - r * 1.3, cy + r * 0.62, cx + r * 1.3, cy + r * 1.9)))
    c.paint((70, 60, 130), clip(hills))


def moses(c, cx, cy, r):
    clip = window(c, cx, cy, r, [(0, (140, 210, 250)), (0.5, (210, 240, 255)), (1, (255, 244, 220))])
    bank = draw_mask(c, lambda d: d.ellipse((cx - r * 1.4, cy - 10, cx + r * 0.2, cy + 60)))
    c.paint((150, 214, 110), clip(bank))
    reeds = draw_mask(c, lambda d: [d.line([(cx + 40 + k * 10, cy + 40), (cx + 44 + k * 12, cy - 30 + 9 * (k % 3))], 4)
                                    for k in range(5)])
    c.paint((96, 170, 80), clip(reeds))
    tips = draw_mask(c, lambda d: [d.ellipse((cx + 39 + k * 12, cy - 44 + 9 * (k % 3), cx + 49 + k * 12,
                                              cy - 22 + 9 * (k % 3))) for k in range(5)])
    blob(c, clip, tips, (190, 130, 80), (150, 96, 58), width=1.5)
    waves(c, clip, cx, cy, r, cy + 24, [(110, 190, 240), (70, 150, 226), (50, 124, 210)])
    basket = draw_mask(c, lambda d: d.polygon([(cx - 60, cy + 14), (cx + 34, cy + 14), (cx + 24, cy + 44),
                                              (cx - 50, cy + 44)]))
    blob(c, clip, basket, (236, 190, 120), (196, 140, 80))
    weave = draw_mask(c, lambda d: [d.line([(cx - 56 + k * 12, cy + 16), (cx - 50 + k * 11, cy + 42)], 1.6)
                                    for k in range(8)])
    c.paint((160, 104, 60), clip(intersect(weave, basket)), 0.7)
    blanket = draw_mask(c, lambda d: d.ellipse((cx - 52, cy - 2, cx + 26, cy + 24)))
    blob(c, clip, blanket, (160, 210, 255), (96, 160, 236))
    face = draw_mask(c, lambda d: d.circle(cx - 32, cy + 2, 14))
    blob(c, clip, face, (255, 222, 190), (246, 190, 152))
    eye(c, clip, cx - 37, cy + 1, 2.4)
    eye(c, clip, cx - 26, cy + 1, 2.4)
    cheek(c, clip, cx - 42, cy + 7, 3.6)
    smile(c, clip, cx - 32, cy + 10, 4, 1.6)


def solomon(c, cx, cy, r):
    clip = window(c, cx, cy, r, [(0, (130, 200, 250)), (0.5, (200, 236, 255)), (1, (230, 250, 210))])
    grass = draw_mask(c, lambda d: d.ellipse((cx - r * 1.5, cy + 10, cx + r * 1.5, cy + r * 2)))
    blob(c, clip, grass, (156, 222, 104), (100, 182, 76))
    flower = draw_mask(c, lambda d: [d.circle(cx + 52 + 10 * math.cos(a), cy - 24 + 10 * math.sin(a), 8)
                                     for a in [k * 1.2566 for k in range(5)]])
    stem = draw_mask(c, lambda d: d.line([(cx + 52, cy - 20), (cx + 56, cy + 20)], 4))
    c.paint((80, 160, 70), clip(stem))
    blob(c, clip, flower, (255, 160, 190), (236, 96, 140), width=1.6)
    c.paint((255, 214, 90), clip(draw_mask(c, lambda d: d.circle(cx + 52, cy - 24, 6))))
    parts = draw_mask(c, lambda d: [d.ellipse((cx - 62, cy + 4, cx - 22, cy + 34)), d.ellipse((cx - 28, cy + 8, cx - 4, cy + 28)),
                                    d.circle(cx + 10, cy + 6, 17)])
    legs = draw_mask(c, lambda d: [d.line([(cx - 30 + k * 12, cy + 24), (cx - 36 + k * 14, cy + 44)], 3.5)
                                   for k in range(3)] + [d.line([(cx + 4, cy - 8), (cx - 4, cy - 30)], 2.6),
                                                         d.line([(cx + 14, cy - 8), (cx + 22, cy - 30)], 2.6)])
    c.paint((90, 50, 40), clip(legs))
    blob(c, clip, parts, (196, 96, 70), (140, 60, 50))
    c.paint((90, 50, 40), clip(draw_mask(c, lambda d: [d.circle(cx - 4, cy - 32, 3.5), d.circle(cx + 23, cy - 32, 3.5)])))
    eye(c, clip, cx + 6, cy + 2, 3.4)
    eye(c, clip, cx + 17, cy + 2, 3.4)
    cheek(c, clip, cx + 2, cy + 11, 3.6)
    smile(c, clip, cx + 12, cy + 14, 5, 1.8)


def salih(c, cx, cy, r):
    clip = window(c, cx, cy, r, [(0, (255, 196, 120)), (0.5, (255, 226, 170)), (1, (255, 244, 214))])
    c.paint((255, 250, 220), clip(draw_mask(c, lambda d: d.circle(cx + 40, cy - 40, 18))))
    dunes = draw_mask(c, lambda d: [d.ellipse((cx - r * 1.6, cy + 20, cx + r * 0.4, cy + r * 1.6)),
                                    d.ellipse((cx - r * 0.2, cy + 34, cx + r * 1.6, cy + r * 1.7))])
    blob(c, clip, dunes, (250, 214, 140), (226, 170, 96))
    camel = draw_mask(c, lambda d: [d.ellipse((cx - 44, cy - 6, cx + 22, cy + 30)), d.circle(cx - 20, cy - 6, 16),
                                    d.circle(cx + 2, cy - 4, 14),
                                    d.line([(cx + 16, cy + 6), (cx + 34, cy - 24)], 11),
                                    d.ellipse((cx + 26, cy - 36, cx + 54, cy - 18))])
    legs = draw_mask(c, lambda d: [d.line([(x, cy + 22), (x, cy + 52)], 6) for x in (cx - 36, cx - 24, cx + 4, cx + 14)])
    blob(c, clip, legs, (214, 150, 90), (180, 116, 64))
    blob(c, clip, camel, (236, 180, 110), (200, 136, 76))
    eye(c, clip, cx + 42, cy - 29, 2.6)
    cheek(c, clip, cx + 46, cy - 22, 3)
    saddle = draw_mask(c, lambda d: d.ellipse((cx - 30, cy - 20, cx + 10, cy - 2)))
    blob(c, clip, saddle, (255, 130, 120), (220, 70, 80), width=1.6)


def abraham(c, cx, cy, r):
    clip = window(c, cx, cy, r, [(0, (255, 200, 130)), (0.5, (255, 236, 190)), (1, (230, 250, 210))])
    c.paint(radial_gradient(c.size, (cx, cy + 10), r, [(0, (255, 250, 220, 230)), (1, (255, 220, 150, 0))]),
            clip(draw_mask(c, lambda d: d.circle(cx, cy + 10, r))))
    garden = draw_mask(c, lambda d: d.ellipse((cx - r * 1.5, cy + 24, cx + r * 1.5, cy + r * 2)))
    blob(c, clip, garden, (156, 222, 104), (100, 182, 76))
    flames = draw_mask(c, lambda d: [d.polygon([(cx + dx - 18, cy + 30), (cx + dx, cy - h), (cx + dx + 18, cy + 30)])
                                     for dx, h in ((-30, 20), (0, 46), (30, 24))] +
                       [d.circle(cx + dx, cy + 24, 18) for dx in (-30, 0, 30)])
    blob(c, clip, flames, (255, 214, 110), (250, 140, 60))
    for k, (x, y) in enumerate([(cx - 60, cy + 40), (cx - 34, cy + 54), (cx + 36, cy + 52), (cx + 62, cy + 38),
                                (cx, cy + 62)]):
        colour = [(255, 150, 180), (255, 255, 255), (200, 160, 255), (255, 150, 180), (255, 210, 90)][k]
        petals = draw_mask(c, lambda d, x=x, y=y: [d.circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 5.5)
                                                   for a in [j * 1.2566 for j in range(5)]])
        blob(c, clip, petals, colour, kit.mix(colour, INK, 0.15), width=1.2)
        c.paint((255, 200, 60), clip(draw_mask(c, lambda d, x=x, y=y: d.circle(x, y, 3.5))))
    dove = draw_mask(c, lambda d: [d.ellipse((cx - 14, cy - 62, cx + 16, cy - 44)), d.circle(cx + 16, cy - 58, 8),
                                   d.polygon([(cx - 6, cy - 56), (cx + 4, cy - 82), (cx + 10, cy - 54)])])
    blob(c, clip, dove, (255, 255, 255), (220, 226, 246), width=1.6)
    eye(c, clip, cx + 18, cy - 60, 1.8)


SCENES = {2: jonah, 3: joseph, 4: moses, 5: solomon, 6: salih, 7: abraham}


# ----------------------------------------------------------------------------- titles and help

def title(lang, story):
    with open(STAGE_TEXTS[LANGUAGES.index(lang)], encoding="utf-8") as f:
        text = json.load(f)["story_%d" % story]["title"]
    font = fonts.source_of(TITLE_FONTS[lang])
    c = Canvas(TITLE_WIDTH, TITLE_HEIGHT)
    size = 30 if lang == "en" else 28
    while True:
        m = text_mask(c, text, font, size, (TITLE_WIDTH / 2, TITLE_HEIGHT / 2))
        box = m.getbbox()
        if box is None or (box[2] - box[0]) / 4 <= TITLE_WIDTH - 16 or size <= 16:
            break
        size -= 1
    c.paint(kit.mix(kit.CORAL_RIBBON[1], INK, 0.45), kit.grow(m, 2.4))
    c.paint(kit.WHITE, m)
    return c.finish()


def shadow():
    """The help overlay's sheet: a gentle dimming, darker towards the edges."""
    w, h = 1280, 720
    c = Canvas(w // 4, h // 4)
    sheet = draw_mask(c, lambda d: d.rect((0, 0, w // 4, h // 4)))
    c.paint(radial_gradient(c.size, (w / 8, h / 8), w / 6, [(0, (30, 20, 60, 110)), (1, (30, 20, 60, 190))]), sheet)
    return c.finish().resize((w, h))


def swipe():
    """A pointing hand with motion marks, its fingertip near the top-left corner."""
    c = Canvas(150, 170)
    hand = draw_mask(c, lambda d: [d.rounded((30, 8, 56, 96), 13), d.rounded((52, 54, 78, 112), 13),
                                   d.rounded((74, 62, 100, 116), 13), d.rounded((96, 72, 120, 122), 12),
                                   d.rounded((28, 80, 122, 156), 30),
                                   d.polygon([(30, 100), (8, 84), (2, 96), (30, 130)])])
    c.shadow(hand, 3, 4, 3, INK, 0.3)
    c.paint(kit.WHITE, kit.grow(hand, 3))
    c.paint(linear_gradient(c.size, [(0, (255, 226, 196)), (1, (246, 186, 150))], box=(0, 8, 0, 156)), hand)
    nail = draw_mask(c, lambda d: d.rounded((36, 12, 50, 28), 6))
    c.paint((255, 240, 236), nail)
    for k, y in enumerate((30, 48, 66)):
        mark = draw_mask(c, lambda d, y=y, k=k: d.line([(140 - k * 6, y), (118 - k * 6, y)], 5))
        c.paint(kit.WHITE, mark, 0.9)
    return c.finish()


PICTURES = {"stage/1/resources-large/story%d.png" % n: (lambda scene=scene: badge(scene)) for n, scene in SCENES.items()}
PICTURES.update({"stage/i18n/%s/%d.png" % (lang, n): (lambda lang=lang, n=n: title(lang, n))
                 for lang in LANGUAGES for n in range(1, 8)})
PICTURES["UI/resources-large/shadow.png"] = shadow
PICTURES["UI/resources-large/swipe.png"] = swipe
INPUTS = STAGE_TEXTS
