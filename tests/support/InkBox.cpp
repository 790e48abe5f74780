/*
 * Grows a bounding box over the pixels whose alpha byte is not zero.
 */
#include "support/InkBox.h"

#include <algorithm>

namespace testing_support {

InkBox inkBox(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // Starts inside out, so the first inked pixel sets all four sides and an image without ink
    // stays empty().
    InkBox box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 0) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

} // namespace testing_support
