/*
 * Turns UTF-8 text into placed glyphs, and those into coverage and RGBA pixels. The TextLayout
 * constructor does the whole layout: layoutLines() cuts the text at newlines, decodes each
 * paragraph and hands it to ParagraphLayout, which shapes runs, breaks lines in logical order and
 * then puts each line's runs in display order. Distances stay in 26.6 fixed point (64 units to a
 * pixel) until the constructor stores them as float pixels. Each glyph carries the byte offset it
 * came from, and boxesOf(), paint() and inkRowsOf() pick glyphs by comparing that offset with a
 * byte range. paint() and inkRowsOf() work on the result of an earlier ink() call.
 */
#include "engine/render/TextLayout.h"

#include "engine/base/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/PictureLimits.h"

#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace engine {

namespace {

// A paragraph as code points, each with the byte offset in the text it came from.
struct Codepoints {
    std::vector<std::uint32_t> chars;
    std::vector<std::size_t> offsets;
};

// Malformed sequences become U+FFFD, one per byte, so that nothing is lost silently.
void decodeUtf8(std::string_view text, std::size_t base, Codepoints& out) {
    constexpr std::uint32_t replacement = 0xFFFD;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        }
        // Length is still 0 for a stray continuation byte or a lead of 0xF8 and up. The size check
        // comes before the loop, so a sequence cut off by the end of the text is never read past
        // it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. It
        // refuses overlong forms; C0 80, for example, decodes to 0 with length 2, which is below
        // 0x80. Surrogates and values above 0x10FFFF are refused in the same test.
        constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        out.chars.push_back(valid ? c : replacement);
        out.offsets.push_back(base + i);
        // A bad sequence gives up just its first byte, so the bytes after it get their own chance:
        // E4 followed by "A" gives U+FFFD and then "A".
        i += valid ? length : 1;
    }
}

// Only U+0020 counts. A tab or a no-break space is part of a word here, so lines do not wrap at
// it.
bool isSpace(std::uint32_t c) {
    return c == ' ';
}

bool isSpecificScript(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

// Punctuation, spaces, digits and marks belong to no script of their own: they join
// the script before them (or, at the start, the first one after).
std::vector<hb_script_t> resolveScripts(const std::vector<std::uint32_t>& chars) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(chars.size(), HB_SCRIPT_INVALID);
    hb_script_t current = HB_SCRIPT_INVALID;
    hb_script_t first = HB_SCRIPT_INVALID;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, chars[i]);
        if (isSpecificScript(script)) {
            current = script;
            if (first == HB_SCRIPT_INVALID) first = script;
        }
        // Characters ahead of the first specific script get HB_SCRIPT_INVALID here, which marks
        // them for the loop below.
        scripts[i] = current;
    }
    // A paragraph such as "123" has no specific script at all and is shaped as common.
    if (first == HB_SCRIPT_INVALID) first = HB_SCRIPT_COMMON;
    // Only the leading characters can still be invalid, so the loop stops at the first resolved
    // one. In "1 a" the digit and the space both become Latin.
    for (hb_script_t& script : scripts) {
        if (script != HB_SCRIPT_INVALID) break;
        script = first;
    }
    return scripts;
}

// One level per code point: even levels read left to right, odd ones right to left. The character
// types must be fetched before the bracket types, which are derived from them.
std::vector<FriBidiLevel> embeddingLevels(const std::vector<std::uint32_t>& chars) {
    const auto length = static_cast<FriBidiStrIndex>(chars.size());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size(), 0);
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // "Other neutral" asks for the direction of the first strong character.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // FriBidi returns 0 on failure; the paragraph is then laid out as plain left-to-right text.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), 0);
    }
    return levels;
}

struct ShapedGlyph {
    std::uint32_t id;
    std::size_t cluster; // index of a code point of the paragraph
    hb_position_t advance;
    hb_position_t xOffset;
    // HarfBuzz offsets point up, so buildLine() negates this one for the y-down LineGlyph.
    hb_position_t yOffset;
};

// Code points [start, end) of one embedding level and one script, shaped together.
// Glyphs are in display order, left to right.
struct Run {
    std::size_t start;
    std::size_t end;
    FriBidiLevel level;
    hb_script_t script;
    std::vector<ShapedGlyph> glyphs;
};

// Positions in 26.6 pixels: across from the line's start, down from its baseline.
struct LineGlyph {
    std::uint32_t id;
    std::size_t cluster; // byte offset in the text
    hb_position_t x;
    hb_position_t y;
    hb_position_t advance;
};

