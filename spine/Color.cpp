/*
 * Checks the length and every digit before converting, so stoi never meets text it would throw on.
 */
#include "spine/Color.h"

#include <cctype>

namespace spine {

std::optional<Color> Color::fromHex(const std::string& hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (const char ch : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    }
    // "80" is 128, which gives about 0.502.
    const auto component = [&](std::size_t i) {
        return static_cast<float>(std::stoi(hex.substr(i * 2, 2), nullptr, 16)) / 255.f;
    };
    return Color{component(0), component(1), component(2), hex.size() == 8 ? component(3) : 1.f};
}

} // namespace spine
