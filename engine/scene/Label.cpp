/*
 * Turns a string into a texture that the sprite underneath shows. Setters store their value and
 * return early when nothing changed; otherwise the work runs one way, from the font face to the
 * layout to the texture, and each setter joins at the first stage it affects. With a fit frame
 * set, the layout stage also chooses the font size and may cut the text. A coloured range has a
 * shortcut past these stages: it repaints only the rows that change, in the texture already there.
 */
#include "engine/scene/Label.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontCache.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {
std::string& defaultFontFile() {
    // A local static is built on first use, so the default can be set even from another file's
    // static initialiser.
    static std::string file;
    return file;
}

std::shared_ptr<FontFace> openFont(const std::string& file, int pixelSize) {
    if (file.empty()) return nullptr;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) return nullptr;
    return FontCache::getInstance()->getFace(fullPath, pixelSize);
}
} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, [[maybe_unused]] const std::string& fontName,
                                   float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    // The label takes the default in force now; setting another default later does not replace it.
    return createAutoreleased<Label>(text, getDefaultFontFile(), fontSize, dimensions, hAlignment, vAlignment);
}

void Label::setDefaultFontFile(const std::string& file) {
    defaultFontFile() = file;
}

const std::string& Label::getDefaultFontFile() {
    return defaultFontFile();
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Sprite::init()) return false;
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    face_ = loadFace();
    updateLayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateLayout();
}

void Label::setFontFile(const std::string& file) {
    if (file == fontFile_) return;
    fontFile_ = file;
    face_ = loadFace();
    updateLayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    face_ = loadFace();
    updateLayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    updateLayout();
}

void Label::setMaxLineWidth(float width) {
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    updateLayout();
}

void Label::setFitWithin(const Size& frame, float smallestFontSize) {
    if (frame == fitFrame_ && smallestFontSize == smallestFontSize_) return;
    fitFrame_ = frame;
    smallestFontSize_ = smallestFontSize;
    // fitToFrame() left the face at the size it chose, and with the frame gone nothing else here
    // would load it afresh.
    if (fitFrame_.width <= 0 || fitFrame_.height <= 0) face_ = loadFace();
    updateLayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) return;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateLayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    // Colour does not move any glyph, so the layout is kept.
    updateTexture();
}

void Label::setRangeColor(std::size_t start, std::size_t end, const Color4B& color) {
    // An empty or reversed range becomes 0, 0, so that clearing the range twice, whatever the
    // colour, changes nothing.
    if (start >= end) start = end = 0;
    if (start == rangeStart_ && end == rangeEnd_ && (start == end || color == rangeColor_)) return;
    Texture2D* texture = getTexture();
    // The first coloured range builds the whole texture, and updateTexture() then keeps the ink
    // that later calls repaint from.
    if (!rangeColoured_ || !layout_ || !texture || ink_.coverage.empty()) {
        rangeStart_ = start;
        rangeEnd_ = end;
        rangeColor_ = color;
        rangeColoured_ = true;
        updateTexture();
        return;
    }
    // Only the rows of the glyphs that change colour, those of the range before and
    // those of the new one.
    const auto before = layout_->inkRowsOf(ink_, rangeStart_, rangeEnd_);
    const auto after = layout_->inkRowsOf(ink_, start, end);
    int first = std::min(before.first, after.first), last = std::max(before.second, after.second);
    // An empty span must not widen the other: (0, 0) and (12, 30) would join to rows 0 to 30,
    // while only 12 to 30 need painting.
    if (before.first == before.second) std::tie(first, last) = after;
    if (after.first == after.second) std::tie(first, last) = before;
    // Set before painting, which reads them: glyphs that were only in the old range then go back
    // to the text colour.
    rangeStart_ = start;
    rangeEnd_ = end;
    rangeColor_ = color;
    texture->editRows(first, last, [&](std::uint8_t* rgba) {
        layout_->paint(ink_, rgba, first, last, textColor_, rangeStart_, rangeEnd_, rangeColor_);
    });
}