struct Line {
    std::vector<LineGlyph> glyphs;
    hb_position_t width = 0;
};

using HBBuffer = std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)>;

// One paragraph, shaped once when constructed; lines() then only cuts and reorders the shaped
// glyphs, without shaping again. It keeps a reference to the code points, so they must outlive it.
class ParagraphLayout {
public:
    ParagraphLayout(hb_font_t* font, hb_buffer_t* buffer, const Codepoints& text)
        : text_(text), levels_(embeddingLevels(text.chars)) {
        // The order matters: shaping needs the runs, and measuring needs their glyphs.
        itemize();
        for (Run& run : runs_) shape(font, buffer, run);
        measure();
    }

    // With a positive width, lines break after spaces to fit it, and a word longer than
    // a line is broken between characters.
    std::vector<Line> lines(hb_position_t wrapWidth) const {
        std::vector<Line> result;
        for (const auto& [start, end] : breakLines(wrapWidth)) result.push_back(buildLine(start, end));
        return result;
    }

private:
    // Cuts the paragraph into runs wherever the level or the script changes. The runs follow each
    // other in logical order and cover the paragraph without gaps.
    void itemize() {
        const std::vector<hb_script_t> scripts = resolveScripts(text_.chars);
        const std::size_t count = text_.chars.size();
        for (std::size_t start = 0, end = 0; start < count; start = end) {
            end = start + 1;
            while (end < count && levels_[end] == levels_[start] && scripts[end] == scripts[start]) ++end;
            runs_.push_back({start, end, levels_[start], scripts[start], {}});
        }
    }

    void shape(hb_font_t* font, hb_buffer_t* buffer, Run& run) const {
        const auto count = static_cast<int>(text_.chars.size());
        // One buffer serves all runs, so what the previous run left must go first.
        hb_buffer_clear_contents(buffer);
        // The whole paragraph goes in as context, so letters join across run edges.
        hb_buffer_add_utf32(buffer, text_.chars.data(), count, static_cast<unsigned int>(run.start),
                            static_cast<int>(run.end - run.start));
        hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, run.script);
        unsigned int flags = HB_BUFFER_FLAG_DEFAULT;
        if (run.start == 0) flags |= HB_BUFFER_FLAG_BOT;
        if (run.end == text_.chars.size()) flags |= HB_BUFFER_FLAG_EOT;
        hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
        // Fills in only properties that are still unset, here the language. Direction and script
        // are set before it so that the run's own values stand.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);

