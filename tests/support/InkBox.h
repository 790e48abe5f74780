#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

// The columns and rows of an image that hold ink (alpha above zero), as
// [left, right) x [top, bottom).
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left; }
};

// The ink of RGBA pixels in rows from the top.
InkBox inkBox(const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace testing_support
