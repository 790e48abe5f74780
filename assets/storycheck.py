"""The story part of the package check: every "story<N>/" folder of a built package.

For each page: the map is a 1280 × 720 orthogonal Tiled map with the three object
groups, every property has the type the player reads it as, and every JSON text
parses with the keys it needs; every skeleton's JSON and atlas are there and agree
(bones before their children, attachments in the atlas, regions inside their page
picture, timelines naming bones, slots and attachments that exist); every action the
table names is an animation of some skeleton of the page and its sound is in the
page's sound folder; every name a touch region uses is an action of the table; each
region covers a skeleton that plays one of its actions; walkers' and drifters' tap
animations exist; gems and quizzes name texts every language has and pictures that
exist; the preload list names files that exist, among them every atlas page. For each
story: the language packs have the same keys, the narration of every page and of the
intro, and the narration files they name.
"""

import json
import math
import os
import re
import struct
import xml.etree.ElementTree as ET

LANGUAGES = ["fa", "ar", "en"]
MAP_SIZE = (1280, 720)
ORIGIN = (559.0, 0.0)
GROUPS = ["SpineObjects", "touchPoints", "Gem"]

# Property name -> type as Tiled writes it (string is Tiled's default).
GROUP_PROPERTIES = {"Animations": "string", "maxWidth": "int", "minWidth": "int", "qustion": "string",
                    "answer": "string", "choices": "int", "choice1": "string", "choice2": "string", "choice3": "string"}
SPINE_PROPERTIES = {"name": "string", "zorder": "int", "Layer": "int", "move": "string", "isMove": "string"}
TOUCH_PROPERTIES = {"Layer": "int", "touches": "string", "index": "bool", "loop": "bool", "runOnly": "bool",
                    "singleplay": "bool", "reset": "bool", "runAfterAction": "string", "disableAfterAction": "string",
                    "disableIFActionIsRuning": "string", "removeTheAction": "string",
                    "enableIFActionIsRuning": "string",
                    "disableAtRunAction": "string", "setAsRelativeAction": "bool", "removeRelativeAction": "bool",
                    "runAnimationAtEnd": "string", "move": "string", "toggle": "bool", "firstAction": "string",
                    "secondAction": "string", "Action": "string", "Name": "string", "moveable": "bool",
                    "sound": "string", "EnableInOrder": "int"}
GEM_PROPERTIES = {"type": "string", "show": "bool", "zorder": "int", "Layer": "int", "qustion": "string",
                  "answer": "string", "choices": "int", "choice1": "string", "choice2": "string", "choice3": "string",
                  "level": "string"}
ACTION_KEYS = {"name": str, "index": int, "loop": bool, "set": bool, "sound": str, "enableBefore": str,
               "disableAfter": str, "fireEventInEnd": str, "fireEventAtStart": str}