        unsigned int glyphCount = 0;
        // After shaping, `codepoint` holds a glyph index of the font. `cluster` is an index into
        // the whole paragraph, not the run, because the text was added as a slice of the full
        // array.
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &glyphCount);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        run.glyphs.reserve(glyphCount);
        for (unsigned int i = 0; i < glyphCount; ++i) {
            run.glyphs.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance,
                                  positions[i].x_offset, positions[i].y_offset});
        }
    }

    // A cluster's advance counts for its first code point; the others of a cluster
    // (a ligature's later letters, marks) are no place to break a word.
    void measure() {
        advances_.assign(text_.chars.size(), 0);
        clusterStarts_.assign(text_.chars.size(), false);
        for (const Run& run : runs_) {
            for (const ShapedGlyph& glyph : run.glyphs) {
                // Glyphs that share a cluster add up, such as a base and its mark. For a ligature
                // 640 units wide over code points 3 and 4, advances_[3] becomes 640, while
                // advances_[4] stays 0 and is not marked as a start.
                advances_[glyph.cluster] += glyph.advance;
                clusterStarts_[glyph.cluster] = true;
            }
        }
    }

    // Width of the code points [start, end) in logical order. The sum does not depend on display
    // order, so lines can be broken before anything is reordered.
    hb_position_t widthOf(std::size_t start, std::size_t end) const {
        hb_position_t width = 0;
        for (std::size_t i = start; i < end; ++i) width += advances_[i];
        return width;
    }

    // Ranges of code points, one per line; spaces where a line wraps belong to no line.
    std::vector<std::pair<std::size_t, std::size_t>> breakLines(hb_position_t wrapWidth) const {
        const std::size_t count = text_.chars.size();
        // Without wrapping, the whole paragraph is one line, including its leading and trailing
        // spaces.
        if (wrapWidth <= 0) return {{0, count}};
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        std::size_t lineStart = 0;
        hb_position_t lineWidth = 0;
        std::size_t i = 0;
        while (i < count) {
            // Each turn takes the spaces at i and the word after them. i is the end of what the
            // current line already holds, and lineStart is where that line began.
            std::size_t wordStart = i;
            while (wordStart < count && isSpace(text_.chars[wordStart])) ++wordStart;
            // Only spaces are left: i stays in front of them, so they are dropped from the last
            // line.
            if (wordStart == count) break;
            std::size_t wordEnd = wordStart;
            while (wordEnd < count && !isSpace(text_.chars[wordEnd])) ++wordEnd;
            const hb_position_t spaces = widthOf(i, wordStart);
            const hb_position_t word = widthOf(wordStart, wordEnd);

            // With letters 10 wide, spaces 5 and a limit of 50, "aa bb cc" reaches 20, then 45,
            // and would reach 70 with "cc". The line closes as [0, 5) and the next one starts at
            // 6, leaving out the space at 5.
            if (lineWidth + spaces + word <= wrapWidth) {
                lineWidth += spaces + word;
                i = wordEnd;
            } else if (i > lineStart) {
                ranges.emplace_back(lineStart, i);
                // The word is not placed yet: the next turn measures it again as the first on its
                // line, now with no spaces before it.
                lineStart = i = wordStart;
                lineWidth = 0;
            } else {
                // Alone on its line and still too long: as many clusters as fit, at least one.
                hb_position_t width = spaces;
                std::size_t end = wordStart;
                while (end < wordEnd) {
                    // Steps over code points that start no cluster, so that a ligature or a letter
                    // with its marks is never split.
                    std::size_t next = end + 1;
                    while (next < wordEnd && !clusterStarts_[next]) ++next;
                    const hb_position_t cluster = widthOf(end, next);
                    // The first cluster is taken even when it is wider than the line; otherwise
                    // `end` would not move and the outer loop would never finish. With clusters of
                    // 30 and a limit of 70, two go on this line.
                    if (end > wordStart && width + cluster > wrapWidth) break;
                    width += cluster;
                    end = next;
                }
                ranges.emplace_back(lineStart, end);
                // The rest of the word is treated as a new word at the start of the next line,
                // where later words can join it.
                lineStart = i = end;
                lineWidth = 0;
            }
        }
        // Closes the line still open. A paragraph of spaces alone has no range yet and gets the
        // empty one [0, 0), so it still takes up a line. When a broken word ended exactly at i, no
        // extra line is added.
        if (lineStart < i || ranges.empty()) ranges.emplace_back(lineStart, i);
        return ranges;
    }

    // Lays out the code points [start, end) as one line, with line.width serving as the pen
    // position while glyphs are added.
    Line buildLine(std::size_t start, std::size_t end) const {
        std::vector<const Run*> pieces;
        for (const Run& run : runs_) {
            if (run.end > start && run.start < end) pieces.push_back(&run);
        }
        reorderForDisplay(pieces);

        Line line;
        for (const Run* run : pieces) {
            for (const ShapedGlyph& glyph : run->glyphs) {
                // A run broken across lines appears on each of them, and each line takes just the
                // glyphs whose cluster it holds. Glyphs within a run are already in display order,
                // so only whole runs had to be moved.
                if (glyph.cluster < start || glyph.cluster >= end) continue;
                line.glyphs.push_back({glyph.id, text_.offsets[glyph.cluster], line.width + glyph.xOffset,
                                       -glyph.yOffset, glyph.advance});
                line.width += glyph.advance;
            }
        }
        return line;
    }

    // Rule L2: from the highest level down to the lowest odd one, every stretch of runs
    // at that level or above is reversed.
    static void reorderForDisplay(std::vector<const Run*>& pieces) {
        int highest = 0;
        // With no odd level among the pieces this stays at the maximum, and the reversing loop
        // below does not run.
        int lowestOdd = std::numeric_limits<int>::max();
        for (const Run* run : pieces) {
            highest = std::max<int>(highest, run->level);
            if (run->level & 1) lowestOdd = std::min<int>(lowestOdd, run->level);
        }
        // For runs A B C D at levels 0 1 2 1, level 2 reverses C alone, which changes nothing, and
        // level 1 reverses B C D, giving A D C B.
        for (int level = highest; level >= lowestOdd; --level) {
            for (auto it = pieces.begin(); it != pieces.end();) {
                if ((*it)->level < level) {
                    ++it;
                    continue;
                }
                auto stretchEnd = std::find_if(it, pieces.end(), [level](const Run* r) { return r->level < level; });
                std::reverse(it, stretchEnd);
                it = stretchEnd;
            }
        }
    }

    const Codepoints& text_;
    std::vector<FriBidiLevel> levels_;
    std::vector<Run> runs_;
    // Both are indexed by code point of the paragraph and filled by measure().
    std::vector<hb_position_t> advances_;
    std::vector<bool> clusterStarts_;
};

