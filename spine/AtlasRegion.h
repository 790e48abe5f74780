#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace spine {

// A picture packed into an atlas page. The packer may have cut away its transparent
// margins (the offsets place what is left inside the original picture, counted from its
// bottom-left) and may have turned it a quarter turn counter-clockwise to fit.
struct AtlasRegion {
    std::string name;
    engine::RefPtr<engine::Texture2D> texture;
    bool premultipliedAlpha = false;
    int pageWidth = 0;
    int pageHeight = 0;
    // Where the packed picture sits in the page, from its top-left; the size is the
    // picture's own, before any turn.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    bool rotated = false;
    // Frame number of a picture sequence; -1 when it is not part of one.
    int index = -1;

    // Texture coordinates of a point of the original picture given as fractions of its
    // size, from its top-left.
    engine::Vec2 textureCoords(float s, float t) const;
};

} // namespace spine
