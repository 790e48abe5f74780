"""Story 4, baby Moses on the river: his mother lays him in a little basket on the
river and God keeps it safe among the reeds.

Page 1: river1 (Layer 3: the sky and the river), sun ("start", "sun_smile"), reeds,
basket ("basket_bob"), fish ("splash"), reeds_front.
"""

from stories import cast
from story1.rig import page_outputs, sources


def river1():
    return cast.backdrop("river1", cast.DAY, ground=((190, 226, 130), (140, 196, 100)), sea=230, seed=3)


def sun():
    return cast.sun(930, 600, 50)


def reeds():
    return cast.reeds(40, 200, 6)


def basket():
    return cast.basket(640, 150)


def fish():
    return cast.fish(330, 90, 34)


def reeds_front():
    return cast.reeds(1000, 40, 7, "reeds_front")


INPUTS = sources("rig", "look", "cast") + [cast.__file__]
PICTURES, FILES = page_outputs(4, 1, [river1, sun, reeds, basket, fish, reeds_front])
