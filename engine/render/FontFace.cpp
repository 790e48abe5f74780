/*
 * Opens a font file at one pixel size and pairs its FreeType face with a HarfBuzz font set to the
 * same units. open() does the FreeType steps that can fail and cleans up after them; the private
 * constructor then takes over the open face, builds the HarfBuzz side and reads the vertical
 * metrics once.
 */
#include "engine/render/FontFace.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <utility>

namespace engine {

namespace {
std::shared_ptr<FT_LibraryRec_> sharedLibrary() {
    // Runs once per process, so a failed start is remembered too: later calls get the same null
    // without trying or logging again.
    static const std::shared_ptr<FT_LibraryRec_> library = [] {
        FT_Library raw = nullptr;
        if (const FT_Error error = FT_Init_FreeType(&raw)) {
            log("FontFace: FreeType cannot start (error %d)", error);
            return std::shared_ptr<FT_LibraryRec_>();
        }
        return std::shared_ptr<FT_LibraryRec_>(raw, FT_Done_FreeType);
    }();
    return library;
}
} // namespace

std::shared_ptr<FontFace> FontFace::open(const std::string& fullPath, int pixelSize) {
    std::shared_ptr<FT_LibraryRec_> library = sharedLibrary();
    if (!library) return nullptr;
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library.get(), fullPath.c_str(), 0, &face)) {
        log("FontFace: cannot open %s (FreeType error %d)", fullPath.c_str(), error);
        return nullptr;
    }
    // A pixel width of 0 tells FreeType to use the height for both.
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        log("FontFace: %s cannot be drawn at %d pixels", fullPath.c_str(), pixelSize);
        FT_Done_Face(face);
        return nullptr;
    }
    return std::shared_ptr<FontFace>(new FontFace(std::move(library), face, pixelSize));
}

FontFace::FontFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face, int pixelSize)
    : library_(std::move(library)), face_(face) {
    // HarfBuzz's own font functions read unhinted metrics from the font's tables, so
    // positions do not depend on FreeType's hinting.
    hb_face_t* hbFace = hb_ft_face_create_referenced(face_);
    font_ = hb_font_create(hbFace);
    // The font holds its own reference to the HarfBuzz face, so this one can go.
    hb_face_destroy(hbFace);
    hb_ot_font_set_funcs(font_);
    // There are 64 units to a pixel in 26.6 fixed point: a 32-pixel font gets a scale of 2048.
    const int scale = pixelSize * 64;
    hb_font_set_scale(font_, scale, scale);

    hb_font_extents_t extents{};
    hb_font_get_h_extents(font_, &extents);
    ascender_ = extents.ascender;
    descender_ = extents.descender;
    lineGap_ = extents.line_gap;
}

FontFace::~FontFace() {
    hb_font_destroy(font_);
    // library_ is released only after this body, so the library is still there for this call.
    FT_Done_Face(face_);
}

} // namespace engine