std::vector<Rect> Label::getBoxesOf(std::size_t start, std::size_t end) const {
    std::vector<Rect> boxes;
    if (!layout_ || layout_->getWidth() <= 0 || layout_->getHeight() <= 0) return boxes;
    // The texture is stretched over the content size.
    const Size size = getContentSize();
    const float sx = size.width / static_cast<float>(layout_->getWidth());
    const float sy = size.height / static_cast<float>(layout_->getHeight());
    for (const Rect& box : layout_->boxesOf(start, end)) {
        // Layout boxes count y down from the top, the label counts it up from the bottom. With a
        // layout of 200 x 50 shown at 400 x 100, a 20 x 20 box whose left is 10 and whose lower
        // edge is 30 becomes a 40 x 40 box at (20, 40).
        boxes.emplace_back(box.getMinX() * sx, size.height - box.getMaxY() * sy, box.size.width * sx,
                           box.size.height * sy);
    }
    return boxes;
}

// Tries the label's own file, then the default, and gives null when neither opens. The size is
// clamped and then rounded to whole pixels: 17.4 opens at 17 without a log line, while 0.2 is
// logged and opens at 1. NaN is replaced first, because clamp would let it through.
std::shared_ptr<FontFace> Label::loadFace(float fontSize) const {
    // A size beyond what any text needs would ask for a picture of gigabytes.
    const float size = std::isnan(fontSize) ? 1.f : std::clamp(fontSize, 1.f, static_cast<float>(MAX_FONT_PIXEL_SIZE));
    if (size != fontSize) log("Label: font size %g drawn as %g", static_cast<double>(fontSize), static_cast<double>(size));
    const int pixelSize = static_cast<int>(std::lround(size));
    if (auto face = openFont(fontFile_, pixelSize)) return face;
    const std::string& fallback = getDefaultFontFile();
    if (fontFile_ != fallback) {
        log("Label: cannot load the font %s, using %s", fontFile_.c_str(), fallback.c_str());
        if (auto face = openFont(fallback, pixelSize)) return face;
    }
    log("Label: cannot load the default font \"%s\", the label stays empty", fallback.c_str());
    return nullptr;
}

TextLayout Label::layoutAt(const std::shared_ptr<FontFace>& face, std::string_view text) const {
    TextLayoutOptions options;
    const bool fitting = fitFrame_.width > 0 && fitFrame_.height > 0;
    // The label's own box is left out when fitting, so that the layout is measured against the
    // frame alone, with lines limited to the frame's width.
    options.width = fitting ? 0 : dimensions_.width;
    options.height = fitting ? 0 : dimensions_.height;
    options.maxLineWidth = fitting ? fitFrame_.width : maxLineWidth_;
    options.hAlignment = hAlignment_;
    options.vAlignment = vAlignment_;
    return TextLayout(face, text, options);
}

