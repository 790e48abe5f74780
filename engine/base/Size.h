/*
 * A width and height pair in floats, scaled by one factor on both sides and convertible to a Vec2;
 * equality is exact, with no tolerance.
 */
#pragma once

#include "engine/base/Vec2.h"

namespace engine {

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr Vec2 toVec2() const { return {width, height}; }
};

} // namespace engine
