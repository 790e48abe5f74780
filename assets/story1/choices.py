"""The pictures of the picture quizzes: a card for each choice, named by the choice.

Page 2's gem asks which animal has a long trunk (elephant, lion, snail); page 3's
question, the story's last, asks what came into the sky after the rain (rainbow,
moon, umbrella). The quiz dialog shows "story1/<page>/resources-large/<choice>.png".
"""

import math

from story1 import cast, look
from story1.rig import Part, sources

SIZE = 220
C = SIZE / 2


def card(pen, top, bottom):
    rim = pen.mask(lambda d: d.rect(6, 8, SIZE - 6, SIZE - 4, 34))
    pen.shadow(rim, 0, -4, 5, look.INK, 0.3)
    pen.paint(look.WHITE, rim)
    inner = pen.mask(lambda d: d.rect(14, 16, SIZE - 14, SIZE - 12, 27))
    look.fill(pen, inner, (top, bottom))
    return inner


def elephant(pen):
    card(pen, (226, 240, 255), (190, 214, 246))
    ears = pen.mask(lambda d: d.ellipse(C - 56, C + 8, 38, 46), lambda d: d.ellipse(C + 56, C + 8, 38, 46))
    look.blob(pen, ears, look.ELEPHANT, width=3)
    inner = pen.mask(lambda d: d.ellipse(C - 56, C + 8, 24, 32), lambda d: d.ellipse(C + 56, C + 8, 24, 32))
    pen.paint((255, 190, 200), inner, 0.8)
    head = pen.mask(lambda d: d.circle(C, C + 14, 50))
    look.blob(pen, head, look.ELEPHANT, width=3)
    trunk = pen.mask(lambda d: d.curve([(C, C - 10), (C + 2, C - 44), (C + 16, C - 70), (C + 32, C - 64)], 24))
    look.blob(pen, trunk, look.ELEPHANT, width=3, shade=False)
    look.eye(pen, C - 20, C + 26, 7)
    look.eye(pen, C + 20, C + 26, 7)
    look.cheek(pen, C - 32, C + 4, 9)
    look.cheek(pen, C + 32, C + 4, 9)


def lion(pen):
    card(pen, (255, 244, 214), (252, 220, 160))
    mane = pen.mask(*[lambda d, a=a: d.circle(C + 62 * math.cos(a), C + 4 + 60 * math.sin(a), 24)
                      for a in [k * math.pi / 6 for k in range(12)]], lambda d: d.circle(C, C + 4, 64))
    look.blob(pen, mane, look.MANE, width=3)
    ears = pen.mask(lambda d: d.circle(C - 36, C + 44, 14), lambda d: d.circle(C + 36, C + 44, 14))
    look.blob(pen, ears, look.LION, width=2.5, shine=False)
    face = pen.mask(lambda d: d.ellipse(C, C + 2, 48, 44))
    look.blob(pen, face, look.LION, width=3)
    muzzle = pen.mask(lambda d: d.ellipse(C - 11, C - 16, 15, 12), lambda d: d.ellipse(C + 11, C - 16, 15, 12))
    pen.paint((255, 240, 210), muzzle)
    nose = pen.mask(lambda d: d.smooth([(C - 10, C - 2), (C + 10, C - 2), (C, C - 12)], steps=4))
    look.blob(pen, nose, ((190, 100, 90), (150, 70, 70)), width=1.5, shade=False)
    look.eye(pen, C - 19, C + 14, 7)
    look.eye(pen, C + 19, C + 14, 7)
    look.smile(pen, C, C - 26, 9, 4, 2.6)
    look.cheek(pen, C - 32, C - 10, 8)
    look.cheek(pen, C + 32, C - 10, 8)


def snail(pen):
    card(pen, (236, 250, 222), (200, 234, 180))
    body = pen.mask(lambda d: d.smooth([(C - 78, C - 52), (C + 64, C - 52), (C + 86, C - 36), (C + 86, C + 2),
                                        (C + 66, C + 12),
                                        (C + 52, C - 22), (C - 70, C - 34)], steps=8))
    look.blob(pen, body, look.SNAIL_BODY, width=3)
    for x in (C + 58, C + 76):
        stalk = pen.mask(lambda d, x=x: d.line([(x, C), (x + 6, C + 40)], 6))
        pen.paint(look.darker(look.SNAIL_BODY[1], 0.15), stalk)
        ball = pen.mask(lambda d, x=x: d.circle(x + 6, C + 44, 10))
        look.blob(pen, ball, look.SNAIL_BODY, width=2, shade=False, shine=False)
        look.eye(pen, x + 8, C + 44, 5.5)
    look.smile(pen, C + 74, C - 20, 7, 4, 2.6)
    shell = pen.mask(lambda d: d.circle(C - 12, C + 10, 58))
    look.blob(pen, shell, look.SNAIL_SHELL, width=3.5)
    spiral = [(C - 12 + 46 * (1 - k / 66) * math.cos(k * 0.22), C + 10 + 46 * (1 - k / 66) * math.sin(k * 0.22))
              for k in range(60)]
    pen.paint(look.darker(look.SNAIL_SHELL[1], 0.25), pen.mask(lambda d: d.line(spiral, 5)), 0.8)


