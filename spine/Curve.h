#pragma once

#include <array>

namespace spine {

// How a value travels from one key to the next: in a straight line, not at all until
// the next key, or along a cubic Bézier through the two keys.
//
// A Bézier is not solved exactly: as the editor plays it, it is sampled at ten equal
// steps of its parameter (its time and value both at u = 0, 0.1, ... 1) and the value
// runs in straight lines between those points.
class Curve {
public:
    enum class Type { Linear, Stepped, Bezier };

    static Curve linear() { return {}; }
    static Curve stepped();
    // From key (t0, v0) to key (t1, v1) with handles at the absolute (time, value)
    // points (cx1, cy1) and (cx2, cy2), as 4.x files write them.
    static Curve bezier(float t0, float v0, float cx1, float cy1, float cx2, float cy2, float t1, float v1);
    // Handles given as fractions of the way from one key to the next in time and in
    // value, as 3.x files write them: sampled on those fractions, whatever the keys.
    static Curve normalised(float cx1, float cy1, float cx2, float cy2);

    Type getType() const { return type_; }
    // The value at time t between the keys (t0, v0) and (t1, v1); a Bézier with
    // absolute handles uses the keys it was made with.
    float value(float t, float t0, float v0, float t1, float v1) const;

private:
    static constexpr int kSteps = 10;

    static Curve sampled(float p0x, float p0y, float p1x, float p1y, float p2x, float p2y, float p3x, float p3y);
    // Along the straight lines between the samples; held at the ends.
    float between(float t) const;

    Type type_ = Type::Linear;
    bool normalised_ = false;
    // The curve's time and value at u = i / kSteps.
    std::array<float, kSteps + 1> times_{};
    std::array<float, kSteps + 1> values_{};
};

} // namespace spine
