"""Story 3, Joseph's dream: eleven stars, the sun and the moon bow to him in a dream
(page 1), and in the morning he tells his father, who tells him to keep it to
himself (page 2).

Page 1 (the dream): night1 (Layer 3: the night sky with eleven stars and the hills),
star ("star_wink", "bow"), moon ("start", "bow"), sun ("bow"), hills1.
Page 2 (the morning): morning2 (Layer 3: the sky and the hills), sun ("start",
"sun_smile"), palm ("palm_sway", "dates_fall"), dove ("coo", "dove_fly"),
dove_branch ("coo"), grass2.
"""

from stories import cast
from story1 import look
from story1.rig import page_outputs, sources

HILLS = ((120, 110, 170), (84, 76, 136))


def night1():
    return cast.backdrop("night1", cast.NIGHT, ground=HILLS, stars=11, seed=2)


def star():
    return cast.bow(cast.star(250, 540, 58), "star")


def moon():
    return cast.bow(cast.moon(1010, 520, 72), "moon")


def dream_sun():
    return cast.bow(cast.sun(640, 470, 60, "dream_sun"), "sun")


def hills1():
    return cast.ground_strip("hills1", 80, HILLS, seed=40)


def morning2():
    return cast.backdrop("morning2", cast.DAY, ground=look.GRASS, seed=5)


def sun():
    return cast.sun(930, 600, 52)


def palm():
    return cast.palm(300, 90, 340)


def dove():
    return cast.dove(640, 110)


def dove_branch():
    return cast.dove(1010, 120, "dove_branch", flip=True, branch=True)


def grass2():
    return cast.ground_strip("grass2", 96, look.GRASS, seed=7)


INPUTS = sources("rig", "look", "cast") + [cast.__file__]
PICTURES, FILES = page_outputs(3, 1, [night1, star, moon, dream_sun, hills1])
_pictures, _files = page_outputs(3, 2, [morning2, sun, palm, dove, dove_branch, grass2])
PICTURES.update(_pictures)
FILES.update(_files)
