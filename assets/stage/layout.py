"""Where everything stands on the stage map, shared by its pictures, its skeletons
and its map file.

Coordinates are the map's own frame for a right-to-left reader, y up: a painted
decoration's skeleton is placed at x = 559 and drawn in this frame, and a launcher's
"x" is its centre. With the parallax layer's x running from -2765 (the scroll view
at its right end, where a right-to-left reader starts) to 2855 (its left end), a
layer of ratio r shows x from -2855 r to 1280 + 2765 r; the near land (ratio 1) thus
runs from -2855 to 4045. Left-to-right readers see the map mirrored.
"""

import math

# (story, centre x, centre y, sub-story count) of each launcher, in reading order.
LAUNCHERS = [(1, 3650, 330, 3), (2, 2750, 215, 2), (3, 1850, 345, 2), (4, 950, 225, 1),
             (5, 50, 340, 1), (6, -850, 220, 1), (7, -1750, 335, 1)]
LAUNCHER_LAYER = 10
BADGE_HALF_HEIGHT = 129

# The near land, cut into pieces that each fit one atlas page.
LAND_LEFT, LAND_RIGHT = -2880, 4080
LAND_PIECES = 4
LAND_TOP = 508

# The near land's crest never falls below 368 and the hills fill from 360 up to their
# crests, so while the map stands between its ends the sky is always covered below
# this height: the game leaves that part of the sky undrawn.
SKY_HIDDEN_BELOW = 360

POND = (1400, 66, 190, 50)           # centre x, centre y, half width, half height
DUCKS_AT = (1400, 72)
FROG_AT = (1235, 58)
SHEEP_START = (2960, 250)            # where the walking sheep's feet stand at first
SHEEP_STEP = 340
WINDMILL_AT = (2140, 392)            # on the hills (ratio 0.5)


def land_piece_boxes():
    """Neighbouring pieces overlap a little, so that no seam shows between them."""
    width = (LAND_RIGHT - LAND_LEFT) / LAND_PIECES
    return [(LAND_LEFT + i * width - 4, 0, LAND_LEFT + (i + 1) * width + 4, LAND_TOP) for i in range(LAND_PIECES)]


def ground_crest(x):
    return 392 + 16 * math.sin(x / 260.0) + 8 * math.sin(x / 97.0 + 1.3)


def road_points():
    """The winding road's centre line: under each launcher's foot, easing between."""
    feet = [(LAND_RIGHT + 40, 250)] + [(x, y - BADGE_HALF_HEIGHT + 18) for _, x, y, _ in LAUNCHERS] + \
           [(LAND_LEFT - 40, 200)]
    pts = []
    for (x0, y0), (x1, y1) in zip(feet, feet[1:]):
        n = max(2, int(abs(x1 - x0) / 12))
        for i in range(n):
            t = i / n
            e = (1 - math.cos(math.pi * t)) / 2
            pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * e + 26 * math.sin(math.pi * t) * math.sin(x0 / 300.0)))
    pts.append(feet[-1])
    return pts
