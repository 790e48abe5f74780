"""Story 5, Solomon and the ant: a little ant calls the others home so that no one
is stepped on, and Solomon smiles and thanks God.

Page 1: meadow1 (Layer 3: the sky and hills), sun ("start", "sun_smile"), cloud
("cloud_puff"), ants ("ants_hurry", "ant_wave"), dove ("coo", "dove_fly"), grass1.
"""

from stories import cast
from story1 import look
from story1.rig import page_outputs, sources


def meadow1():
    return cast.backdrop("meadow1", cast.DAY, ground=look.GRASS, seed=13)


def sun():
    return cast.sun(400, 610, 50)


def cloud():
    return cast.cloud(820, 610, 170, 80)


def ants():
    return cast.ants(200, 110, 5)


def dove():
    return cast.dove(1010, 110, flip=True)


def grass1():
    return cast.ground_strip("grass1", 100, look.GRASS, seed=60)


INPUTS = sources("rig", "look", "cast") + [cast.__file__]
PICTURES, FILES = page_outputs(5, 1, [meadow1, sun, cloud, ants, dove, grass1])
