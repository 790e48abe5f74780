#pragma once

#include "story/Qustion.h"
#include "story/structAnimation.h"

#include "engine/base/Vec2.h"

#include <optional>
#include <string>
#include <vector>

// A story page as its author wrote it, read from the page's map and its JSON texts by
// PageReader. Plain values only: the game builds its nodes from them and the content
// checker reads the same values, so the two never disagree about a page.

// How a mover walks along x (the "move" text of a Spine object or a touch point).
struct WalkDefinition {
    // Where the walker returns to when it wraps, and beyond which it halts or wraps.
    float start = 0;
    float end = 0;
    // Design pixels a frame.
    float speed = 0;
    // Below 1 it walks left, otherwise right.
    int direction = 0;
    // Halts at the end instead of wrapping.
    bool scale = false;
    // Wraps back to the start (when it does not halt).
    bool repeat = false;
    // The actions played when it is tapped: the first, then the second.
    std::string T1;
    std::string T2;
};

// How a drifter drifts to the right (the "isMove" text of a Spine object).
struct DriftDefinition {
    float speed = 0;
    std::string T1;
    std::string T2;
};

struct SpineObjectDefinition {
    std::string object;  // how problems name it: "name" or its place in the group
    std::string name;    // base name of its ".json" and ".atlas"
    int zorder = 0;
    int layer = 0;
    // The skins it wears ("skin": names separated by commas), combined in that order;
    // empty for the default skin alone.
    std::vector<std::string> skins;
    std::optional<WalkDefinition> walk;
    std::optional<DriftDefinition> drift;
};

// The rules a touch point's author wrote: which actions it runs, in which order, and
// when it may act (TapRules reads them).
struct TouchRule {
    std::vector<std::string> touches;
    bool loop = false;
    bool runOnly = false;
    bool singleplay = false;
    bool reset = false;
    bool setAsRelativeAction = false;
    bool removeRelativeAction = false;

    std::string enableIFActionIsRuning;
    std::string disableAtRunAction;
    std::string runAnimationAtEnd;
    std::string runAfterActionText;
    std::vector<std::string> runAfterAction;
    std::string disableAfterActionText;
    std::vector<std::string> disableAfterAction;
    std::vector<std::string> disableIFActionIsRuning;
    std::vector<std::string> removeTheAction;

    // Kept with the region; nothing depends on them.
    bool toggle = false;
    std::string firstAction;
    std::string secondAction;
    std::string action;
    std::string regionName;
    bool moveable = false;
    std::string sound;
    int enableInOrder = 1;
};

struct TouchPointDefinition {
    std::string object;
    TouchRule rule;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int layer = 0;
    // "index": the sequence starts at its second entry.
    bool startAtSecond = false;
    // A polygon's corners from the region's lower-left corner; empty for a rectangle.
    std::vector<engine::Vec2> outline;
    std::optional<WalkDefinition> walk;
};

struct GemDefinition {
    std::string object;
    std::string type;
    bool show = false;
    float x = 0;
    float y = 0;
    int zorder = 0;
    int layer = 0;
    std::string level;
    // The gem's texts: the question of a question gem, the result dialog's texts of a
    // silver or bronze gem.
    Qustion question;
};

struct PageDefinition {
    // False when the page has no map or no "SpineObjects" group: nothing can be built.
    bool readable = false;
    int maxWidth = 0;
    int minWidth = 0;
    // The end-of-page question with its choices in the order the author wrote them.
    Qustion question;
    std::vector<structAnimation> animationTable;
    std::vector<SpineObjectDefinition> spineObjects;
    std::vector<TouchPointDefinition> touchPoints;
    std::vector<GemDefinition> gems;
    // One line per fault found while reading: "FILE: OBJECT: what is wrong". Each was
    // logged; the item at fault was skipped or given a safe value.
    std::vector<std::string> problems;
};

// A word of a page's text and when its narration says it.
struct WordTiming {
    // The word's characters (code points) [from, to) in the text, as the file gives them,
    // and the same as bytes of the UTF-8 text.
    std::size_t from = 0;
    std::size_t to = 0;
    std::size_t firstByte = 0;
    std::size_t endByte = 0;
    // Seconds from the start of the narration's sound.
    double start = 0;
    double end = 0;
};

// The word timings of one narration (its "<name>.timing.json" beside the sound), read
// by PageReader::readTimings.
struct NarrationTimings {
    // In the order they are said: starts and character ranges both increase.
    std::vector<WordTiming> words;
    // One line per entry left out, as for pages.
    std::vector<std::string> problems;
};
