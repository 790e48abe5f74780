#include "SpineTest.h"

#include "support/EmptyScene.h"

#include "spine/Clipper.h"
#include "spine/SkeletonNode.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;
using namespace testing_support::colours;
using testing_support::near;

namespace {

float areaOf(const std::vector<Vec2>& p, const std::vector<std::uint16_t>& triangles) {
    float area = 0;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec2 a = p[triangles[t]], b = p[triangles[t + 1]], c = p[triangles[t + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

struct ClipCase {
    const char* name;
    std::vector<Vec2> polygon;
    float area;
};

class ClipperTest : public ::testing::TestWithParam<ClipCase> {};

// A square of 10 x 10 whose texture coordinates are its position over 10, cut by a
// polygon: what is left has the area the two share, and every corner keeps the
// texture coordinates of where it lies.
TEST_P(ClipperTest, KeepsThePartInsideWithItsTextureCoordinates) {
    const ClipCase& c = GetParam();
    spine::Clipper clipper;
    ASSERT_TRUE(clipper.start(c.polygon)) << c.name;
    const std::vector<Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Vec2> uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vec2> positions, coords;
    std::vector<std::uint16_t> triangles;
    clipper.clip(square, uvs, {0, 1, 2, 2, 3, 0}, positions, coords, triangles);
    EXPECT_NEAR(areaOf(positions, triangles), c.area, 1e-3) << c.name;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_TRUE(coords[i].fuzzyEquals(positions[i] / 10, 1e-5f)) << c.name << " corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, ClipperTest,
    ::testing::Values(ClipCase{"covering it all", {{-5, -5}, {20, -5}, {20, 20}, {-5, 20}}, 100},
                      ClipCase{"its lower-left half", {{0, 0}, {10, 0}, {0, 10}}, 50},
                      ClipCase{"clockwise, the same half", {{0, 10}, {10, 0}, {0, 0}}, 50},
                      // An L: the square 0..20 without its top-right quarter 10..20;
                      // over the square 0..10 it keeps all of it. Shifted by 5 it keeps
                      // three quarters of the square's 5..10 corner.
                      ClipCase{"a concave L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 100},
                      ClipCase{"a concave L shifted", {{5, 5}, {25, 5}, {25, 8}, {8, 8}, {8, 25}, {5, 25}}, 5 * 3 + 2 * 3},
                      ClipCase{"beside it", {{20, 0}, {30, 0}, {20, 10}}, 0}));

TEST(Clipper, RefusesWhatEnclosesNothing) {
    spine::Clipper clipper;
    EXPECT_FALSE(clipper.start({{0, 0}, {1, 1}}));
    EXPECT_FALSE(clipper.start({{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_FALSE(clipper.isClipping());
}

using ClippingDrawTest = testing_support::WithEmptyScene<spine_test::SpineRenderTest>;

TEST_F(ClippingDrawTest, SlotsUpToTheEndSlotShowOnlyInsideThePolygon) {
    // A red region 10 x 20 round the origin, cut by the triangle over its lower-left
    // half; the green one after the end slot is whole. Scaled ten times at (640, 360).
    const auto data = readText(R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "clip", "bone": "root", "attachment": "cut"},
                  {"name": "body", "bone": "root", "attachment": "red"},
                  {"name": "after", "bone": "root", "attachment": "green"}],
        "skins": [{"name": "default", "attachments": {
            "clip": {"cut": {"type": "clipping", "end": "body", "vertexCount": 3, "vertices": [-5, -10, 5, -10, -5, 10]}},
            "body": {"red": {"width": 10, "height": 20}},
            "after": {"green": {"x": 30, "width": 20, "height": 10}}}}]})");
    ASSERT_TRUE(data);
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    spine::SkeletonNode* node = spine::SkeletonNode::createWithData(data);
    ASSERT_TRUE(node);
    node->setPosition(640, 360);
    node->setScale(10);
    scene->addChild(node);
    capture();
    EXPECT_TRUE(near(pixel(640 - 30, 360 - 60), RED)) << "inside the triangle";
    EXPECT_TRUE(near(pixel(640 + 30, 360 + 60), BLACK)) << "beyond its long side";
    EXPECT_TRUE(near(pixel(640 + 300, 360), {0, 255, 0, 255})) << "after the end slot";
}

} // namespace
