/*
 * A rectangle stored as origin and size, with tests and a union worked out from its edges. Both
 * tests count the edges as part of the rectangle.
 */
#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <algorithm>

namespace engine {

// An axis-aligned rectangle: origin is the lower-left corner (y up).
struct Rect {
    // The edges assume a size that is not negative: with a negative width, getMaxX lies below
    // getMinX and containsPoint matches nothing.
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside, so a tap on the border of a button hits it.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Lists the four ways of lying apart and negates them. Rectangles that merely touch, such
        // as x 0 to 10 and x 10 to 20, intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Covers the gap between the two as well: x 0 to 10 and x 20 to 30 give 0 to 30. A rectangle
    // of zero size still counts with its origin.
    Rect unionWithRect(const Rect& r) const {
        const float minX = std::min(getMinX(), r.getMinX());
        const float minY = std::min(getMinY(), r.getMinY());
        const float maxX = std::max(getMaxX(), r.getMaxX());
        const float maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
