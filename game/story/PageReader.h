#pragma once

#include "story/PageDefinition.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads a story page (its map "story%d/%d/story.tmx" and the JSON texts in its
// properties) into a PageDefinition. Needs no GL, no director and no audio.
//
// Content may come from anywhere, so every count and index is checked against the
// limits below: an item beyond them, or one that cannot be read, is logged with the
// file and the object and skipped, and the rest of the page is read. Numbers are
// clamped into the ranges the page can use.
class PageReader {
public:
    // Spine tracks an action may name: 0 to MAX_TRACK.
    static constexpr int MAX_TRACK = 63;
    static constexpr std::size_t MAX_ACTIONS = 512;
    static constexpr std::size_t MAX_OBJECTS = 256;  // per group
    static constexpr std::size_t MAX_GEMS = 64;
    static constexpr std::size_t MAX_NAMES = 256;    // in one action sequence or name list
    static constexpr int MAX_LAYER = 100;            // parallax layer, either sign
    static constexpr float MAX_COORDINATE = 100000;  // positions, sizes and speeds, either sign

    static constexpr std::size_t MAX_TIMING_BYTES = std::size_t{1} << 20;
    static constexpr std::size_t MAX_TIMED_WORDS = 8192;
    static constexpr double MAX_NARRATION_SECONDS = 3600;

    // `mapFile` is resolved through the file lookup.
    static PageDefinition read(const std::string& mapFile);

    // The timing file that goes with a narration sound: "3_1.mp3" has "3_1.timing.json".
    static std::string timingFileOf(const std::string& soundFile);
    // The word timings of `text` in `file` (resolved through the file lookup). A missing
    // file gives none and no problem: the narration simply plays without them. Entries
    // that name characters outside the text, or do not follow the one before (a start
    // or a range that does not increase, an end before the start), are left out.
    static NarrationTimings readTimings(const std::string& file, std::string_view text);
    // The words of a text as character ranges [from, to): the runs between white space
    // that hold a letter or a digit, without the punctuation before and after them (a
    // dash or a quotation mark standing alone is no word).
    static std::vector<std::pair<std::size_t, std::size_t>> textWords(std::string_view text);
};
