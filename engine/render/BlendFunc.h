#pragma once

namespace engine {

// Source and destination factors of GL blending (GL enum values).
struct BlendFunc {
    unsigned int src;
    unsigned int dst;

    bool operator==(const BlendFunc&) const = default;

    // Straight alpha: what every picture of the game uses.
    static const BlendFunc ALPHA;
    // Light adds up (sparkles, glows).
    static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::ALPHA{0x0302 /* GL_SRC_ALPHA */, 0x0303 /* GL_ONE_MINUS_SRC_ALPHA */};
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x0302 /* GL_SRC_ALPHA */, 1 /* GL_ONE */};

} // namespace engine