NAME_LISTS = ["runAfterAction", "disableAfterAction", "disableIFActionIsRuning", "removeTheAction"]
GEM_TYPES = ["simin", "blorin", "question"]
FIXED_SOUNDS = ["back.mp3", "default.mp3", "default3.mp3", "intro.mp3"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def missing_keys(tables):
    """(language, key) for each key that some language of tables (language -> its keys)
    has and another lacks, by language, then key."""
    every = set().union(*tables.values())
    return [(lang, key) for lang, keys in sorted(tables.items()) for key in sorted(every - set(keys))]


def typed(value, kind):
    if kind == "int":
        return int(value)
    if kind == "float":
        return float(value)
    if kind == "bool":
        return value == "true"
    return value


class Page:
    """What one page's files say, gathered for the cross checks."""

    def __init__(self, story, page):
        self.story, self.page = story, page
        self.folder = "story%d/%d/" % (story, page)
        self.group_properties = {}
        self.spines = []
        self.touches = []
        self.gems = []
        self.actions = {}
        self.animations = {}
        self.bounds = {}
        self.atlas_pages = set()


class StoryChecker:
    def __init__(self, checker):
        self.c = checker
        self.root = checker.root

    def problem(self, text):
        self.c.problem(text)

    def exists(self, name):
        return os.path.isfile(os.path.join(self.root, name))

    def run(self):
        stories = sorted(int(m.group(1)) for m in (re.fullmatch(r"story(\d+)", n) for n in os.listdir(self.root))
                         if m and os.path.isdir(os.path.join(self.root, m.group(0))))
        for story in stories:
            self.story(story)
        if stories:
            for name in ("UI/touch.png", "UI/resources-large/particel.png"):
                if not self.exists(name):
                    self.problem("%s: missing (shown on every story page)" % name)

    # ------------------------------------------------------------------ story

    def story(self, story):
        base = "story%d" % story
        pages = sorted(int(n) for n in os.listdir(os.path.join(self.root, base))
                       if n.isdigit() and self.exists("%s/%s/story.tmx" % (base, n)))
        if 1 not in pages:
            self.problem("%s/1/story.tmx: missing (the story's presence mark)" % base)
        texts = self.language_packs(story, pages)
        keys = {}
        for page in pages:
            p = self.page(story, page, texts)
            if p is None:
                continue
            for gem_key, where in self.gem_keys(p):
                if gem_key in keys:
                    self.problem("%s: gem key \"%s\" is also used by %s; only one of them would ever show"
                                 % (where, gem_key, keys[gem_key]))
                keys.setdefault(gem_key, where)

    def language_packs(self, story, pages):
        tables = {}
        for lang in LANGUAGES:
            name = "story%d/i18n/%s/Strings.json" % (story, lang)
            table = self.c.json_of(name)
            if table is None:
                continue
            if not isinstance(table, dict):
                self.problem("%s: must be a JSON object" % name)
                continue
            for section in ("question", "narration"):
                entries = table.get(section)
                if not isinstance(entries, dict) or not all(isinstance(v, str) for v in entries.values()):
                    self.problem("%s: \"%s\" must be an object of strings" % (name, section))
                    table[section] = {}
            tables[lang] = table
            narration = table["narration"]
            for page in [0] + pages:
                sound = "%d_%d_sound" % (story, page)
                if sound not in narration:
                    self.problem("%s: \"narration\" has no \"%s\"" % (name, sound))
                elif not self.exists("story%d/i18n/%s/%s" % (story, lang, narration[sound])):
                    self.problem("%s: narration file \"%s\" is missing" % (name, narration[sound]))
                if page and "%d_%d" % (story, page) not in narration:
                    self.problem("%s: \"narration\" has no page text \"%d_%d\"" % (name, story, page))
        for section in ("question", "narration"):
            for lang, key in missing_keys({lang: t[section] for lang, t in tables.items()}):
                self.problem("story%d/i18n/%s/Strings.json: \"%s\" lacks \"%s\"" % (story, lang, section, key))
        return tables

    # ------------------------------------------------------------------ page

    def page(self, story, page, texts):
        p = Page(story, page)
        name = p.folder + "story.tmx"
        try:
            root = ET.parse(os.path.join(self.root, name)).getroot()
        except ET.ParseError as e:
            self.problem("%s: not a map: %s" % (name, e))
            return None
        self.map_shape(name, root)
        groups = {g.get("name"): g for g in root.iter("objectgroup")}
        for g in GROUPS:
            if g not in groups:
                self.problem("%s: no object group \"%s\"" % (name, g))
                return None
        p.group_properties = self.properties(name + " group SpineObjects", groups["SpineObjects"], GROUP_PROPERTIES)
        table = self.json_text(name, "Animations", p.group_properties.get("Animations", ""), "animations")
        for i, action in enumerate(table if isinstance(table, list) else []):
            self.action(name, i, action, p)
        for obj in groups["SpineObjects"].findall("object"):
            props = self.properties("%s object %s" % (name, obj.get("name")), obj, SPINE_PROPERTIES)
            p.spines.append(props)
            if props.get("name"):
                self.skeleton(p, props["name"])
        for obj in groups["touchPoints"].findall("object"):
            props = self.properties("%s object %s" % (name, obj.get("name")), obj, TOUCH_PROPERTIES)
            props["_rect"] = self.rectangle(obj)
            props["_name"] = obj.get("name", "")
            p.touches.append(props)
        for obj in groups["Gem"].findall("object"):
            props = self.properties("%s object %s" % (name, obj.get("name")), obj, GEM_PROPERTIES)
            props["_name"] = obj.get("name", "")
            p.gems.append(props)
        self.actions_play(p)
        self.touch_rules(p)
        self.movers(p)
        self.quizzes(p, texts)
        self.preload_list(p)
        return p

    def map_shape(self, name, root):
        try:
            w = int(root.get("width")) * int(root.get("tilewidth"))
            h = int(root.get("height")) * int(root.get("tileheight"))
        except (TypeError, ValueError):
            self.problem("%s: the map has no whole size" % name)
            return
        if root.get("orientation") != "orthogonal" or root.get("infinite", "0") != "0" or (w, h) != MAP_SIZE:
            self.problem("%s: must be a finite orthogonal map of %d × %d pixels (it is %s, %d × %d)"
                         % (name, MAP_SIZE[0], MAP_SIZE[1], root.get("orientation"), w, h))

    def properties(self, where, element, expected):
        out = {}
        for prop in element.findall("properties/property"):
            key = prop.get("name")
            kind = prop.get("type", "string")
            value = prop.get("value")
            if value is None:
                value = prop.text or ""
            if key in expected and expected[key] != kind:
                self.problem("%s: property \"%s\" must be of type %s, not %s" % (where, key, expected[key], kind))
                continue
            try:
                out[key] = typed(value, kind)
            except ValueError:
                self.problem("%s: property \"%s\" is not a valid %s" % (where, key, kind))
        return out

    def rectangle(self, obj):
        """The object's rectangle with y up, as the player's map reader gives it."""
        x, y = float(obj.get("x", 0)), float(obj.get("y", 0))
        w, h = float(obj.get("width", 0)), float(obj.get("height", 0))
        return x, MAP_SIZE[1] - y - h, w, h

    def json_text(self, name, prop, text, member):
        """The value of the one member of a JSON property text, or None when empty."""
        if not text:
            return None
        try:
            value = json.loads(text)
        except ValueError as e:
            self.problem("%s: property \"%s\" is not JSON: %s" % (name, prop, e))
            return None
        if not isinstance(value, dict) or member not in value:
            self.problem("%s: property \"%s\" must be an object with the member \"%s\"" % (name, prop, member))
            return None
        return value[member]

    def action(self, name, i, action, p):
        where = "%s: action %d" % (name, i)
        if not isinstance(action, dict):
            self.problem("%s must be an object" % where)
            return
        for key, kind in ACTION_KEYS.items():
            v = action.get(key)
            if v is None or not isinstance(v, kind) or (kind is int and isinstance(v, bool)):
                self.problem("%s: \"%s\" must be %s" % (where, key, kind.__name__))
                return
        if action["name"] in p.actions:
            self.problem("%s: \"%s\" is in the table twice; only the first counts" % (where, action["name"]))
        p.actions.setdefault(action["name"], action)

    # ------------------------------------------------------------------ skeletons

    def skeleton(self, p, name):
        base = p.folder + "resources-large/" + name
        regions = self.atlas(p, base + ".atlas")
        data = self.c.json_of(base + ".json")
        if not isinstance(data, dict) or regions is None:
            return
        where = base + ".json"
        bones, index = {}, []
        for i, bone in enumerate(data.get("bones", [])):
            bname = bone.get("name")
            parent = bone.get("parent")
            if i == 0 and parent is not None or i > 0 and parent not in bones:
                self.problem("%s: bone \"%s\" must follow its parent" % (where, bname))
            bones[bname] = bone
            index.append(bname)
        slots = {}
        for slot in data.get("slots", []):
            if slot.get("bone") not in bones:
                self.problem("%s: slot \"%s\" is on a bone that does not exist" % (where, slot.get("name")))
            slots[slot.get("name")] = slot
        skins = data.get("skins", [])
        if isinstance(skins, dict):
            skins = [{"name": k, "attachments": v} for k, v in skins.items()]
        attachments = {}
        for skin in skins:
            for sname, entries in skin.get("attachments", {}).items():
                if sname not in slots:
                    self.problem("%s: skin \"%s\" has attachments for an unknown slot \"%s\""
                                 % (where, skin.get("name"), sname))
                for key, att in entries.items():
                    attachments.setdefault(sname, {})[key] = att
                    self.attachment(where, sname, key, att, regions, len(index))
        for slot in slots.values():
            setup = slot.get("attachment")
            if setup and setup not in attachments.get(slot.get("name"), {}):
                self.problem("%s: slot \"%s\" shows \"%s\", which it does not have" % (where, slot.get("name"), setup))
        animations = data.get("animations", {})
        for aname, anim in animations.items():
            self.animation(where, aname, anim, bones, slots, attachments)
        p.animations[name] = set(animations)
        p.bounds[name] = setup_bounds(data, bones, slots, attachments)

    def atlas(self, p, name):
        path = os.path.join(self.root, name)
        try:
            with open(path, encoding="utf-8") as f:
                lines = [line.rstrip("\n") for line in f]
        except OSError:
            self.problem("%s: missing" % name)
            return None
        regions, rotated, page, page_size, region = {}, set(), None, None, None
        folder = os.path.dirname(name)
        for line in lines + [""]:
            if not line.strip():
                page = region = None
                continue
            if ":" not in line:
                if page is None:
                    page = line.strip()
                    p.atlas_pages.add(page)
                    picture = folder + "/" + page
                    page_size = png_size(os.path.join(self.root, picture)) if self.exists(picture) else None
                    if page_size is None:
                        self.problem("%s: page picture \"%s\" is missing or not a PNG" % (name, page))
                else:
                    region = line.strip()
                    regions[region] = None
                continue
            key, value = [s.strip() for s in line.split(":", 1)]
            numbers = [v.strip() for v in value.split(",")]
            if region is None:
                if key == "size" and page_size and tuple(int(v) for v in numbers) != page_size:
                    self.problem("%s: page \"%s\" says size %s, its picture is %d × %d"
                                 % (name, page, value, *page_size))
            elif key in ("bounds", "xy", "size"):
                box = list(regions[region] or (0, 0, 0, 0))
                values = [int(v) for v in numbers]
                if key == "bounds":
                    box = values
                elif key == "xy":
                    box[0:2] = values
                else:
                    box[2:4] = values
                regions[region] = tuple(box)
            elif key == "rotate" and value not in ("false", "0"):
                rotated.add(region)
            if region and key in ("bounds", "xy", "size") and page_size:
                regions[region + "\0page"] = page_size
        for region, box in list(regions.items()):
            if region.endswith("\0page"):
                continue
            if box is None:
                self.problem("%s: region \"%s\" has no bounds" % (name, region))
                continue
            # A rotated region is stored turned, so it occupies its height across.
            w, h = (box[3], box[2]) if region in rotated else (box[2], box[3])
            size = regions.get(region + "\0page")
            if size and (box[0] < 0 or box[1] < 0 or box[0] + w > size[0] or box[1] + h > size[1]):
                self.problem("%s: region \"%s\" lies outside its page picture" % (name, region))
        regions = {k: v for k, v in regions.items() if not k.endswith("\0page")}
        return regions

    def attachment(self, where, slot, key, att, regions, bone_count):
        kind = att.get("type", "region")
        if kind not in ("region", "mesh"):
            return
        path = att.get("path", att.get("name", key))
        if path not in regions:
            self.problem("%s: attachment \"%s\" of slot \"%s\" needs the atlas region \"%s\""
                         % (where, key, slot, path))
        if kind == "mesh":
            uvs, tris, verts = att.get("uvs", []), att.get("triangles", []), att.get("vertices", [])
            count = len(uvs) // 2
            if len(uvs) % 2 or len(tris) % 3 or any(t < 0 or t >= count for t in tris):
                self.problem("%s: mesh \"%s\" of slot \"%s\" has broken uvs or triangles" % (where, key, slot))
            if len(verts) != len(uvs):
                i, n = 0, 0
                while i < len(verts):
                    k = int(verts[i])
                    bones = verts[i + 1:i + 1 + 4 * k:4]
                    if any(b < 0 or b >= bone_count for b in bones):
                        self.problem("%s: mesh \"%s\" is weighted to a bone that does not exist" % (where, key))
                    i += 1 + 4 * k
                    n += 1
                if i != len(verts) or n != count:
                    self.problem("%s: mesh \"%s\" has %d weighted vertices for %d uvs" % (where, key, n, count))

    def animation(self, where, name, anim, bones, slots, attachments):
        def ordered(keys, what):
            times = [k.get("time", 0) for k in keys]
            if times != sorted(times):
                self.problem("%s: animation \"%s\": %s keys are out of order" % (where, name, what))
        for bone, timelines in anim.get("bones", {}).items():
            if bone not in bones:
                self.problem("%s: animation \"%s\" moves a bone \"%s\" that does not exist" % (where, name, bone))
            for kind, keys in timelines.items():
                ordered(keys, "%s %s" % (bone, kind))
        for slot, timelines in anim.get("slots", {}).items():
            if slot not in slots:
                self.problem("%s: animation \"%s\" changes a slot \"%s\" that does not exist" % (where, name, slot))
                continue
            for kind, keys in timelines.items():
                ordered(keys, "%s %s" % (slot, kind))
                if kind == "attachment":
                    for k in keys:
                        if k.get("name") is not None and k["name"] not in attachments.get(slot, {}):
                            self.problem("%s: animation \"%s\" shows \"%s\" in slot \"%s\", which it does not have"
                                         % (where, name, k["name"], slot))

    # ------------------------------------------------------------------ actions and rules

    def actions_play(self, p):
        every = set().union(*p.animations.values()) if p.animations else set()
        for name, action in p.actions.items():
            if name not in every:
                self.problem("%sstory.tmx: action \"%s\" is no skeleton's animation" % (p.folder, name))
            if action["sound"] and not self.exists(p.folder + "sounds/" + action["sound"]):
                self.problem("%sstory.tmx: action \"%s\" plays \"%s\", missing from %ssounds/"
                             % (p.folder, name, action["sound"], p.folder))
        for sound in FIXED_SOUNDS:
            if not self.exists(p.folder + "sounds/" + sound):
                self.problem("%ssounds/%s: missing (the page plays it by this name)" % (p.folder, sound))

    def touch_rules(self, p):
        where = p.folder + "story.tmx"
        for t in p.touches:
            label = "%s: touch point \"%s\"" % (where, t["_name"])
            touches = self.json_text(label, "touches", t.get("touches", ""), "touches")
            if not isinstance(touches, list) or not touches or not all(isinstance(n, str) for n in touches):
                self.problem("%s needs \"touches\", a list of action names" % label)
                touches = []
            used = list(touches)
            for rule in ("runAnimationAtEnd", "enableIFActionIsRuning", "disableAtRunAction"):
                if t.get(rule):
                    used.append(t[rule])
            for rule in NAME_LISTS:
                entries = self.json_text(label, rule, t.get(rule, ""), rule)
                if entries is None:
                    continue
                if not isinstance(entries, list) or not all(isinstance(e, dict) and isinstance(e.get("name"), str)
                                                            for e in entries):
                    self.problem("%s: \"%s\" must list objects with a \"name\"" % (label, rule))
                    continue
                used += [e["name"] for e in entries if not (e["name"] == "start" and rule in NAME_LISTS[:2])]
            for n in used:
                if n not in p.actions:
                    self.problem("%s names \"%s\", which is not in the action table" % (label, n))
            if t.get("move"):
                self.move_text(label, t["move"], False)
            players = [s for s, names in p.animations.items() if any(a in names for a in touches)]
            if players and not any(overlaps(t["_rect"], p.bounds[s]) for s in players if p.bounds.get(s)):
                self.problem("%s does not cover %s, which plays its actions" % (label, " or ".join(players)))

    def move_text(self, label, text, drifter):
        move = self.json_text(label, "isMove" if drifter else "move", text, "move")
        if move is None:
            return None
        numbers = ["speed"] if drifter else ["start", "end", "speed", "direction"]
        flags = [] if drifter else ["scale", "repeat"]
        if not isinstance(move, dict) or not all(is_number(move.get(k)) for k in numbers) or \
                not all(isinstance(move.get(k), bool) for k in flags) or \
                not all(isinstance(move.get(k), str) for k in ("T1", "T2")):
            self.problem("%s: its move needs %s (numbers), %s (bools) and T1, T2 (strings)"
                         % (label, ", ".join(numbers), ", ".join(flags) or "no flags"))
            return None
        return move

    def movers(self, p):
        for s in p.spines:
            label = "%sstory.tmx: Spine object \"%s\"" % (p.folder, s.get("name"))
            for prop, drifter in (("move", False), ("isMove", True)):
                if not s.get(prop):
                    continue
                move = self.move_text(label, s[prop], drifter)
                if move is None:
                    continue
                for key in ("T1", "T2"):
                    if move[key] and move[key] not in p.animations.get(s.get("name"), set()):
                        self.problem("%s: %s \"%s\" is not one of its animations" % (label, key, move[key]))

    # ------------------------------------------------------------------ gems and quizzes

    def quizzes(self, p, texts):
        where = p.folder + "story.tmx"
        g = p.group_properties
        if g.get("choices") in (2, 3, 33):
            self.quiz("%s: the page's question" % where, p, g, texts)
        medals = {}
        for lang in LANGUAGES:
            table = self.c.parsed.get("i18n/%s/string.json" % lang)
            if isinstance(table, dict) and isinstance(table.get("Medial"), dict):
                medals[lang] = table["Medial"]
        for gem in p.gems:
            label = "%s: gem \"%s\"" % (where, gem["_name"])
            kind = gem.get("type")
            if kind not in GEM_TYPES:
                self.problem("%s: type must be one of %s" % (label, ", ".join(GEM_TYPES)))
                continue
            if not self.exists("UI/resources-large/%s.png" % kind):
                self.problem("%s: its picture UI/resources-large/%s.png is missing" % (label, kind))
            if kind == "question":
                if gem.get("choices") not in (2, 3, 33):
                    self.problem("%s: a question gem needs choices 2, 3 or 33" % label)
                else:
                    self.quiz(label, p, gem, texts)
                continue
            for key in ("qustion", "answer"):
                for lang, section in medals.items():
                    if gem.get(key) not in section:
                        self.problem("%s: \"%s\" (%s) is not in \"Medial\" of i18n/%s/string.json"
                                     % (label, key, gem.get(key), lang))
            if kind == "simin" and gem.get("qustion") == "medal_type_2":
                self.question_text(label, gem.get("choice1", ""), texts)

    def quiz(self, label, p, q, texts):
        kind = q.get("choices")
        names = [q.get("choice1", ""), q.get("choice2", "")] + ([q.get("choice3", "")] if kind != 2 else [])
        if q.get("answer") not in names:
            self.problem("%s: the answer \"%s\" is none of its choices" % (label, q.get("answer")))
        self.question_text(label, q.get("qustion", ""), texts)
        for n in names:
            if kind == 33:
                if not self.exists("%sresources-large/%s.png" % (p.folder, n)):
                    self.problem("%s: picture choice %sresources-large/%s.png is missing" % (label, p.folder, n))
            else:
                self.question_text(label, n, texts)

    def question_text(self, label, key, texts):
        for lang, table in sorted(texts.items()):
            if key not in table["question"]:
                self.problem("%s: \"%s\" is not in \"question\" of the %s language pack" % (label, key, lang))

    def gem_keys(self, p):
        return [(g.get("qustion") if g.get("type") == "question" else g.get("answer"),
                 "%sstory.tmx gem \"%s\"" % (p.folder, g["_name"])) for g in p.gems]

    def preload_list(self, p):
        name = p.folder + "resource.jsn"
        data = self.c.json_of(name)
        if not isinstance(data, dict):
            return
        pictures = self.c.string_list(data.get("resource"), name + " \"resource\"")
        for item in pictures:
            if not self.exists(p.folder + "resources-large/" + item):
                self.problem("%s: \"%s\" is missing from %sresources-large/" % (name, item, p.folder))
        for item in self.c.string_list(data.get("sounds", []), name + " \"sounds\""):
            if not self.exists(p.folder + "sounds/" + item):
                self.problem("%s: \"%s\" is missing from %ssounds/" % (name, item, p.folder))
        for page in sorted(p.atlas_pages - set(pictures)):
            self.problem("%s: atlas page \"%s\" is not preloaded" % (name, page))


# ----------------------------------------------------------------------------- setup pose

def setup_bounds(data, bones, slots, attachments):
    """The page rectangle (x, y, w, h) of the skeleton's setup pose at rest, or None."""
    world = {}
    for bone in data.get("bones", []):
        r = math.radians(bone.get("rotation", 0))
        sx, sy = bone.get("scaleX", 1), bone.get("scaleY", 1)
        local = (math.cos(r) * sx, -math.sin(r) * sy, math.sin(r) * sx, math.cos(r) * sy)
        x, y = bone.get("x", 0), bone.get("y", 0)
        parent = world.get(bone.get("parent"))
        if parent is None:
            world[bone["name"]] = local + (ORIGIN[0] + x, ORIGIN[1] + y)
            continue
        pa, pb, pc, pd, px, py = parent
        a, b, c, d = local
        world[bone["name"]] = (pa * a + pb * c, pa * b + pb * d, pc * a + pd * c, pc * b + pd * d,
                               pa * x + pb * y + px, pc * x + pd * y + py)
    names = [b.get("name") for b in data.get("bones", [])]
    xs, ys = [], []
    for slot in data.get("slots", []):
        att = attachments.get(slot.get("name"), {}).get(slot.get("attachment"))
        if not att or slot.get("bone") not in world:
            continue
        a, b, c, d, wx, wy = world[slot["bone"]]
        points = []
        if att.get("type", "region") == "region":
            hw = att.get("width", 0) / 2 * att.get("scaleX", 1)
            hh = att.get("height", 0) / 2 * att.get("scaleY", 1)
            r = math.radians(att.get("rotation", 0))
            for cx, cy in ((-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh)):
                points.append((att.get("x", 0) + cx * math.cos(r) - cy * math.sin(r),
                               att.get("y", 0) + cx * math.sin(r) + cy * math.cos(r)))
            points = [(a * x + b * y + wx, c * x + d * y + wy) for x, y in points]
        elif att.get("type") == "mesh":
            v = att.get("vertices", [])
            if len(v) == len(att.get("uvs", [])):
                points = [(a * v[i] + b * v[i + 1] + wx, c * v[i] + d * v[i + 1] + wy) for i in range(0, len(v), 2)]
            else:
                i = 0
                while i < len(v):
                    k = int(v[i])
                    x = y = 0.0
                    for j in range(k):
                        bi, vx, vy, wt = v[i + 1 + 4 * j:i + 5 + 4 * j]
                        if 0 <= bi < len(names):
                            ba, bb, bc, bd, bx, by = world[names[int(bi)]]
                            x += (ba * vx + bb * vy + bx) * wt
                            y += (bc * vx + bd * vy + by) * wt
                    points.append((x, y))
                    i += 1 + 4 * k
        for x, y in points:
            xs.append(x)
            ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)


def overlaps(a, b):
    return b is not None and a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]
