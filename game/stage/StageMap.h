#pragma once

#include <optional>
#include <string>
#include <vector>

// The stage map "stage/<n>/stage.tmx" read into plain definitions: its launchers
// (object group "story") and its animated decorations (object group "SpineObjects").
// Reading needs no GL, director or audio.

// One story launcher.
struct LauncherDefinition {
    float x = 0;
    float y = 0;
    int zOrder = 0;
    // Parallax layer number; the ratio is layer × 0.1.
    int layer = 0;
    // The story number N, also the launcher button's tag.
    int story = 0;
    int storyCount = 0;
    // Base name of the launcher picture and of the story archive.
    std::string name;
};

// How a walking decoration moves: `speed` design pixels a frame in `direction` (+1
// right, -1 left, 0 standing) until `step` is travelled, then it turns, or with
// `stopAtEnd` it stays at its right end. start, end, T1 and T2 are kept as authored.
struct DecorationWalk {
    float start = 0;
    float end = 0;
    float step = 0;
    float speed = 0;
    int direction = 0;
    bool stopAtEnd = false;
    std::string t1;
    std::string t2;
};

// One Spine decoration: skeleton name + ".json", atlas name + ".atlas".
struct DecorationDefinition {
    std::string name;
    // Scroll-driven decorations ignore touches.
    bool autoAnimated = false;
    // Interface sound effect played on a touch; "" for none.
    std::string sound;
    // Only walking decorations use their x and y.
    std::optional<DecorationWalk> walk;
    float x = 0;
    float y = 0;
    int zOrder = 0;
    int layer = 0;
};

struct StageMap {
    std::vector<LauncherDefinition> launchers;
    std::vector<DecorationDefinition> decorations;
    // Map property "skyHiddenBelow": the height (design points up from the bottom of the
    // screen) below which the land covers the sky wherever the map is scrolled between
    // its ends. That part of the sky is not drawn; 0 draws it whole.
    float skyHiddenBelow = 0;
};

// Null (logged) when the map cannot be read. A broken walking description leaves that
// decoration standing (logged).
std::optional<StageMap> readStageMap(const std::string& file);

// The "move" text of a decoration: a JSON object whose member "move" holds the walk.
std::optional<DecorationWalk> parseWalk(const std::string& text);