def rainbow(pen):
    card(pen, (222, 240, 255), (176, 214, 250))
    colours = [(242, 92, 84), (255, 160, 60), (252, 212, 64), (120, 200, 90), (70, 160, 236), (150, 110, 224)]
    for i, colour in enumerate(colours):
        outer = 84 - i * 11
        band = look.subtract(pen.mask(lambda d: d.circle(C, C - 40, outer)),
                             pen.mask(lambda d: d.circle(C, C - 40, outer - 11)))
        pen.paint(colour, look.intersect(band, pen.mask(lambda d: d.rect(0, C - 40, SIZE, SIZE))))
    cast.cloud(pen, C - 64, C - 40, 70, 44, mood="smile")
    cast.cloud(pen, C + 64, C - 40, 70, 44, mood="smile")


def moon(pen):
    card(pen, (90, 96, 170), (50, 50, 120))
    for k, (x, y, s) in enumerate([(50, 170, 9), (176, 176, 7), (168, 60, 8), (60, 66, 6), (190, 120, 5)]):
        star = pen.mask(lambda d, x=x, y=y, s=s: d.polygon(
            [(x + (s if j % 2 == 0 else s * 0.45) * math.cos(j * math.pi / 5 + math.pi / 2),
              y + (s if j % 2 == 0 else s * 0.45) * math.sin(j * math.pi / 5 + math.pi / 2)) for j in range(10)]))
        pen.paint((255, 236, 140), star)
    disc = pen.mask(lambda d: d.circle(C - 6, C, 62))
    bite = pen.mask(lambda d: d.circle(C + 30, C + 22, 54))
    crescent = look.subtract(disc, bite)
    look.blob(pen, crescent, ((255, 244, 170), (250, 206, 80)), width=3)
    look.closed_eye(pen, C - 34, C + 6, 8)
    look.cheek(pen, C - 42, C - 12, 8)
    look.smile(pen, C - 26, C - 22, 7, 4, 2.6)


def umbrella(pen):
    card(pen, (234, 236, 250), (200, 206, 234))
    rim = [(C - 80, C + 4), (C - 60, C + 60), (C, C + 82), (C + 60, C + 60), (C + 80, C + 4)]
    scallops = [(C + 80 - k * 32 + 16, C + 4 - 10 * (k % 2 == 0)) for k in range(1, 5)]
    canopy = pen.mask(lambda d: d.smooth(rim + scallops, steps=6))
    look.blob(pen, canopy, ((255, 140, 170), (226, 70, 120)), width=3.5)
    stripes = pen.mask(lambda d: d.curve([(C, C + 80), (C - 14, C + 40), (C - 16, C + 2)], 4),
                       lambda d: d.curve([(C, C + 80), (C + 14, C + 40), (C + 16, C + 2)], 4))
    pen.paint(look.darker((226, 70, 120), 0.2), look.intersect(stripes, canopy), 0.6)
    handle = pen.mask(lambda d: d.line([(C, C + 2), (C, C - 62)], 7),
                      lambda d: d.curve([(C, C - 62), (C - 8, C - 76), (C - 20, C - 70), (C - 20, C - 60)], 7))
    look.blob(pen, handle, look.WOOD_DARK, width=2, shade=False)
    for x, y in [(C - 70, C - 40), (C + 64, C - 24), (C + 40, C - 70)]:
        drop = pen.mask(lambda d, x=x, y=y: d.smooth([(x, y + 14), (x + 7, y - 4), (x, y - 10), (x - 7, y - 4)],
                                                     steps=6))
        look.blob(pen, drop, ((150, 200, 255), (96, 160, 236)), width=1.6, shade=False)


def picture(draw):
    return lambda: Part("card", (0, 0, SIZE, SIZE), draw).image()


INPUTS = sources("rig", "look", "cast")
PICTURES = {
    "story1/2/resources-large/s1_pic_elephant.png": picture(elephant),
    "story1/2/resources-large/s1_pic_lion.png": picture(lion),
    "story1/2/resources-large/s1_pic_snail.png": picture(snail),
    "story1/3/resources-large/s1_pic_rainbow.png": picture(rainbow),
    "story1/3/resources-large/s1_pic_moon.png": picture(moon),
    "story1/3/resources-large/s1_pic_umbrella.png": picture(umbrella),
}
