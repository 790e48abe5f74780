#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace spine {

// One picture of an atlas.
struct AtlasPage {
    std::string name;
    int width = 0;
    int height = 0;
    // Colours in the picture are already multiplied by their alpha.
    bool premultipliedAlpha = false;
    engine::RefPtr<engine::Texture2D> texture;
};

} // namespace spine
