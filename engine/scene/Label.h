#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextAlignment.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FontFace;

// Text in a TTF font, shown as a texture of its glyphs. The texture is made again once
// for each change of the text or its settings, never per frame; a coloured range
// changes it in place. The content size is
// the dimensions where they are given and the text's size otherwise; the anchor is the
// centre.
class Label : public Sprite {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    // The platform's fonts are not used: these labels are drawn in the default font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    // The bundled font (a file name resolved through the search paths) that system-font
    // labels use, and that stands in for a font file that cannot be loaded.
    static void setDefaultFontFile(const std::string& file);
    static const std::string& getDefaultFontFile();

    using Sprite::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& file);
    const std::string& getFontFile() const { return fontFile_; }
    // In pixels, rounded to whole ones.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // Lines wrap at a positive width and are clipped below a positive height; a zero
    // side is the text's own.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    // Wraps lines at this width (0: no wrapping) while the size stays the text's.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // Makes the text fit the frame instead of running over what lies around it: lines
    // wrap at the frame's width and, while they are wider or taller than the frame, the
    // font shrinks a pixel at a time down to `smallestFontSize`; a text that still does
    // not fit is cut and ends in an ellipsis. The font size set stays the largest used.
    // An empty frame turns fitting off.
    void setFitWithin(const Size& frame, float smallestFontSize);
    const Size& getFitFrame() const { return fitFrame_; }
    // What is drawn: the font size and the text, cut when it did not fit.
    float getShownFontSize() const { return shownFontSize_; }
    const std::string& getShownText() const { return shownText_; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // The glyphs' own colour; the node's colour and opacity tint it further.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // Draws the glyphs showing the text's bytes [start, end) in `color` instead; an
    // empty range draws them all in the text colour again. The first call keeps the
    // glyphs' ink beside the texture, so that each later one only colours the rows of
    // the ranges before and after in the same texture again, drawing no glyph and
    // allocating nothing (a word lit as it is read aloud).
    void setRangeColor(std::size_t start, std::size_t end, const Color4B& color);
    // The boxes of the glyphs showing the text's bytes [start, end), in the label's own
    // space (TextLayout::boxesOf): one a line for a word the lines break inside.
    std::vector<Rect> getBoxesOf(std::size_t start, std::size_t end) const;

private:
    // The font file at the font size, else the default font; null when neither loads.
    std::shared_ptr<FontFace> loadFace() const { return loadFace(fontSize_); }
    std::shared_ptr<FontFace> loadFace(float fontSize) const;
    TextLayout layoutAt(const std::shared_ptr<FontFace>& face, std::string_view text) const;
    // The largest font size (not below the smallest) and the longest cut of the text
    // that fit the frame.
    void fitToFrame();
    void updateLayout();
    void updateTexture();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    float maxLineWidth_ = 0;
    Size fitFrame_;
    float smallestFontSize_ = 0;
    float shownFontSize_ = 0;
    std::string shownText_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_;
    std::size_t rangeStart_ = 0;
    std::size_t rangeEnd_ = 0;
    Color4B rangeColor_;
    std::shared_ptr<FontFace> face_;
    std::optional<TextLayout> layout_;
    // Kept once a range has been coloured, for the layout the texture shows.
    bool rangeColoured_ = false;
    TextInk ink_;
};

} // namespace engine
