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

// Keys (1, 10) and (3, 30). A Bézier is sampled at u = 0, 0.1, ... 1 and followed in
// straight lines between the samples.
class CurveValue : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValue, MatchesTheHandComputedValue) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.value(c.time, 1, 10, 3, 30), c.expected, 1e-4) << c.name;
}

// Handles a quarter of the way in time, at the first key's value and at the second's.
// On the fractions of the way: x(u) = 0.75 u (1 - u) + u³, y(u) = 3 (1 - u) u² + u³.
// u = 0.1: (0.0685, 0.028); u = 0.2: (0.128, 0.104). In time and value: 0.0685 of the
// way is t = 1.137, 0.128 is t = 1.256 with the value 10 + 20 * 0.104 = 12.08; t = 1.2
// is (0.1 - 0.0685) / (0.128 - 0.0685) = 0.529412 of the way from the first sample
// to the second: 0.028 + 0.076 * 0.529412 = 0.0682353, the value 11.364706 (solving
// the curve exactly would give 11.24).
const Curve absolute = Curve::bezier(1, 10, 1.5f, 10, 1.5f, 30, 3, 30);
const Curve fractions = Curve::normalised(0.25f, 0, 0.25f, 1);
// Handle times at a third and two thirds: time runs evenly, x(u) = u, and the value
// follows 10 + 20 u³ in straight lines between tenths: halfway is the sample at u = 0.5,
// 12.5; a quarter of the way lies halfway between u = 0.2 (10.16) and u = 0.3 (10.54).
const Curve easeIn = Curve::bezier(1, 10, 1 + 2.f / 3, 10, 1 + 4.f / 3, 10, 3, 30);
const Curve easeInFractions = Curve::normalised(1.f / 3, 0, 2.f / 3, 0);

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveValue,
    ::testing::Values(CurveCase{"linear at the start", Curve::linear(), 1, 10},
                      CurveCase{"linear a quarter in", Curve::linear(), 1.5f, 15},
                      CurveCase{"linear at the end", Curve::linear(), 3, 30},
                      CurveCase{"stepped holds the first key", Curve::stepped(), 2.99f, 10},
                      CurveCase{"4.x handles, at a sample", absolute, 1.256f, 12.08f},
                      CurveCase{"4.x handles, between samples", absolute, 1.2f, 11.364706f},
                      CurveCase{"3.x fractions, at a sample", fractions, 1.256f, 12.08f},
                      CurveCase{"3.x fractions, between samples", fractions, 1.2f, 11.364706f},
                      CurveCase{"4.x even time, at a sample", easeIn, 2, 12.5f},
                      CurveCase{"4.x even time, between samples", easeIn, 1.5f, 10.35f},
                      CurveCase{"3.x even time, between samples", easeInFractions, 1.5f, 10.35f},
                      CurveCase{"before the first key", absolute, 0.5f, 10},
                      CurveCase{"at the end key", absolute, 3, 30}));

TEST(Curve, FractionsScaleWithWhateverKeysTheyJoin) {
    // One 3.x curve is shared by every channel of a key: the same fraction of each
    // channel's own change, 0.0682353 of the way at 0.1 of the time.
    EXPECT_NEAR(fractions.value(0.2f, 0, 0, 2, 100), 6.82353f, 1e-4);
    EXPECT_NEAR(fractions.value(0.2f, 0, 50, 2, -50), 50 - 6.82353f, 1e-4);
}

} // namespace
