#pragma once

#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace engine {

// The largest font size drawn, in pixels; larger sizes are drawn at this one.
constexpr int MAX_FONT_PIXEL_SIZE = 256;

// One TTF file opened at one pixel size: the FreeType face that draws its glyphs and
// the HarfBuzz font that shapes text with it. Shaping positions are 26.6 fixed-point
// pixels, the same units as FreeType's.
class FontFace {
public:
    // Null (and a log line) when the file cannot be read as a scalable font.
    static std::shared_ptr<FontFace> open(const std::string& fullPath, int pixelSize);

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    FT_FaceRec_* getFTFace() const { return face_; }
    hb_font_t* getHBFont() const { return font_; }

    // Vertical metrics in 26.6 pixels: the ascender above the baseline, the descender
    // below it (negative), and the gap the font asks for between lines.
    int getAscender() const { return ascender_; }
    int getDescender() const { return descender_; }
    int getLineGap() const { return lineGap_; }
    int getLineHeight() const { return ascender_ - descender_ + lineGap_; }

private:
    FontFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face, int pixelSize);

    // Faces keep the library alive, so none outlives it whatever order they are freed in.
    std::shared_ptr<FT_LibraryRec_> library_;
    FT_FaceRec_* face_;
    hb_font_t* font_ = nullptr;
    int ascender_ = 0;
    int descender_ = 0;
    int lineGap_ = 0;
};

} // namespace engine
