/*
 * Clips textured triangles to a polygon in two stages. start turns the polygon into
 * counter-clockwise triangles in pieces_, and clip then cuts each input triangle against each
 * piece, so one input can yield several separate parts. clip needs an earlier successful start:
 * with no pieces it gives empty output.
 */
#include "spine/Clipper.h"

#include <cmath>

namespace spine {

namespace {

// Positive when b lies left of the line from o to a, zero when on it; its size is twice the
// triangle's area.
float cross(engine::Vec2 o, engine::Vec2 a, engine::Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Points on an edge count as inside; the corners must run counter-clockwise.
bool inside(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

bool Clipper::start(const std::vector<engine::Vec2>& polygon) {
    pieces_.clear();
    if (polygon.size() < 3 || polygon.size() > MAX_CORNERS) return false;
    float area = 0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        area += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
    }
    // Twice the signed area, negative for clockwise corners; the negated test also rejects NaN.
    if (!(std::fabs(area) > 1e-6f)) return false;
    // Ear clipping over the corners in counter-clockwise order.
    std::vector<engine::Vec2>& left = corners_;
    if (area < 0) {
        left.assign(polygon.rbegin(), polygon.rend());
    } else {
        left.assign(polygon.begin(), polygon.end());
    }
    while (left.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < left.size() && !cut; ++i) {
            const engine::Vec2 a = left[(i + left.size() - 1) % left.size()];
            const engine::Vec2 b = left[i];
            const engine::Vec2 c = left[(i + 1) % left.size()];
            // A reflex or straight corner cannot be an ear.
            if (cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t k = 0; k < left.size() && empty; ++k) {
                const engine::Vec2 p = left[k];
                // Compared by position, so a repeated corner does not block the ear it touches.
                if (p == a || p == b || p == c) continue;
                empty = !inside(p, a, b, c);
            }
            if (!empty) continue;
            pieces_.insert(pieces_.end(), {a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        // Only a polygon that crosses itself has no ear left: the rest is dropped.
        if (!cut) break;
    }
    if (left.size() == 3 && cross(left[0], left[1], left[2]) > 0) pieces_.insert(pieces_.end(), left.begin(), left.end());
    return !pieces_.empty();
}

// Writes scratch lists although const, so calls on one clipper must not overlap.
void Clipper::clip(const std::vector<engine::Vec2>& positions, const std::vector<engine::Vec2>& uvs,
                   const std::vector<std::uint16_t>& triangles, std::vector<engine::Vec2>& outPositions,
                   std::vector<engine::Vec2>& outUvs, std::vector<std::uint16_t>& outTriangles) const {
    // Cleared before the inputs are read, so the outputs must be different vectors.
    outPositions.clear();
    outUvs.clear();
    outTriangles.clear();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        for (std::size_t piece = 0; piece + 2 < pieces_.size(); piece += 3) {
            in_.clear();
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint16_t index = triangles[t + k];
                in_.push_back({positions[index], uvs[index]});
            }
            // Sutherland-Hodgman: keep what lies left of each edge of the convex piece.
            for (std::size_t edge = 0; edge < 3 && !in_.empty(); ++edge) {
                const engine::Vec2 a = pieces_[piece + edge];
                const engine::Vec2 b = pieces_[piece + (edge + 1) % 3];
                out_.clear();
                for (std::size_t i = 0; i < in_.size(); ++i) {
                    const Corner& p = in_[i];
                    const Corner& q = in_[(i + 1) % in_.size()];
                    const float sp = cross(a, b, p.position);
                    const float sq = cross(a, b, q.position);
                    if (sp >= 0) out_.push_back(p);
                    // The edge from p to q crosses the line, so sp - sq is not zero: sp = 3 and sq
                    // = -1 give u = 0.75, three quarters of the way to q.
                    if ((sp >= 0) != (sq >= 0)) {
                        const float u = sp / (sp - sq);
                        out_.push_back({p.position + (q.position - p.position) * u, p.uv + (q.uv - p.uv) * u});
                    }
                }
                in_.swap(out_);
            }
            // Indices have 16 bits, so a part that would take the vertex count past 65535 is left
            // out.
            if (in_.size() < 3 || outPositions.size() + in_.size() > 65535) continue;
            const auto base = static_cast<std::uint16_t>(outPositions.size());
            for (const Corner& corner : in_) {
                outPositions.push_back(corner.position);
                outUvs.push_back(corner.uv);
            }
            // The part is convex, so a fan from its first corner covers it: four corners give 0,
            // 1, 2 and 0, 2, 3.
            for (std::size_t i = 1; i + 1 < in_.size(); ++i) {
                outTriangles.insert(outTriangles.end(), {base, static_cast<std::uint16_t>(base + i),
                                                         static_cast<std::uint16_t>(base + i + 1)});
            }
        }
    }
}

} // namespace spine
