#pragma once

#include "engine/base/Vec2.h"

#include <vector>

namespace engine {

// Whether the point lies inside the closed polygon (even-odd rule: a point inside a
// loop the outline makes twice counts as outside). Points on the outline may go either
// way. Fewer than three corners enclose nothing.
inline bool pointInPolygon(Vec2 point, const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[j];
        // Each edge that crosses the horizontal line through the point, to its right,
        // flips the answer.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace engine
