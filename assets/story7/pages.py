"""Story 7, Abraham and the fire: God told the fire to be cool and safe, and it
turned into a garden of flowers.

Page 1: day1 (Layer 3: the sky and hills), sun ("start", "sun_smile"), fire
("fire_cool" turns the flames into flowers and holds), dove ("coo", "dove_fly"),
dove_branch ("coo"), grass1.
"""

from stories import cast
from story1 import look
from story1.rig import page_outputs, sources


def day1():
    return cast.backdrop("day1", cast.DAY, ground=look.GRASS, seed=5)


def sun():
    return cast.sun(930, 600, 52)


def fire():
    return cast.flames(640, 110)


def dove():
    return cast.dove(250, 110)


def dove_branch():
    return cast.dove(1010, 120, "dove_branch", flip=True, branch=True)


def grass1():
    return cast.ground_strip("grass1", 96, look.GRASS, seed=7)


INPUTS = sources("rig", "look", "cast") + [cast.__file__]
PICTURES, FILES = page_outputs(7, 1, [day1, sun, fire, dove, dove_branch, grass1])
