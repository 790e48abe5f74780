#pragma once

namespace spine {

// How a value travels from one key to the next: in a straight line, not at all until
// the next key, or along a cubic Bézier whose two handles are given as absolute
// (time, value) points.
class Curve {
public:
    enum class Type { Linear, Stepped, Bezier };

    static Curve linear() { return {}; }
    static Curve stepped();
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    Type getType() const { return type_; }
    // The value at time t between the keys (t0, v0) and (t1, v1).
    float value(float t, float t0, float v0, float t1, float v1) const;

private:
    Type type_ = Type::Linear;
    float cx1_ = 0, cy1_ = 0, cx2_ = 0, cy2_ = 0;
};

} // namespace spine
