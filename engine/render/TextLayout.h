#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/scene/TextAlignment.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FontFace;

struct TextLayoutOptions {
    // Lines wrap at this width and align within it, and it is the bitmap's width; 0
    // leaves lines whole and makes the bitmap as wide as the widest line.
    float width = 0;
    // The bitmap's height: lines align within it and text beyond is clipped; 0 makes
    // the bitmap as high as the lines.
    float height = 0;
    // Wraps lines as `width` does (when that is 0) without fixing the bitmap's width.
    float maxLineWidth = 0;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

// A glyph where the layout put it, in pixels of the bitmap (y down from its top).
struct PositionedGlyph {
    std::uint32_t glyphId = 0;
    // Byte offset in the text of the first character the glyph shows.
    std::size_t cluster = 0;
    // The glyph's origin: its pen position across, its baseline down.
    float x = 0;
    float y = 0;
    float advance = 0;
    // The line it stands on, from the top.
    std::size_t line = 0;
};

// What a layout's glyphs cover, pixel by pixel (rows top down), kept so that their
// colours can change without drawing the glyphs again.
struct TextInk {
    std::vector<std::uint8_t> coverage;
    // The glyph that covers each pixel most (its index in getGlyphs(), plus one; 0 where
    // none does); empty when the ink was drawn without them.
    std::vector<std::uint32_t> owners;
    // Each glyph's rows of ink, [first, end) of the bitmap; first == end when it has none.
    std::vector<std::pair<int, int>> rows;
};

// UTF-8 text laid out in one font: "\n" separates paragraphs, each paragraph takes its
// direction from its first strong character and is reordered for display by the
// Unicode bidirectional algorithm, and each run of one script and direction is shaped
// as a whole, so that joining scripts join.
class TextLayout {
public:
    TextLayout(std::shared_ptr<FontFace> face, std::string_view text, const TextLayoutOptions& options);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    std::size_t getLineCount() const { return lineCount_; }
    // Line by line from the top, each from left to right as displayed.
    const std::vector<PositionedGlyph>& getGlyphs() const { return glyphs_; }

    // The boxes of the glyphs showing the text's bytes [start, end): one for each stretch
    // of them side by side on a line, across their advances and down their line's
    // height, in pixels of the bitmap (origin its top-left corner, y down). A word the
    // lines break inside has a box on each line; a joined word is one stretch.
    std::vector<Rect> boxesOf(std::size_t start, std::size_t end) const;

    // The glyphs drawn in `color`, their coverage scaling its alpha: RGBA, straight
    // alpha, rows top down; empty when the bitmap has no area.
    std::vector<std::uint8_t> render(const Color4B& color) const;
    // The same, with the glyphs showing the bytes [start, end) in `rangeColor`.
    std::vector<std::uint8_t> render(const Color4B& color, std::size_t start, std::size_t end,
                                     const Color4B& rangeColor) const;

    // The glyphs' ink, with the glyph that owns each pixel when `withOwners`.
    TextInk ink(bool withOwners) const;
    // Colours the rows [firstRow, endRow) of an RGBA bitmap of the layout's size from its
    // ink, as render() does: the glyphs showing the bytes [start, end) in `rangeColor`
    // (when the ink has its owners), the others in `color`.
    void paint(const TextInk& ink, std::uint8_t* rgba, int firstRow, int endRow, const Color4B& color,
               std::size_t start, std::size_t end, const Color4B& rangeColor) const;
    // The rows [first, end) that the ink of the glyphs showing the bytes [start, end)
    // takes; first == end when they have none.
    std::pair<int, int> inkRowsOf(const TextInk& ink, std::size_t start, std::size_t end) const;

private:
    std::shared_ptr<FontFace> face_;
    std::vector<PositionedGlyph> glyphs_;
    int width_ = 0;
    int height_ = 0;
    std::size_t lineCount_ = 0;
    // Each line's top, in pixels down from the bitmap's top, and the lines' height.
    std::vector<float> lineTops_;
    float lineHeight_ = 0;
};

} // namespace engine
