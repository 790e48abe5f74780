"""The stage map "stage/1/stage.tmx", written as Tiled writes a map with two object
layers: "story" (the launchers) and "SpineObjects" (the decorations). Objects carry
the game's own "x" and "y" properties (see stage/layout.py); their Tiled rectangles
show the same places in a map frame whose left edge is the map's left end.
"""

import json
from xml.sax.saxutils import quoteattr

from stage import layout

MAP_WIDTH, MAP_HEIGHT, TILE = 6900, 720, 30
# Content x of the map frame's left edge (the parallax layer's start, as the game has it).
FRAME_LEFT = -2855

# name, isStartAnimation, sound, zorder, Layer; walking decorations add their move.
DECORATIONS = [
    ("clouds", 1, "", 0, 1), ("mountains", 1, "", 1, 2), ("hills", 1, "", 2, 5), ("birds", 1, "", 3, 3),
    ("windmill", 0, "windmill", 4, 5), ("land1", 1, "", 5, 10), ("land2", 1, "", 5, 10), ("land3", 1, "", 5, 10),
    ("land4", 1, "", 5, 10), ("madar2", 1, "", 6, 10), ("frog", 0, "frog", 7, 10), ("sheep", 0, "", 8, 10),
]
SHEEP_MOVE = {"move": {"start": layout.SHEEP_START[0], "end": layout.SHEEP_START[0] + layout.SHEEP_STEP,
                       "step": layout.SHEEP_STEP, "speed": 1, "direction": 1, "scale": False, "T1": "", "T2": ""}}


def prop(name, kind, value):
    if kind == "string":
        return '    <property name="%s" value=%s/>' % (name, quoteattr(str(value)))
    return '    <property name="%s" type="%s" value="%s"/>' % (name, kind, value)


def rect(object_id, name, cx, cy, w, h, props):
    x = cx - w / 2 - FRAME_LEFT
    y = MAP_HEIGHT - (cy + h / 2)
    lines = ['  <object id="%d" name=%s x="%g" y="%g" width="%g" height="%g">' % (object_id, quoteattr(name), x, y, w, h),
             "   <properties>"] + props + ["   </properties>", "  </object>"]
    return lines


def stage_tmx():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
             'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="3" nextobjectid="%d">'
             % (MAP_WIDTH // TILE, MAP_HEIGHT // TILE, TILE, TILE, len(layout.LAUNCHERS) + len(DECORATIONS) + 1),
             ' <properties>',
             prop("skyHiddenBelow", "float", layout.SKY_HIDDEN_BELOW)[2:],
             ' </properties>',
             ' <objectgroup id="1" name="story">']
    object_id = 1
    for story, x, y, count in layout.LAUNCHERS:
        lines += rect(object_id, "story%d" % story, x, y, 255, 258, [
            prop("Layer", "int", layout.LAUNCHER_LAYER), prop("name", "string", "story%d" % story),
            prop("storyCount", "int", count), prop("subStory", "int", story), prop("x", "float", x),
            prop("y", "float", y), prop("zorder", "int", 10)])
        object_id += 1
    lines += [" </objectgroup>", ' <objectgroup id="2" name="SpineObjects">', "  <properties>",
              prop("Animations", "string", ""), prop("maxWidth", "float", MAP_WIDTH),
              prop("minWidth", "float", 0), prop("positionXNextStage", "float", 0), "  </properties>"]
    for name, auto, sound, z, layer in DECORATIONS:
        walking = name == "sheep"
        x, y = layout.SHEEP_START if walking else (559, 0)
        props = [prop("Layer", "int", layer), prop("isStartAnimation", "int", auto),
                 prop("move", "string", json.dumps(SHEEP_MOVE) if walking else ""), prop("name", "string", name),
                 prop("sound", "string", sound)]
        if walking:
            props += [prop("x", "float", x), prop("y", "float", y)]
        props.append(prop("zorder", "int", z))
        lines += rect(object_id, name, x, y + 60, 120, 120, props)
        object_id += 1
    lines += [" </objectgroup>", "</map>"]
    return ("\n".join(lines) + "\n").encode("utf-8")


FILES = {"stage/1/stage.tmx": stage_tmx}
INPUTS = [layout.__file__]