// Empty text has no lines, but an empty paragraph is an empty line: "a\n" gives two. The wrap
// width is in 26.6 pixels, and 0 or less means no wrapping.
std::vector<Line> layoutLines(hb_font_t* font, std::string_view text, hb_position_t wrapWidth) {
    std::vector<Line> lines;
    if (text.empty()) return lines;
    HBBuffer buffer(hb_buffer_create(), &hb_buffer_destroy);
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? newline : newline - start);
        // Drops the carriage return of a "\r\n" ending, which would otherwise be shaped as a
        // character.
        if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);
        Codepoints codepoints;
        // Passing the paragraph's start makes the stored offsets count from the beginning of the
        // whole text.
        decodeUtf8(paragraph, start, codepoints);
        if (codepoints.chars.empty()) {
            lines.emplace_back();
        } else {
            std::vector<Line> wrapped = ParagraphLayout(font, buffer.get(), codepoints).lines(wrapWidth);
            std::move(wrapped.begin(), wrapped.end(), std::back_inserter(lines));
        }
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

// Rounds up to whole pixels: 64 gives 1, 65 gives 2.
int toPixelsCeil(hb_position_t value) {
    return static_cast<int>((value + 63) >> 6);
}

hb_position_t to26Dot6(float pixels) {
    return static_cast<hb_position_t>(std::lround(pixels * 64));
}

// Rounds to the nearest multiple of 64, halves going up: 95 gives 64 and 96 gives 128.
hb_position_t roundToPixel(hb_position_t value) {
    return (value + 32) & ~63;
}

// A box side given in points, as whole pixels; sides beyond any picture are held
// just above the largest.
int pictureSide(float points) {
    // The cap is applied before the conversion, since a float too large for an int has no defined
    // result. The extra 1 lets the constructor still see that the side was too large and cut it.
    return static_cast<int>(std::ceil(std::min(points, static_cast<float>(MAX_PICTURE_SIDE + 1))));
}

} // namespace

// Does the whole layout at once; the other methods only read what is stored here. The face is used
// straight away, so it must not be null.
TextLayout::TextLayout(std::shared_ptr<FontFace> face, std::string_view text, const TextLayoutOptions& options)
    : face_(std::move(face)) {
    // A fixed width takes precedence over maxLineWidth. With both at 0 the wrap width is 0 and
    // lines stay whole.
    const hb_position_t wrapWidth = to26Dot6(options.width > 0 ? options.width : options.maxLineWidth);
    const std::vector<Line> lines = layoutLines(face_->getHBFont(), text, wrapWidth);
    lineCount_ = lines.size();

    hb_position_t widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const hb_position_t lineHeight = face_->getLineHeight();
    const auto textHeight = static_cast<hb_position_t>(lines.size()) * lineHeight;
    width_ = options.width > 0 ? pictureSide(options.width) : toPixelsCeil(widest);
    height_ = options.height > 0 ? pictureSide(options.height) : toPixelsCeil(textHeight);
    // The text's picture is cut to the largest the renderer takes.
    if (width_ > MAX_PICTURE_SIDE || height_ > MAX_PICTURE_SIDE) {
        log("TextLayout: a text of %d x %d pixels is cut to %d x %d", width_, height_,
            std::min(width_, MAX_PICTURE_SIDE), std::min(height_, MAX_PICTURE_SIDE));
        width_ = std::min(width_, MAX_PICTURE_SIDE);
        height_ = std::min(height_, MAX_PICTURE_SIDE);
    }

    // Computed from the final sides, so lines align within the picture as cut, not as asked for.
    const hb_position_t boxWidth = width_ * 64;
    const hb_position_t boxHeight = height_ * 64;
    hb_position_t top = 0;
    // Text higher than the box makes `top` negative: centred text then loses as much above as
    // below, and bottom-aligned text loses its first lines.
    if (options.vAlignment == TextVAlignment::Center) top = (boxHeight - textHeight) / 2;
    if (options.vAlignment == TextVAlignment::Bottom) top = boxHeight - textHeight;

    lineHeight_ = lineHeight / 64.f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Whole-pixel baselines keep horizontal strokes sharp.
        const hb_position_t baseline = roundToPixel(top + static_cast<hb_position_t>(i) * lineHeight +
                                                    face_->getLineGap() / 2 + face_->getAscender());
        // Works back from the rounded baseline, so that boxes move with the glyphs. With a top of
        // 0, a gap of 128 and an ascender of 980, the baseline is 1044, rounded to 1024, and the
        // line's top is -20 / 64, or -0.3125 pixels.
        lineTops_.push_back((baseline - face_->getLineGap() / 2 - face_->getAscender()) / 64.f);
        hb_position_t left = 0;
        if (options.hAlignment == TextHAlignment::Center) left = (boxWidth - line.width) / 2;
        if (options.hAlignment == TextHAlignment::Right) left = boxWidth - line.width;
        for (const LineGlyph& glyph : line.glyphs) {
            glyphs_.push_back({glyph.id, glyph.cluster, (left + glyph.x) / 64.f, (baseline + glyph.y) / 64.f,
                               glyph.advance / 64.f, i});
        }
    }
}

