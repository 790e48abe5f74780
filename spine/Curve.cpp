#include "spine/Curve.h"

#include <algorithm>

namespace spine {

namespace {

float cubic(float p0, float p1, float p2, float p3, float u) {
    const float v = 1 - u;
    return p0 * v * v * v + 3 * p1 * v * v * u + 3 * p2 * v * u * u + p3 * u * u * u;
}

} // namespace

Curve Curve::stepped() {
    Curve curve;
    curve.type_ = Type::Stepped;
    return curve;
}

Curve Curve::sampled(float p0x, float p0y, float p1x, float p1y, float p2x, float p2y, float p3x, float p3y) {
    Curve curve;
    curve.type_ = Type::Bezier;
    // The editor keeps handles between the keys in time, so that time grows along the
    // curve; handles outside are brought inside, which keeps that true.
    const float low = std::min(p0x, p3x), high = std::max(p0x, p3x);
    p1x = std::clamp(p1x, low, high);
    p2x = std::clamp(p2x, low, high);
    for (int i = 0; i <= kSteps; ++i) {
        const float u = static_cast<float>(i) / kSteps;
        const auto at = static_cast<std::size_t>(i);
        curve.times_[at] = cubic(p0x, p1x, p2x, p3x, u);
        curve.values_[at] = cubic(p0y, p1y, p2y, p3y, u);
    }
    // The ends are the keys themselves, exactly.
    curve.times_.front() = p0x;
    curve.values_.front() = p0y;
    curve.times_.back() = p3x;
    curve.values_.back() = p3y;
    return curve;
}

Curve Curve::bezier(float t0, float v0, float cx1, float cy1, float cx2, float cy2, float t1, float v1) {
    return sampled(t0, v0, cx1, cy1, cx2, cy2, t1, v1);
}

Curve Curve::normalised(float cx1, float cy1, float cx2, float cy2) {
    Curve curve = sampled(0, 0, cx1, cy1, cx2, cy2, 1, 1);
    curve.normalised_ = true;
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
    if (normalised_) return v0 + (v1 - v0) * between((t - t0) / (t1 - t0));
    return between(t);
}

float Curve::between(float t) const {
    if (!(t > times_.front())) return values_.front();
    // The first sample at or after t ends the straight piece that holds it.
    const auto end = std::lower_bound(times_.begin() + 1, times_.end(), t);
    if (end == times_.end()) return values_.back();
    const auto i = static_cast<std::size_t>(end - times_.begin());
    const float span = times_[i] - times_[i - 1];
    if (!(span > 0)) return values_[i];
    return values_[i - 1] + (values_[i] - values_[i - 1]) * (t - times_[i - 1]) / span;
}

} // namespace spine