// Halves its way to the largest size that fits, then, if even the smallest does not, to the
// longest cut of the text. updateLayout() calls it only with a non-empty text and frame. Each
// trial lays the text out anew, so halving saves much work over trying sizes one by one.
void Label::fitToFrame() {
    const auto fits = [&](const TextLayout& layout) {
        return layout.getWidth() <= std::ceil(fitFrame_.width) && layout.getHeight() <= std::ceil(fitFrame_.height);
    };
    const auto fitsAt = [&](float size) {
        auto face = loadFace(size);
        return face && fits(layoutAt(face, text_));
    };
    // Whole pixel sizes from the smallest up to the size set; the text is assumed to
    // take no more room at a smaller size.
    float low = std::round(std::clamp(smallestFontSize_, 1.f, fontSize_)), high = fontSize_;
    if (fitsAt(high)) {
        low = high;
    } else {
        // The size set has just failed, so the search starts one below it.
        high = std::max(low, high - 1);
        while (low < high) {
            // Rounding up keeps the loop moving: with 13 and 14 left, rounding down would try 13
            // for ever. Between 10 and 19, with 14 the largest that fits, it tries 15, 12, 13 and
            // 14.
            const float mid = std::floor((low + high + 1) / 2);
            if (fitsAt(mid)) low = mid;
            else high = mid - 1;
        }
    }
    shownFontSize_ = low;
    face_ = loadFace(low);
    if (!face_) {
        layout_.reset();
        return;
    }
    TextLayout layout = layoutAt(face_, text_);
    // The search can end on its lower bound without having tried it, so the result is measured
    // here.
    if (fits(layout)) {
        layout_.emplace(std::move(layout));
        return;
    }
    // Even the smallest size runs over: the longest start of the text (whole UTF-8
    // characters) that fits with an ellipsis after it.
    std::vector<std::size_t> ends;
    // Bytes of the form 10xxxxxx continue a character, so only the starts of characters are noted,
    // and ends[k - 1] is the length in bytes of the first k characters. A text of characters 1, 2
    // and 1 bytes long gives 1 and 3.
    for (std::size_t i = 1; i < text_.size(); ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ends.push_back(i);
    std::size_t kept = 0, most = ends.size();  // how many characters but the last stay
    while (kept < most) {
        const std::size_t mid = (kept + most + 1) / 2;
        if (fits(layoutAt(face_, text_.substr(0, ends[mid - 1]) + "\u2026"))) kept = mid;
        else most = mid - 1;
    }
    // When nothing can be kept the ellipsis stands alone, even in a frame too small for it.
    std::string cut = kept == 0 ? std::string() : text_.substr(0, ends[kept - 1]);
    // A cut after a space would show the ellipsis apart from its word.
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    // text_ keeps the whole text, so a larger frame can bring back what was cut.
    shownText_ = cut + "\u2026";
    layout_.emplace(layoutAt(face_, shownText_));
}

void Label::updateLayout() {
    // Starts from the values set, because an earlier fitToFrame() may have left a smaller size or
    // a cut text here.
    shownText_ = text_;
    shownFontSize_ = fontSize_;
    if (fitFrame_.width > 0 && fitFrame_.height > 0 && !text_.empty()) {
        fitToFrame();
    } else if (face_) {
        layout_.emplace(layoutAt(face_, text_));
    } else {
        layout_.reset();
    }
    updateTexture();
}

void Label::updateTexture() {
    Texture2D* texture = nullptr;
    Size textSize;
    if (layout_) {
        textSize = {static_cast<float>(layout_->getWidth()), static_cast<float>(layout_->getHeight())};
        if (layout_->getWidth() > 0 && layout_->getHeight() > 0) {
            std::vector<std::uint8_t> rgba;
            if (rangeColoured_) {
                // The ink is kept for setRangeColor(). Each entry of its coverage becomes one
                // pixel of four bytes.
                ink_ = layout_->ink(true);
                rgba.resize(ink_.coverage.size() * 4);
                layout_->paint(ink_, rgba.data(), 0, layout_->getHeight(), textColor_, rangeStart_, rangeEnd_,
                               rangeColor_);
            } else {
                rgba = layout_->render(textColor_, rangeStart_, rangeEnd_, rangeColor_);
            }
            texture = Texture2D::createWithPixels(std::move(rgba), layout_->getWidth(), layout_->getHeight());
        }
    }
    // Without a picture the ink is dropped too, which sends the next change of range through the
    // full build.
    if (!texture) ink_ = {};
    setTexture(texture);
    // Each axis takes the dimension set, if any, and otherwise the layout's: dimensions of 300 x 0
    // with a layout 40 high give 300 x 40.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : textSize.width,
                    dimensions_.height > 0 ? dimensions_.height : textSize.height});
}

} // namespace engine
