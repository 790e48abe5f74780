"""Story 2, Jonah and the whale: the big fish carries Jonah through the sea (page 1)
and brings him to a green shore where a plant grows to shade him (page 2).

Page 1 (the open sea): sea1 (Layer 3: the sky and the far sea), sun ("start",
"sun_smile"), cloud ("cloud_puff"), whale ("spout", "whale_smile"), fish ("splash"),
waves.
Page 2 (the shore): shore2 (Layer 3: the sky and the sea), sun ("sun_smile"), fish
("splash"), sand2, palm ("palm_sway"), dove ("coo", "dove_fly").
"""

from stories import cast
from story1.rig import page_outputs, sources


def sea1():
    return cast.backdrop("sea1", cast.DAY, sea=330, seed=9)


def sun():
    return cast.sun(960, 610, 48)


def cloud():
    return cast.cloud(360, 600, 180, 86, mood="closed")


def whale():
    return cast.whale(620, 200)


def fish():
    return cast.fish(1040, 120, 30)


def waves():
    return cast.front_water("waves", 90)


def shore2():
    return cast.backdrop("shore2", cast.DAY, sea=300, seed=14)


def fish2():
    return cast.fish(1060, 230, 26, ((180, 240, 140), (96, 190, 90)), "fish2")


def sand2():
    return cast.ground_strip("sand2", 170, cast.SAND, seed=20)


def palm():
    return cast.palm(420, 150, 330, dates=False)


def dove():
    return cast.dove(760, 160)


INPUTS = sources("rig", "look", "cast") + [cast.__file__]
PICTURES, FILES = page_outputs(2, 1, [sea1, sun, cloud, whale, fish, waves])
_pictures, _files = page_outputs(2, 2, [shore2, sun, fish2, sand2, palm, dove])
PICTURES.update(_pictures)
FILES.update(_files)