// Depends on glyphs_ being stored line by line in display order. A range that is contiguous in the
// text can therefore give several boxes on one line when text of mixed direction separates its
// glyphs.
std::vector<Rect> TextLayout::boxesOf(std::size_t start, std::size_t end) const {
    std::vector<Rect> boxes;
    bool extending = false;
    std::size_t boxLine = 0;
    for (const PositionedGlyph& glyph : glyphs_) {
        // A glyph outside the range ends the stretch, so the next one inside it starts a new box.
        if (glyph.cluster < start || glyph.cluster >= end) {
            extending = false;
            continue;
        }
        const float left = glyph.x;
        const float right = glyph.x + glyph.advance;
        if (extending && glyph.line == boxLine) {
            Rect& box = boxes.back();
            // The box grows on either side, because a glyph's offset can place it to the left of
            // the one before, as with a mark over its base.
            const float minX = std::min(box.getMinX(), left);
            const float maxX = std::max(box.getMaxX(), right);
            box.origin.x = minX;
            box.size.width = maxX - minX;
        } else {
            boxes.emplace_back(left, lineTops_[glyph.line], right - left, lineHeight_);
            boxLine = glyph.line;
            extending = true;
        }
    }
    return boxes;
}

std::vector<std::uint8_t> TextLayout::render(const Color4B& color) const {
    // The empty range [0, 0) selects no glyph, so the ink is drawn without owners and the second
    // colour goes unused.
    return render(color, 0, 0, color);
}

std::vector<std::uint8_t> TextLayout::render(const Color4B& color, std::size_t start, std::size_t end,
                                             const Color4B& rangeColor) const {
    if (width_ <= 0 || height_ <= 0) return {};
    const TextInk drawn = ink(start < end);
    std::vector<std::uint8_t> rgba(drawn.coverage.size() * 4);
    paint(drawn, rgba.data(), 0, height_, color, start, end, rangeColor);
    return rgba;
}

