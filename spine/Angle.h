#pragma once

#include <cmath>
#include <numbers>

// Skeletons measure angles in degrees, counter-clockwise.
namespace spine::angle {

inline float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.f;
}

inline float toDegrees(float radians) {
    return radians * 180.f / std::numbers::pi_v<float>;
}

// The same angle within (-180, 180].
inline float wrap(float degrees) {
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

// Direction of a vector, in degrees.
inline float of(float x, float y) {
    return toDegrees(std::atan2(y, x));
}

} // namespace spine::angle
