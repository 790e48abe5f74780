#pragma once

#include <array>

namespace spine {

// How a value travels from one key to the next: in a straight line, not at all until
// the next key, or along a cubic Bézier through the two keys whose two handles are
// absolute (time, value) points.
class Curve {
public:
    enum class Type { Linear, Stepped, Bezier };

    static Curve linear() { return {}; }
    static Curve stepped();
    // From key (t0, v0) to key (t1, v1) with handles (cx1, cy1) and (cx2, cy2). The
    // curve's times are sampled into a table here, once, so that a value costs a short
    // search and a refinement instead of solving the cubic anew every frame.
    static Curve bezier(float t0, float v0, float cx1, float cy1, float cx2, float cy2, float t1, float v1);

    Type getType() const { return type_; }
    // The value at time t between the keys (t0, v0) and (t1, v1); a Bézier uses the
    // keys it was made with.
    float value(float t, float t0, float v0, float t1, float v1) const;

private:
    static constexpr int kSegments = 16;

    float bezierValue(float t) const;

    Type type_ = Type::Linear;
    // The cubic's coefficients in its parameter u: time(u) = ((c3 u + c2) u + c1) u + c0,
    // and the same for the value.
    std::array<float, 4> time_{};
    std::array<float, 4> value_{};
    // Times at u = i / kSegments, never decreasing along the curve.
    std::array<float, kSegments + 1> samples_{};
};

} // namespace spine
