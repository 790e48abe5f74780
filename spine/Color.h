#pragma once

#include <optional>
#include <string>

namespace spine {

// A tint with components from 0 to 1, as skeletons store them.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // "RRGGBBAA" or "RRGGBB" (opaque); nothing for any other text.
    static std::optional<Color> fromHex(const std::string& hex);

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

} // namespace spine
