#include "SpineTest.h"

#include "spine/Attachment.h"
#include "spine/Skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vec2;
using spine::Skeleton;

namespace {

// A mesh of three vertices on a slot of bone "b", which stands at (100, 0) turned 90°,
// and a bone "a" at the origin. Deform keys move its vertices between two keys.
class DeformTest : public spine_test::SpineTest {
protected:
    std::vector<Vec2> verticesAt(Skeleton& skeleton, float time) {
        skeleton.setToSetupPose();
        data_->findAnimation("bend")->apply(skeleton, time);
        skeleton.updateWorldTransform();
        std::vector<Vec2> vertices;
        const spine::Slot& slot = skeleton.getSlots()[0];
        slot.getAttachment()->computeWorldVertices(skeleton, slot, vertices);
        return vertices;
    }
};

void expectVertices(const std::vector<Vec2>& vertices, const std::vector<Vec2>& expected, const char* when) {
    ASSERT_EQ(vertices.size(), expected.size()) << when;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_TRUE(vertices[i].fuzzyEquals(expected[i], 1e-3f))
            << when << " vertex " << i << ": " << vertices[i].x << ", " << vertices[i].y;
    }
}

TEST_F(DeformTest, UnweightedMeshMovesItsVerticesInItsBonesSpace) {
    // 4.x: the second key moves vertex 1 by (5, 0) and vertex 2 by (0, 5), from the
    // third number on; the bone turns those a quarter: (x, y) -> (100 - y, x).
    const auto skeleton = skeletonOf(R"({"skeleton": {"spine": "4.1.24"},
        "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 100, "rotation": 90}],
        "slots": [{"name": "s", "bone": "b", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "path": "white",
            "uvs": [0, 1, 1, 1, 0, 0], "triangles": [0, 1, 2], "vertices": [0, 0, 10, 0, 0, 10]}}}}],
        "animations": {"bend": {"attachments": {"default": {"s": {"m": {"deform": [
            {"curve": [0.5, 0, 0.5, 1]}, {"time": 1, "offset": 2, "vertices": [5, 0, 0, 5]}]}}}}}}})");
    ASSERT_TRUE(skeleton);
    expectVertices(verticesAt(*skeleton, 0), {{100, 0}, {100, 10}, {90, 0}}, "at the first key");
    // The curve's handles are symmetric about its middle, which it passes halfway.
    expectVertices(verticesAt(*skeleton, 0.5f), {{100, 0}, {100, 12.5f}, {87.5f, 0}}, "halfway");
    expectVertices(verticesAt(*skeleton, 1), {{100, 0}, {100, 15}, {85, 0}}, "at the last key");
    EXPECT_EQ(data_->findAnimation("bend")->getTimelineKinds(), std::vector<std::string>{"deform"});
}

TEST_F(DeformTest, WeightedMeshMovesEachBonesPart) {
    // 3.8: vertex 1 is half on "a" and half on "b", at (10, 0) as each sees it; the last
    // key moves both parts by (0, 10). Stepped, the first key holds until the second.
    // Then a takes it to (10, 10), b to (100 - 10, 10): halfway, (50, 10).
    const auto skeleton = skeletonOf(R"({"skeleton": {"spine": "3.8.99"},
        "bones": [{"name": "root"}, {"name": "a", "parent": "root"},
                  {"name": "b", "parent": "root", "x": 100, "rotation": 90}],
        "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "path": "white",
            "uvs": [0, 1, 1, 1, 0, 0], "triangles": [0, 1, 2],
            "vertices": [1, 1, 0, 0, 1,  2, 1, 10, 0, 0.5, 2, 10, 0, 0.5,  1, 2, 0, 20, 1]}}}}],
        "animations": {"bend": {"deform": {"default": {"s": {"m": [
            {"curve": "stepped"}, {"time": 1, "offset": 2, "vertices": [0, 10, 0, 10]}]}}}}}})");
    ASSERT_TRUE(skeleton);
    expectVertices(verticesAt(*skeleton, 0.5f), {{0, 0}, {55, 5}, {80, 0}}, "held");
    expectVertices(verticesAt(*skeleton, 1), {{0, 0}, {50, 10}, {80, 0}}, "at the last key");
}

TEST_F(DeformTest, AnotherAttachmentDropsTheOffsetsAndBrokenKeysAreLeftOut) {
    const auto data = readText(R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "path": "white",
            "uvs": [0, 1, 1, 1, 0, 0], "triangles": [0, 1, 2], "vertices": [0, 0, 10, 0, 0, 10]},
            "red": {"width": 10, "height": 20}}}}],
        "animations": {"bend": {"attachments": {"default": {"s": {"m": {"deform": [
            {"offset": 4, "vertices": [1, 2, 3]}, {"vertices": [0, 0, 0, 0, 0, 7]}]}}}}}}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(logged("a deform key at 0 names vertices the mesh m lacks; left out"), 1);
    Skeleton skeleton(data);
    data->findAnimation("bend")->apply(skeleton, 0);
    spine::Slot& slot = skeleton.getSlots()[0];
    ASSERT_EQ(slot.getDeform().size(), 3u);
    EXPECT_FLOAT_EQ(slot.getDeform()[2].y, 7);
    slot.setAttachment(skeleton.getAttachment(0, "red"));
    EXPECT_TRUE(slot.getDeform().empty());
    // Keys for a mesh the slot does not show change nothing.
    data->findAnimation("bend")->apply(skeleton, 0);
    EXPECT_TRUE(slot.getDeform().empty());
}

} // namespace

