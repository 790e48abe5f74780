"""Story 6, Salih's camel: the camel God gave Thamud drinks at the spring on her day,
and the people are asked to share the water kindly.

Page 1: desert1 (Layer 3: the evening sky, dunes and the spring), sun ("start",
"sun_smile"), palm ("palm_sway", "dates_fall"), camel ("chew", "camel_nod"), dove
("coo"), sand1.
"""

from stories import cast
from story1.rig import page_outputs, sources


def desert1():
    return cast.backdrop("desert1", cast.DUSK, ground=cast.SAND, sea=110, seed=4)


def sun():
    return cast.sun(300, 560, 56)


def palm():
    return cast.palm(1080, 90, 360)


def camel():
    return cast.camel(700, 60)


def dove():
    return cast.dove(200, 90)


def sand1():
    return cast.ground_strip("sand1", 70, cast.SAND, seed=90)


INPUTS = sources("rig", "look", "cast") + [cast.__file__]
PICTURES, FILES = page_outputs(6, 1, [desert1, sun, palm, camel, dove, sand1])
