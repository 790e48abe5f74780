/*
 * Colours held as bytes or floats, with helpers that tint one byte colour by another. Channels
 * default to full, so a colour left unset is white, and opaque where it has an alpha.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here, because the struct is still incomplete inside its own body; the
    // constexpr definitions follow below.
    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(const Color4F&) const = default;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

// Tints and opacities combine by multiplying, 255 standing for 1.
inline constexpr std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b) {
    // The product is computed as int, so it cannot overflow a byte. Division rounds down: 128 and
    // 128 give 64, while 255 leaves the other value unchanged.
    return static_cast<std::uint8_t>(a * b / 255);
}
inline constexpr Color3B multiplyColor(const Color3B& a, const Color3B& b) {
    return {multiplyChannel(a.r, b.r), multiplyChannel(a.g, b.g), multiplyChannel(a.b, b.b)};
}

} // namespace engine
