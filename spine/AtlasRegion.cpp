#include "spine/AtlasRegion.h"

namespace spine {

engine::Vec2 AtlasRegion::textureCoords(float s, float t) const {
    // In pixels of the original picture, from its top-left.
    const float px = s * static_cast<float>(originalWidth);
    const float py = t * static_cast<float>(originalHeight);
    const float left = static_cast<float>(offsetX);
    const float top = static_cast<float>(originalHeight - offsetY - height);
    float pageX, pageY;
    if (rotated) {
        // Turned counter-clockwise: the picture's top runs down the region's left side.
        pageX = static_cast<float>(x) + (py - top);
        pageY = static_cast<float>(y) + (left + static_cast<float>(width) - px);
    } else {
        pageX = static_cast<float>(x) + (px - left);
        pageY = static_cast<float>(y) + (py - top);
    }
    if (pageWidth <= 0 || pageHeight <= 0) return {};
    return {pageX / static_cast<float>(pageWidth), pageY / static_cast<float>(pageHeight)};
}

} // namespace spine
