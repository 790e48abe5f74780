#include "spine/Curve.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

// Power-basis coefficients of the cubic Bézier p0, p1, p2, p3.
std::array<float, 4> coefficients(float p0, float p1, float p2, float p3) {
    return {p0, 3 * (p1 - p0), 3 * (p0 - 2 * p1 + p2), p3 - p0 + 3 * (p1 - p2)};
}

float evaluate(const std::array<float, 4>& c, float u) {
    return ((c[3] * u + c[2]) * u + c[1]) * u + c[0];
}

float slope(const std::array<float, 4>& c, float u) {
    return (3 * c[3] * u + 2 * c[2]) * u + c[1];
}

} // namespace

Curve Curve::stepped() {
    Curve curve;
    curve.type_ = Type::Stepped;
    return curve;
}

Curve Curve::bezier(float t0, float v0, float cx1, float cy1, float cx2, float cy2, float t1, float v1) {
    Curve curve;
    curve.type_ = Type::Bezier;
    // The editor keeps handles between the keys in time, so that time grows along the
    // curve; handles outside are brought inside, which keeps that true.
    const float low = std::min(t0, t1), high = std::max(t0, t1);
    curve.time_ = coefficients(t0, std::clamp(cx1, low, high), std::clamp(cx2, low, high), t1);
    curve.value_ = coefficients(v0, cy1, cy2, v1);
    for (std::size_t i = 0; i < curve.samples_.size(); ++i) {
        curve.samples_[i] = evaluate(curve.time_, static_cast<float>(i) / kSegments);
        // Rounding must not make the table go backwards.
        if (i > 0) curve.samples_[i] = std::max(curve.samples_[i], curve.samples_[i - 1]);
    }
    return curve;
}

float Curve::value(float t, float t0, float v0, float t1, float v1) const {
    if (t1 <= t0) return v1;
    switch (type_) {
    case Type::Stepped:
        return v0;
    case Type::Linear:
        return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    case Type::Bezier:
        break;
    }
    return bezierValue(t);
}

float Curve::bezierValue(float t) const {
    if (!(t > samples_.front())) return value_[0];
    if (t >= samples_.back()) return evaluate(value_, 1);
    // The segment of the table that holds t, the parameter within it by a straight
    // line, then Newton steps that stay inside the segment.
    const auto above = std::upper_bound(samples_.begin() + 1, samples_.end(), t);
    const auto segment = static_cast<std::size_t>(above - samples_.begin()) - 1;
    const float x0 = samples_[segment];
    const float x1 = *above;
    const float uLow = static_cast<float>(segment) / kSegments;
    const float uHigh = static_cast<float>(segment + 1) / kSegments;
    float u = uLow + (uHigh - uLow) * (t - x0) / (x1 - x0);
    for (int step = 0; step < 3; ++step) {
        const float d = slope(time_, u);
        if (!(std::fabs(d) > 1e-12f)) break;
        u = std::clamp(u - (evaluate(time_, u) - t) / d, uLow, uHigh);
    }
    return evaluate(value_, u);
}

} // namespace spine