TextInk TextLayout::ink(bool withOwners) const {
    TextInk ink;
    if (width_ <= 0 || height_ <= 0) return ink;
    const auto width = static_cast<std::size_t>(width_);
    ink.coverage.assign(width * static_cast<std::size_t>(height_), 0);
    if (withOwners) ink.owners.assign(ink.coverage.size(), 0);
    // A glyph skipped below, because it fails to load or has no outline, keeps this empty range of
    // rows.
    ink.rows.assign(glyphs_.size(), {0, 0});
    FT_Face face = face_->getFTFace();
    for (std::size_t index = 0; index < glyphs_.size(); ++index) {
        const PositionedGlyph& glyph = glyphs_[index];
        // Embedded bitmaps are ruled out because only an outline can be shifted by part of a
        // pixel. The face has a single glyph slot that each load overwrites, so a glyph is copied
        // out completely before the next is loaded.
        if (FT_Load_Glyph(face, glyph.glyphId, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) continue;
        // The outline moves by the fraction of a pixel the pen stands at, so that
        // joined letters meet exactly.
        const hb_position_t x = to26Dot6(glyph.x);
        const hb_position_t y = to26Dot6(glyph.y);
        // The shift rounds down for negative positions too, which keeps the fraction in 0 to 63: x
        // = -10 gives column -1 and fraction 54.
        const int column = x >> 6;
        const int row = y >> 6;
        // FreeType outlines have y pointing up, so the downward fraction is negated.
        FT_Outline_Translate(&slot->outline, x & 63, -(y & 63));
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
        // bitmap_left runs right from the pen to the bitmap's first column, and bitmap_top runs up
        // from the baseline to its first row, hence the subtraction for `top`.
        const int left = column + slot->bitmap_left;
        const int top = row - slot->bitmap_top;
        // Clamping both ends makes a glyph wholly outside the picture come out empty: in a height
        // of 20, rows 25 to 33 become [20, 20).
        ink.rows[index] = {std::clamp(top, 0, height_), std::clamp(top + static_cast<int>(bitmap.rows), 0, height_)};
        for (int r = 0; r < static_cast<int>(bitmap.rows); ++r) {
            const int py = top + r;
            if (py < 0 || py >= height_) continue;
            // Rows are `pitch` bytes apart, which can differ from the width and can be negative,
            // so the offset is computed as signed.
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
            for (int c = 0; c < static_cast<int>(bitmap.width); ++c) {
                const int px = left + c;
                if (px < 0 || px >= width_) continue;
                // Overlapping glyphs (joins, marks) take the larger coverage rather than
                // the sum, so joins show no darker seams; the pixel takes the colour of
                // the glyph covering it most.
                const std::size_t at = static_cast<std::size_t>(py) * width + px;
                // On equal coverage the earlier glyph keeps the pixel. Zero coverage never passes
                // the test, so blank pixels keep owner 0.
                if (source[c] > ink.coverage[at]) {
                    ink.coverage[at] = source[c];
                    if (withOwners) ink.owners[at] = static_cast<std::uint32_t>(index + 1);
                }
            }
        }
    }
    return ink;
}

// The ink must come from this same layout, since its owners are indices into glyphs_, and `rgba`
// must have room for the rows painted.
void TextLayout::paint(const TextInk& ink, std::uint8_t* rgba, int firstRow, int endRow, const Color4B& color,
                       std::size_t start, std::size_t end, const Color4B& rangeColor) const {
    const auto width = static_cast<std::size_t>(std::max(width_, 0));
    // Rows become pixel indices. Out-of-range rows are clamped, and the loop also stops at the end
    // of the coverage, so empty ink paints nothing.
    const auto first = static_cast<std::size_t>(std::clamp(firstRow, 0, std::max(height_, 0))) * width;
    const auto last = static_cast<std::size_t>(std::clamp(endRow, 0, std::max(height_, 0))) * width;
    const bool ranged = start < end && !ink.owners.empty();
    for (std::size_t i = first; i < last && i < ink.coverage.size(); ++i) {
        const std::uint32_t owner = ranged ? ink.owners[i] : 0;
        const std::size_t cluster = owner ? glyphs_[owner - 1].cluster : 0;
        // Pixels no glyph covers are written too: they get `color` with alpha 0, replacing
        // whatever the row held before.
        const Color4B& c = owner && cluster >= start && cluster < end ? rangeColor : color;
        rgba[i * 4] = c.r;
        rgba[i * 4 + 1] = c.g;
        rgba[i * 4 + 2] = c.b;
        // Adding 127 rounds to the nearest value: coverage 128 with alpha 101 gives 13055 / 255 =
        // 51, where plain division would give 50.
        rgba[i * 4 + 3] = static_cast<std::uint8_t>((ink.coverage[i] * c.a + 127) / 255);
    }
}

std::pair<int, int> TextLayout::inkRowsOf(const TextInk& ink, std::size_t start, std::size_t end) const {
    std::pair<int, int> rows{0, 0};
    for (std::size_t i = 0; i < glyphs_.size() && i < ink.rows.size(); ++i) {
        const auto [first, last] = ink.rows[i];
        if (glyphs_[i].cluster < start || glyphs_[i].cluster >= end || first >= last) continue;
        // While `rows` is still empty, the first range is taken as it is; merging it with {0, 0}
        // would stretch the result up to row 0. After that, [12, 20) and [9, 18) merge into [9,
        // 20).
        rows = rows.first < rows.second ? std::pair{std::min(rows.first, first), std::max(rows.second, last)}
                                        : std::pair{first, last};
    }
    return rows;
}

} // namespace engine
