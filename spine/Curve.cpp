#include "spine/Curve.h"

namespace spine {

namespace {

float cubic(float u, float p0, float p1, float p2, float p3) {
    const float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

} // namespace

Curve Curve::stepped() {
    Curve curve;
    curve.type_ = Type::Stepped;
    return curve;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve.type_ = Type::Bezier;
    curve.cx1_ = cx1;
    curve.cy1_ = cy1;
    curve.cx2_ = cx2;
    curve.cy2_ = cy2;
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
    // The editor keeps handles between the keys in time, so time grows along the
    // curve and the parameter for t can be found by halving.
    float low = 0, high = 1;
    for (int i = 0; i < 32; ++i) {
        const float middle = (low + high) / 2;
        if (cubic(middle, t0, cx1_, cx2_, t1) < t) low = middle;
        else high = middle;
    }
    return cubic((low + high) / 2, v0, cy1_, cy2_, v1);
}

} // namespace spine