namespace {

// Deform keys move every kind of attachment made of vertices, not meshes alone: at 1 s
// each vertex from the third number on is moved by (0, 4), halfway by (0, 2).
struct VertexKindCase {
    const char* name;
    const char* attachment;
    const char* offsets;
    std::vector<Vec2> halfway;
};

class DeformKindTest : public DeformTest, public ::testing::WithParamInterface<VertexKindCase> {};

TEST_P(DeformKindTest, MovesItsVertices) {
    const VertexKindCase& c = GetParam();
    char json[1024];
    std::snprintf(json, sizeof json, R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "v"}],
        "skins": [{"name": "default", "attachments": {"s": {"v": %s}}}],
        "animations": {"bend": {"attachments": {"default": {"s": {"v": {"deform": [
            {}, {"time": 1, "offset": 2, "vertices": [%s]}]}}}}}}})",
                  c.attachment, c.offsets);
    const auto skeleton = skeletonOf(json);
    ASSERT_TRUE(skeleton);
    expectVertices(verticesAt(*skeleton, 0.5f), c.halfway, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeformKindTest,
    ::testing::Values(
        VertexKindCase{"path",
                       R"({"type": "path", "vertexCount": 6, "vertices": [-10, 0, 0, 0, 10, 0, 90, 0, 100, 0, 110, 0],
                           "lengths": [100]})",
                       "0, 4, 0, 4, 0, 4, 0, 4, 0, 4",
                       {{-10, 0}, {0, 2}, {10, 2}, {90, 2}, {100, 2}, {110, 2}}},
        VertexKindCase{"clipping", R"({"type": "clipping", "vertexCount": 3, "vertices": [0, 0, 10, 0, 0, 10]})",
                       "0, 4, 0, 4", {{0, 0}, {10, 2}, {0, 12}}},
        VertexKindCase{"bounding box", R"({"type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 10, 0, 0, 10]})",
                       "0, 4, 0, 4", {{0, 0}, {10, 2}, {0, 12}}}));

TEST_F(DeformTest, ABoneOnADeformedPathFollowsIt) {
    // A straight path from (0, 0) to (100, 0); the bone stands at its end. The deform
    // key lifts the end point and its handles by 50, so halfway the bone is 25 up, and
    // the path still ends level there.
    const auto skeleton = skeletonOf(R"({"skeleton": {"spine": "4.1.24"},
        "bones": [{"name": "root"}, {"name": "b", "parent": "root", "length": 10}],
        "slots": [{"name": "s", "bone": "root", "attachment": "p"}],
        "path": [{"name": "along", "bones": ["b"], "target": "s", "position": 1}],
        "skins": [{"name": "default", "attachments": {"s": {"p": {"type": "path", "vertexCount": 6,
            "vertices": [-10, 0, 0, 0, 10, 0, 90, 0, 100, 0, 110, 0], "lengths": [100]}}}}],
        "animations": {"bend": {"attachments": {"default": {"s": {"p": {"deform": [
            {}, {"time": 1, "offset": 6, "vertices": [0, 50, 0, 50, 0, 50]}]}}}}}}})");
    ASSERT_TRUE(skeleton);
    verticesAt(*skeleton, 0.5f);
    const spine::Bone& bone = *skeleton->findBone("b");
    EXPECT_TRUE(bone.getWorldPosition().fuzzyEquals({100, 25}, 1e-2f))
        << bone.getWorldPosition().x << ", " << bone.getWorldPosition().y;
    EXPECT_NEAR(bone.getWorldRotationX(), 0, 1e-2);
}

TEST_F(DeformTest, ALinkedMeshTakesItsParentsDeformUnlessItSaysNot) {
    // "twin" shares "m"'s timelines, "own" does not (4.x "timelines": false): keyed on
    // "m", vertex 1 moves from (10, 0) by (0, 5) halfway.
    const auto skeleton = skeletonOf(R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {"s": {
            "m": {"type": "mesh", "path": "white", "uvs": [0, 1, 1, 1, 0, 0], "triangles": [0, 1, 2],
                  "vertices": [0, 0, 10, 0, 0, 10]},
            "twin": {"type": "linkedmesh", "parent": "m", "path": "red"},
            "own": {"type": "linkedmesh", "parent": "m", "path": "red", "timelines": false}}}}],
        "animations": {"bend": {"attachments": {"default": {"s": {"m": {"deform": [
            {}, {"time": 1, "offset": 2, "vertices": [0, 10]}]}}}}}}})");
    ASSERT_TRUE(skeleton);
    for (const auto& [name, moved] : {std::pair{"twin", true}, std::pair{"own", false}}) {
        spine::Slot& slot = skeleton->getSlots()[0];
        skeleton->setToSetupPose();
        slot.setAttachment(skeleton->getAttachment(0, name));
        data_->findAnimation("bend")->apply(*skeleton, 0.5f);
        skeleton->updateWorldTransform();
        std::vector<Vec2> vertices;
        slot.getAttachment()->computeWorldVertices(*skeleton, slot, vertices);
        ASSERT_EQ(vertices.size(), 3u);
        EXPECT_TRUE(vertices[1].fuzzyEquals({10, moved ? 5.f : 0.f}, 1e-3f)) << name << ": " << vertices[1].y;
    }
}

} // namespace
