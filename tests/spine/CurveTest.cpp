#include "spine/Curve.h"

#include <gtest/gtest.h>

using spine::Curve;

namespace {

struct CurveCase {
    const char* name;
    Curve curve;
    float time;
    float expected;
};

// Keys (0, 10) and (2, 30). With handle times at a third and two thirds of the way the
// Bézier's time runs evenly along it (x(u) = 2u), so its value is the plain cubic in
// u = t / 2: 10 + 20 * (3(1-u)u² * h2 + 3(1-u)²u * h1 + u³) for handle values
// 10 + 20 * h1 and 10 + 20 * h2.
class CurveValue : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValue, MatchesTheHandComputedValue) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.value(c.time, 0, 10, 2, 30), c.expected, 1e-3) << c.name;
}

const Curve easeIn = Curve::bezier(0, 10, 2.f / 3, 10, 4.f / 3, 10, 2, 30);      // h1 = h2 = 0: value 10 + 20u³
const Curve easeOut = Curve::bezier(0, 10, 2.f / 3, 30, 4.f / 3, 30, 2, 30);     // h1 = h2 = 1
const Curve overshoot = Curve::bezier(0, 10, 2.f / 3, 40, 4.f / 3, 40, 2, 30);   // h1 = h2 = 1.5

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveValue,
    ::testing::Values(CurveCase{"linear at the start", Curve::linear(), 0, 10},
                      CurveCase{"linear a quarter in", Curve::linear(), 0.5f, 15},
                      CurveCase{"linear at the end", Curve::linear(), 2, 30},
                      CurveCase{"stepped holds the first key", Curve::stepped(), 1.99f, 10},
                      CurveCase{"ease-in halfway", easeIn, 1, 12.5f},
                      CurveCase{"ease-in a quarter in", easeIn, 0.5f, 10 + 20.f / 64},
                      CurveCase{"ease-out halfway", easeOut, 1, 10 + 20 * 0.875f},
                      CurveCase{"ease-out a quarter in", easeOut, 0.5f, 10 + 20 * (27.f / 64 + 9.f / 64 + 1.f / 64)},
                      CurveCase{"overshoot past the end value", overshoot, 1.5f,
                                10 + 20 * (1.5f * 3 * 0.25f * 0.5625f + 1.5f * 3 * 0.0625f * 0.75f + 0.421875f)},
                      CurveCase{"Bézier at its end key", easeIn, 2, 30}));

// The Bézier's time need not run evenly: a symmetric curve still passes its middle.
TEST(Curve, SymmetricBezierPassesTheMiddle) {
    const Curve curve = Curve::bezier(0, 10, 0.5f, 10, 1.5f, 30, 2, 30);
    EXPECT_NEAR(curve.value(1, 0, 10, 2, 30), 20, 1e-3);
}

} // namespace
