#pragma once

#include "engine/base/Vec2.h"

#include <cstdint>
#include <vector>

namespace spine {

// Cuts textured triangles down to the part inside a polygon. The polygon may be
// concave: it is cut into triangles once, and each drawn triangle is clipped against
// each of those, which are convex.
class Clipper {
public:
    // Polygons with more corners than this are not used to clip (the caller logs).
    static constexpr std::size_t MAX_CORNERS = 256;

    // False (and nothing clips) when the polygon has fewer than three corners, more
    // than MAX_CORNERS, or no area.
    bool start(const std::vector<engine::Vec2>& polygon);
    void stop() { pieces_.clear(); }
    bool isClipping() const { return !pieces_.empty(); }

    // The triangles' parts inside the polygon, texture coordinates carried along.
    void clip(const std::vector<engine::Vec2>& positions, const std::vector<engine::Vec2>& uvs,
              const std::vector<std::uint16_t>& triangles, std::vector<engine::Vec2>& outPositions,
              std::vector<engine::Vec2>& outUvs, std::vector<std::uint16_t>& outTriangles) const;

private:
    struct Corner {
        engine::Vec2 position;
        engine::Vec2 uv;
    };

    // Counter-clockwise triangles covering the polygon.
    std::vector<engine::Vec2> pieces_;
    // Scratch space, kept between frames.
    std::vector<engine::Vec2> corners_;
    mutable std::vector<Corner> in_;
    mutable std::vector<Corner> out_;
};

} // namespace spine
