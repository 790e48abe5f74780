/*
 * Checks what the JSON reader makes of skeleton files and how the loaded data poses. Sound input
 * is read from rig files or inline text, turned into a Skeleton where a pose is needed, and
 * compared with values worked out by hand; the 4.x and 3.8 forms of one rig must agree. Faulty
 * input comes in two kinds: faults in the bones or slots give no data at all, while faults in
 * skins, constraints or animations are logged and the rest still loads. The tests count matching
 * log lines as well as looking at the result, so a changed message text breaks them.
 */
#include "SpineTest.h"

#include "spine/Angle.h"
#include "spine/Attachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>

using spine::Skeleton;
using spine::SkeletonData;

namespace {

class SkeletonJsonTest : public spine_test::SpineTest {
protected:
    // A skeleton of the data posed by one animation at a time.
    static std::unique_ptr<Skeleton> posed(const std::shared_ptr<SkeletonData>& data, const std::string& animation,
                                           float time) {
        // A new skeleton for each call, so nothing of an animation posed before can leak into the
        // next. The animation is used unchecked and has to exist. World transforms are worked out
        // last, from the local poses the animation has just set.
        auto skeleton = std::make_unique<Skeleton>(data);
        data->findAnimation(animation)->apply(*skeleton, time);
        skeleton->updateWorldTransform();
        return skeleton;
    }
};

// The arm rig's "wave" at a time, worked out from its keys: spinner turns 0 -> 90 over
// 1 s, then holds (stepped) until it jumps to 180 at 2 s; moves by (20, 10) * u³ (the
// ease-in Bézier with even time) over 1 s; scales (1, 1) -> (2, 0.5) and shears 0 -> 20
// linearly; the target bone moves by (-10, -5) per second; lower fades white -> clear,
// upper red -> clear blue; "spin" empties at 1.5 s; "upper" moves two places up at 1 s.
struct WaveCase {
    float time;
    float rotation;
    // Offset from the spinner's setup position, which is (-40, 0).
    float x, y;
    float scaleX, scaleY;
    float shearY;
    // Serves for red and alpha alike, since fading from white to clear lowers both together.
    float lowerColor;
    spine::Color upperColor;
    // Empty when the slot shows nothing at that time.
    const char* spinAttachment;
    // Slot at the front of the draw order. Once "upper" has moved up at 1 s, "lower" takes that
    // place.
    const char* firstDrawn;
};

class WaveTest : public SkeletonJsonTest, public ::testing::WithParamInterface<WaveCase> {};

// The 4.x pose is held against the worked-out values first, then the 3.8 pose against the 4.x one.
// A failure in the second part alone therefore points at how the older format is read.
TEST_P(WaveTest, VersionsAgreeWithTheKeys) {
    const WaveCase& c = GetParam();
    const auto modern = readFile("arm-4.json");
    const auto legacy = readFile("arm-38.json");
    ASSERT_TRUE(modern && legacy);
    // Calling front() on an empty log would be undefined, but gtest evaluates a streamed message
    // only when its check fails, and then there is a line.
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    const auto a = posed(modern, "wave", c.time);
    const auto b = posed(legacy, "wave", c.time);

    const spine::Bone& spinner = *a->findBone("spinner");
    // The difference is wrapped rather than the angles compared, so that 180 and -180 count as the
    // same direction.
    EXPECT_NEAR(spine::angle::wrap(spinner.getWorldRotationX() - c.rotation), 0, 1e-3);
    EXPECT_NEAR(spinner.getWorldPosition().x, -40 + c.x, 1e-3);
    EXPECT_NEAR(spinner.getWorldPosition().y, c.y, 1e-3);
    EXPECT_NEAR(spinner.getWorldScaleX(), c.scaleX, 1e-4);
    EXPECT_NEAR(spinner.getWorldScaleY(), c.scaleY, 1e-4);
    const auto& w = spinner.getWorldTransform();
    // (a, b) is the direction of the bone's x axis and (c, d) that of its y axis. Without shear
    // they are 90° apart, so what is left over is the shear. At 0.5 s: 145 - 45 - 90 = 10.
    EXPECT_NEAR(spine::angle::wrap(spine::angle::of(w.c, w.d) - spine::angle::of(w.a, w.b) - 90), c.shearY, 1e-3);

    // The transform constraint turns the follower with the spinner, 10° further, and
    // takes nothing else; the IK puts the lower arm's tip on the moving target.
    const spine::Bone& follower = *a->findBone("follower");
    EXPECT_NEAR(spine::angle::wrap(follower.getWorldRotationX() - c.rotation - 10), 0, 1e-3);
    EXPECT_TRUE(follower.getWorldPosition().fuzzyEquals({0, -30}, 1e-4f));
    EXPECT_NEAR(follower.getWorldScaleX(), 1, 1e-4);
    const spine::Bone& lower = *a->findBone("lower");
    // The animation ends at 2 s and its last pose stays, so the case at 3 s expects the target of
    // 2 s again: (60 - 20, 30 - 10) = (40, 20).
    const float moved = std::min(c.time, 2.f);
    const engine::Vec2 target(60 - 10 * moved, 30 - 5 * moved);
    // A bone extends along its own x axis, so its tip is the local point (length, 0) taken to
    // world space.
    const engine::Vec2 tip = lower.getWorldTransform().apply({lower.getData().length, 0});
    EXPECT_TRUE(tip.fuzzyEquals(target, 1e-3f)) << tip.x << ", " << tip.y;
    // bendPositive false: the elbow is above the line from shoulder to target.
    const engine::Vec2 elbow = lower.getWorldPosition();
    // The cross product of target and elbow, with the shoulder at the origin. It is positive when
    // the elbow lies counterclockwise of the line to the target; a solution bent the other way
    // reaches the same tip but gives a negative value.
    EXPECT_GT(elbow.y * target.x - elbow.x * target.y, 0);

    EXPECT_NEAR(a->findSlot("lower")->getColor().r, c.lowerColor, 1e-3);
    EXPECT_NEAR(a->findSlot("lower")->getColor().a, c.lowerColor, 1e-3);
    const spine::Color& upper = a->findSlot("upper")->getColor();
    EXPECT_NEAR(upper.r, c.upperColor.r, 1e-3);
    EXPECT_NEAR(upper.g, c.upperColor.g, 1e-3);
    EXPECT_NEAR(upper.b, c.upperColor.b, 1e-3);
    EXPECT_NEAR(upper.a, c.upperColor.a, 1e-3);
    const spine::Attachment* spin = a->findSlot("spin")->getAttachment();
    // An empty slot has a null attachment, which is turned into an empty name so that both
    // situations fit one comparison.
    EXPECT_EQ(spin ? spin->getName() : "", c.spinAttachment);
    EXPECT_EQ(a->getDrawOrder().front()->getData().name, c.firstDrawn);

    // 3.8 and 4.x files of one rig pose it alike, bone for bone and slot for slot.
    for (std::size_t i = 0; i < a->getBones().size(); ++i) {
        // Bones are paired by index, not by name, so the two rig files have to list them in the
        // same order. The same goes for the slots below.
        const auto& m = a->getBones()[i].getWorldTransform();
        const auto& n = b->getBones()[i].getWorldTransform();
        const float mine[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        const float theirs[] = {n.a, n.b, n.c, n.d, n.tx, n.ty};
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(mine[k], theirs[k], 1e-3) << a->getBones()[i].getData().name;
    }
    for (std::size_t i = 0; i < a->getSlots().size(); ++i) {
        const auto& s = a->getSlots()[i];
        const auto& t = b->getSlots()[i];
        EXPECT_NEAR(s.getColor().r, t.getColor().r, 1e-3) << s.getData().name;
        EXPECT_NEAR(s.getColor().a, t.getColor().a, 1e-3) << s.getData().name;
        EXPECT_EQ(s.getAttachment() ? s.getAttachment()->getName() : "",
                  t.getAttachment() ? t.getAttachment()->getName() : "");
        // Compares the drawing order by slot index, place by place; the slots themselves belong to
        // two different skeletons, so their pointers would never match.
        EXPECT_EQ(a->getDrawOrder()[i]->getData().index, b->getDrawOrder()[i]->getData().index);
    }
}

// At 0.5 s the eased move has covered 0.5³ = 0.125 of its way, 20 * 0.125 = 2.5 across, while the
// scale, linear over 2 s, is a quarter through: 1 + 0.25 = 1.25. At 1.5 s the rotation is still
// 90, which proves the stepped key; a linear one would give 135. The case at 3 s lies past the end
// and repeats the values of 2 s.
INSTANTIATE_TEST_SUITE_P(
    Times, WaveTest,
    ::testing::Values(WaveCase{0, 0, 0, 0, 1, 1, 0, 1, {1, 0, 0, 1}, "halves", "upper"},
                      WaveCase{0.5f, 45, 2.5f, 1.25f, 1.25f, 0.875f, 10, 0.75f, {0.75f, 0, 0.25f, 0.75f}, "halves", "upper"},
                      WaveCase{1, 90, 20, 10, 1.5f, 0.75f, 20, 0.5f, {0.5f, 0, 0.5f, 0.5f}, "halves", "lower"},
                      WaveCase{1.5f, 90, 20, 10, 1.75f, 0.625f, 20, 0.25f, {0.25f, 0, 0.75f, 0.25f}, "", "lower"},
                      WaveCase{2, 180, 20, 10, 2, 0.5f, 20, 0, {0, 0, 1, 0}, "", "lower"},
                      WaveCase{3, 180, 20, 10, 2, 0.5f, 20, 0, {0, 0, 1, 0}, "", "lower"}));

class ArmFileTest : public SkeletonJsonTest, public ::testing::WithParamInterface<const char*> {};

// Both files run through the same expectations, so whatever the older format writes differently
// has to end up in the same fields.
TEST_P(ArmFileTest, ReadsTheRig) {
    const auto data = readFile(GetParam());
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->getWidth(), 150);
    EXPECT_FLOAT_EQ(data->getHeight(), 100);
    EXPECT_FLOAT_EQ(data->getX(), -60);
    EXPECT_FLOAT_EQ(data->getY(), -40);
    EXPECT_EQ(data->getBones().size(), 6u);
    // Parents are stored as indices into the bone list.
    EXPECT_EQ(data->getBones()[2].parent, 1);
    EXPECT_EQ(data->findSlot("glow")->blend, spine::BlendMode::Additive);

    // The first element spells out std::pair because the braced ones after it cannot have their
    // type deduced. A duration of 0, as in "swap", is valid and must not make the animation
    // vanish.
    for (const auto& [name, duration] : {std::pair("wave", 2.f), {"idle", 1.f}, {"jump", 0.5f}, {"swap", 0.f}}) {
        ASSERT_TRUE(data->findAnimation(name)) << name;
        EXPECT_FLOAT_EQ(data->findAnimation(name)->getDuration(), duration) << name;
    }
    // Names are matched with their case.
    EXPECT_FALSE(data->findAnimation("Wave"));

    const auto& events = data->findAnimation("wave")->getEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::tie(events[0].name, events[0].intValue, events[0].stringValue), std::make_tuple("step", 1, "tick"));
    EXPECT_FLOAT_EQ(events[1].time, 1.5f);
    EXPECT_EQ(events[1].intValue, 5);

    ASSERT_EQ(data->getIkConstraints().size(), 1u);
    // This is how bendPositive false is stored: a sign, not a flag.
    EXPECT_EQ(data->getIkConstraints()[0].setup.bendDirection, -1);
    EXPECT_FLOAT_EQ(data->getIkConstraints()[0].setup.mix, 1);
    ASSERT_EQ(data->getTransformConstraints().size(), 1u);
    const auto& copy = data->getTransformConstraints()[0];
    EXPECT_EQ(copy.order, 1);
    EXPECT_FLOAT_EQ(copy.offsetRotation, 10);
    const auto& mix = copy.mix;
    // Rotation alone is copied, with a separate mix for each axis. The 3.8 file has to arrive at
    // the same six values.
    EXPECT_EQ(std::make_tuple(mix.rotate, mix.x, mix.y, mix.scaleX, mix.scaleY, mix.shearY),
              std::make_tuple(1.f, 0.f, 0.f, 0.f, 0.f, 0.f));
}

TEST_P(ArmFileTest, ScaleMultipliesLengthsAndPositions) {
    // A reader of its own, with scale 2, in place of the fixture's unscaled one. Lengths of the
    // rig double: the width from 150 to 300, for instance.
    const auto data = spine::SkeletonJson(atlas(), 2).readFile(GetParam());
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->getWidth(), 300);
    EXPECT_FLOAT_EQ(data->findBone("lower")->setup.x, 100);
    EXPECT_FLOAT_EQ(data->findBone("lower")->length, 80);
    // Scale factors have no unit and stay as they are; multiplying them too would enlarge the bone
    // a second time.
    EXPECT_FLOAT_EQ(data->findBone("spinner")->setup.scaleX, 1);
    const auto skeleton = posed(data, "wave", 1);
    // Both the setup position and the keyed move are scaled: -40 and 20 become -80 and 40, and the
    // height of 10 becomes 20.
    EXPECT_TRUE(skeleton->findBone("spinner")->getWorldPosition().fuzzyEquals({-80 + 40, 20}, 1e-3f));
    const auto* halves = dynamic_cast<const spine::RegionAttachment*>(
        data->getDefaultSkin()->getAttachment(data->findSlot("spin")->index, "halves"));
    ASSERT_TRUE(halves);
    // Corner 0 is the bottom left and corner 2 the top right, both measured from the middle, so
    // the picture is 40 x 20 after scaling.
    EXPECT_TRUE(halves->getCorners()[0].fuzzyEquals({-20, -10}, 1e-4f));
    EXPECT_TRUE(halves->getCorners()[2].fuzzyEquals({20, 10}, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Versions, ArmFileTest, ::testing::Values("arm-4.json", "arm-38.json"));

// Rotation keys before 4.0 turn the short way round between keys; 4.x values are
// turned through as written.
TEST_F(SkeletonJsonTest, RotationKeysBefore4TakeTheShortWay) {
    // Each key holds its number under both names, angle and value, so one text serves both
    // versions and nothing but the version string differs. From 170 to -170 the short way is 20°,
    // with 180 in the middle; as written it is -340°, with 0 in the middle.
    const char* rig = R"({"skeleton": {"spine": "%s"}, "bones": [{"name": "root"}],
        "animations": {"turn": {"bones": {"root": {"rotate": [{"angle": 170, "value": 170}, {"time": 1, "angle": -170, "value": -170}]}}}}})";
    for (const auto& [version, halfway] : {std::pair("3.8.99", 180.f), {"4.1.00", 0.f}}) {
        char json[512];
        std::snprintf(json, sizeof json, rig, version);
        const auto data = readText(json);
        ASSERT_TRUE(data);
        // The posed skeleton is a temporary that is gone after this statement, so the number is
        // copied out and no reference to the bone is kept.
        const float rotation = posed(data, "turn", 0.5f)->findBone("root")->getWorldRotationX();
        EXPECT_NEAR(spine::angle::wrap(rotation - halfway), 0, 1e-3) << version;
    }
}

// One rig written in both forms of the skins section: an object keyed by skin name, and an array
// of skins with names.
struct SkinCase {
    const char* name;
    const char* json;
};

class SkinTest : public SkeletonJsonTest, public ::testing::WithParamInterface<SkinCase> {};

// The default skin and one more, with an attachment whose name and path differ from its key.
TEST_P(SkinTest, FindsAttachmentsInTheChosenSkinThenTheDefault) {
    const auto data = readText(GetParam().json);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const spine::Slot& slot = skeleton.getSlots()[0];
    // Tells the picture by its half size: a 10 x 20 region centred on its bone has its top right
    // at (5, 10). The (-1, -1) for anything else cannot be mistaken for such a corner.
    const auto topRight = [](const spine::Slot& of) {
        const auto* region = dynamic_cast<const spine::RegionAttachment*>(of.getAttachment());
        return region ? region->getCorners()[2] : engine::Vec2(-1, -1);
    };
    ASSERT_TRUE(slot.getAttachment());
    // The entry's own name wins over its key "pic" when the attachment is asked for its name.
    EXPECT_EQ(slot.getAttachment()->getName(), "red");
    EXPECT_EQ(topRight(slot), engine::Vec2(5, 10));
    // Without a size a region takes its picture's.
    EXPECT_EQ(topRight(skeleton.getSlots()[1]), engine::Vec2(8, 8));

    ASSERT_TRUE(skeleton.setSkin("blue"));
    // The slot has to be looked up again by its key "pic". A search for "red", the name of the
    // attachment shown before, would find nothing in this skin. Here the entry has no name, so the
    // key serves as one.
    EXPECT_EQ(slot.getAttachment()->getName(), "pic");
    EXPECT_EQ(topRight(slot), engine::Vec2(10, 5));
    EXPECT_EQ(skeleton.getSlots()[1].getAttachment(), skeleton.getAttachment(1, "only"))
        << "the default skin still serves what the chosen one lacks";

    EXPECT_FALSE(skeleton.setSkin("nope"));
    EXPECT_EQ(logged("has no skin nope"), 1);
    // The failed call above must leave the chosen skin as it was.
    EXPECT_EQ(skeleton.getSkins(), std::vector<const spine::Skin*>{data->findSkin("blue")});
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SkinTest,
    ::testing::Values(
        SkinCase{"3.7 object", R"({"skeleton": {"spine": "3.7.94"}, "bones": [{"name": "root"}],
            "slots": [{"name": "s", "bone": "root", "attachment": "pic"}, {"name": "t", "bone": "root", "attachment": "only"}],
            "skins": {"default": {"s": {"pic": {"name": "red", "width": 10, "height": 20}}, "t": {"only": {"path": "white"}}},
                      "blue": {"s": {"pic": {"path": "green", "width": 20, "height": 10}}}}})"},
        SkinCase{"4.x array", R"({"skeleton": {"spine": "4.1.00"}, "bones": [{"name": "root"}],
            "slots": [{"name": "s", "bone": "root", "attachment": "pic"}, {"name": "t", "bone": "root", "attachment": "only"}],
            "skins": [{"name": "default", "attachments": {"s": {"pic": {"name": "red", "width": 10, "height": 20}},
                                                          "t": {"only": {"path": "white"}}}},
                      {"name": "blue", "attachments": {"s": {"pic": {"path": "green", "width": 20, "height": 10}}}}]})"}));

// An outfit of parts: each skin brings some slots' attachments and its own bones and
// constraints; where two give the same slot's attachment the later one is worn.
TEST_F(SkeletonJsonTest, SkinsWornTogetherCombineAsListed) {
    const auto data = readText(R"({"skeleton": {"spine": "4.2.00"},
        "bones": [{"name": "root"}, {"name": "brim", "parent": "root", "skin": true},
                  {"name": "sleeve", "parent": "root", "skin": true}],
        "slots": [{"name": "hat", "bone": "root", "attachment": "hat"}, {"name": "coat", "bone": "root", "attachment": "coat"}],
        "skins": [{"name": "default", "attachments": {"coat": {"coat": {"path": "white"}}}},
                  {"name": "hat/straw", "bones": ["brim"], "attachments": {"hat": {"hat": {"path": "red"}}}},
                  {"name": "coat/red", "bones": ["sleeve"], "attachments": {"coat": {"coat": {"path": "red"}}}},
                  {"name": "coat/green", "attachments": {"coat": {"coat": {"path": "green"}}}}]})");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    // Which picture a slot shows, by its size: red 10 x 20, green 20 x 10, white 16 x 16.
    const auto pathOf = [&](int slot) {
        // The regions keep no picture name that is asked for here, so size has to do. Any region
        // that is neither red's nor green's size counts as white, which holds for the three
        // pictures used in this test.
        const spine::Attachment* shown = skeleton.getSlots()[static_cast<std::size_t>(slot)].getAttachment();
        const auto* region = dynamic_cast<const spine::RegionAttachment*>(shown);
        if (!region) return std::string("none");
        const engine::Vec2 corner = region->getCorners()[2];
        return corner == engine::Vec2(5, 10) ? std::string("red") : corner == engine::Vec2(10, 5) ? "green" : "white";
    };
    const auto active = [&](const char* bone) { return skeleton.findBone(bone)->isActive(); };
    // The slot asks for "hat", which the default skin lacks, so it stays empty until a skin brings
    // one.
    EXPECT_EQ(pathOf(0), "none");
    EXPECT_EQ(pathOf(1), "white");
    // Bones marked "skin": true rest until a worn skin lists them.
    EXPECT_FALSE(active("brim") || active("sleeve"));

    ASSERT_TRUE(skeleton.setSkins({"hat/straw", "coat/red"}));
    EXPECT_EQ(pathOf(0), "red");
    EXPECT_EQ(pathOf(1), "red");
    EXPECT_TRUE(active("brim") && active("sleeve"));

    // The new list replaces the old one: the hat and its brim go. The sleeve stays active because
    // coat/red is still worn, even though coat/green covers its attachment.
    ASSERT_TRUE(skeleton.setSkins({"coat/red", "coat/green"}));
    EXPECT_EQ(pathOf(1), "green") << "the later skin wins the slot";
    EXPECT_EQ(pathOf(0), "none");
    EXPECT_FALSE(active("brim"));
    EXPECT_TRUE(active("sleeve"));

    // The first name in the list is valid, so this also proves that all names are checked before
    // anything is put on: slot 0 must not get the straw hat.
    EXPECT_FALSE(skeleton.setSkins({"hat/straw", "coat/blue"}));
    EXPECT_EQ(logged("has no skin coat/blue"), 1);
    EXPECT_EQ(pathOf(1), "green") << "a list with an unknown skin changes nothing";

    // An empty list is allowed and leaves just the default skin.
    ASSERT_TRUE(skeleton.setSkins({}));
    EXPECT_EQ(pathOf(1), "white");
    EXPECT_FALSE(active("sleeve"));
}

TEST_F(SkeletonJsonTest, LinkedMeshSharesItsParentsGeometry) {
    // The linked mesh has the same key "m" as its parent and names no skin for it, so the parent
    // must be sought in the default skin; a search in "alt" would find the linked mesh itself.
    const auto data = readText(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "path": "white", "uvs": [0, 1, 1, 1, 0, 0],
                       "triangles": [0, 1, 2], "vertices": [0, 0, 16, 0, 0, 16]}}}},
                  {"name": "alt", "attachments": {"s": {"m": {"type": "linkedmesh", "parent": "m", "path": "red"}}}}]})");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const auto* parent = dynamic_cast<const spine::MeshAttachment*>(skeleton.getSlots()[0].getAttachment());
    ASSERT_TRUE(skeleton.setSkin("alt"));
    const auto* linked = dynamic_cast<const spine::MeshAttachment*>(skeleton.getSlots()[0].getAttachment());
    ASSERT_TRUE(parent && linked);
    // Ensures that the skin change really swapped the attachment; otherwise the comparisons below
    // would hold a mesh against itself.
    EXPECT_NE(parent, linked);
    EXPECT_EQ(linked->getTriangles(), parent->getTriangles());
    EXPECT_EQ(linked->getGeometry().positions, parent->getGeometry().positions);
    // Its own picture: red is the page's 10 x 20 at the top-left.
    EXPECT_TRUE(linked->getTextureCoords()[1].fuzzyEquals({10 / 64.f, 20 / 64.f}, 1e-6f));
}

TEST_F(SkeletonJsonTest, ReadsExtrasAndLogsWhatItCannotUse) {
    const auto data = readFile("extras-4.json");
    ASSERT_TRUE(data);
    // One line, for a deform timeline on a region.
    ASSERT_EQ(logLines().size(), 1u) << logLines().back();
    EXPECT_EQ(logged("slot body has no mesh red to deform"), 1);
    ASSERT_EQ(data->getPhysicsConstraints().size(), 1u);
    EXPECT_FLOAT_EQ(data->getPhysicsConstraints()[0].setup.inertia, 0.5f);
    EXPECT_EQ(data->findAnimation("sway")->getTimelineKinds(), (std::vector<std::string>{"physics", "rotate"}));
    Skeleton skeleton(data);
    EXPECT_TRUE(dynamic_cast<const spine::ClippingAttachment*>(skeleton.findSlot("clip")->getAttachment()));
    EXPECT_TRUE(skeleton.findSlot("sequenced")->getAttachment());
    EXPECT_FLOAT_EQ(data->findAnimation("sway")->getDuration(), 1);
}

TEST_F(SkeletonJsonTest, WhatIsNotSupportedIsReadPastWithOneWarning) {
    // Three unknown things in three sections: an attachment type, a bone timeline and a physics
    // timeline. They have to be gathered while reading and reported together at the end, in a line
    // that names the source.
    const auto data = readText(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
        "skins": [{"name": "default", "attachments": {"s": {"odd": {"type": "hologram"}}}}],
        "animations": {"a": {"bones": {"root": {"wobble": [{}]}}, "physics": {"": {"spin": [{}]}}}}})");
    ASSERT_TRUE(data);
    ASSERT_EQ(logLines().size(), 1u) << logLines().back();
    const std::string& line = logLines()[0];
    for (const char* feature : {"hologram attachments", "bone timelines \"wobble\"", "physics timelines \"spin\""}) {
        EXPECT_NE(line.find(feature), std::string::npos) << feature << " missing from: " << line;
    }
    EXPECT_NE(line.find("inline.json"), std::string::npos);
}

// Faults so basic that no skeleton can be built.
struct BadInput {
    const char* name;
    // A file name, or JSON text when it starts with a brace or a bracket.
    const char* source;
    // Part of the expected message, not the whole line.
    const char* logged;
};

class BadInputTest : public SkeletonJsonTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, IsLoggedAndGivesNoData) {
    const BadInput& c = GetParam();
    // Decides by the first character, so a JSON text with leading blanks would be taken for a file
    // name.
    const bool text = c.source[0] == '{' || c.source[0] == '[';
    EXPECT_FALSE(text ? readText(c.source) : readFile(c.source)) << c.name;
    // Exactly one matching line: neither silence nor the same complaint twice. The log is tested
    // for emptiness before its first line is read for the failure message.
    EXPECT_EQ(logged(c.logged), 1) << c.name << ": " << (logLines().empty() ? "nothing logged" : logLines()[0]);
}

// The cases stop at successive stages: no file, text that does not parse, valid JSON of the wrong
// shape, an object without bones, and then single bones or slots that cannot be placed.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    ::testing::Values(BadInput{"missing file", "nothing.json", "no skeleton nothing.json"},
                      BadInput{"cut-off file", "broken.json", "broken.json: not valid JSON"},
                      BadInput{"not an object", "[1, 2]", "inline.json is not a skeleton"},
                      BadInput{"no bones", "{}", "has no bones"},
                      BadInput{"parent listed later", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                               "bone a: parent b is not listed before it"},
                      BadInput{"bone without a name", R"({"bones": [{"x": 1}]})", "bone 0 has no name"},
                      BadInput{"slot on no bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
                               "no known bone (z)"}));

// Sections that follow a rig of two bones and a slot "s" that shows "a".
struct LenientInput {
    const char* name;
    // Members of the top-level object, without the comma before them or the brace after them; the
    // test adds both.
    const char* sections;
    const char* logged;
};

// Left open on purpose: the outer object gets its closing brace after the case's sections.
constexpr const char* kRig = R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
    "slots": [{"name": "s", "bone": "root", "attachment": "a"}])";

class LenientInputTest : public SkeletonJsonTest, public ::testing::WithParamInterface<LenientInput> {};

// Content faults inside a sound skeleton leave out only what they touch.
TEST_P(LenientInputTest, IsLoggedAndTheRestLoads) {
    const LenientInput& c = GetParam();
    const auto data = readText(std::string(kRig) + ", " + c.sections + "}");
    ASSERT_TRUE(data) << c.name;
    EXPECT_EQ(logged(c.logged), 1) << c.name << ": " << (logLines().empty() ? "nothing logged" : logLines()[0]);
    Skeleton skeleton(data);
    // Loading alone would not show a half-read timeline or constraint. Applying the animations and
    // working out the pose runs whatever was kept, which must cope with the parts left out.
    for (const spine::Animation& animation : data->getAnimations()) animation.apply(skeleton, 0.5f);
    skeleton.updateWorldTransform();
    // No case leaves the slot an attachment it can show.
    EXPECT_FALSE(skeleton.getSlots()[0].getAttachment()) << c.name;
}

// The mesh has vertices 0 to 2, so index 3 is one too many. In the weighted mesh a vertex is a
// bone count followed by bone, x, y and weight; its second group, 1, 7, 1, 0, 1, names bone 7
// where there are two. The draw order moves the single slot by 3 places. The last case mixes wrong
// types with a time of 1e300, beyond the range of float.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LenientInputTest,
    ::testing::Values(
        LenientInput{"picture missing from the atlas",
                     R"("skins": [{"name": "default", "attachments": {"s": {"a": {"path": "ghost"}}}}])",
                     "the atlas has no picture ghost"},
        LenientInput{"triangle beyond the vertices",
                     R"("skins": [{"name": "default", "attachments": {"s": {"a": {"type": "mesh", "path": "white",
                         "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 3], "vertices": [0, 0, 1, 0, 1, 1]}}}}])",
                     "a triangle names a vertex it lacks"},
        LenientInput{"weight on a bone that does not exist",
                     R"("skins": [{"name": "default", "attachments": {"s": {"a": {"type": "mesh", "path": "white",
                         "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [1, 0, 0, 0, 1, 1, 7, 1, 0, 1, 1, 1, 1, 1, 1]}}}}])",
                     "weights name a bone that does not exist"},
        LenientInput{"animated bone that does not exist",
                     R"("animations": {"a": {"bones": {"ghost": {"rotate": [{"value": 5}]}}}})",
                     "animation a: no bone ghost"},
        LenientInput{"animated slot that does not exist",
                     R"("animations": {"a": {"slots": {"ghost": {"rgba": [{"color": "ff0000ff"}]}}}})",
                     "animation a: no slot ghost"},
        LenientInput{"event key without a definition",
                     R"("animations": {"a": {"events": [{"time": 0.2, "name": "ghost"}]}})",
                     "animation a: no event ghost"},
        LenientInput{"constraint on a target that does not exist",
                     R"("ik": [{"name": "k", "bones": ["arm"], "target": "ghost"}])",
                     "constraint k: no target bone ghost"},
        LenientInput{"draw order moved off the end",
                     R"("animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 3}]}]}})",
                     "draw order key at 0 is broken"},
        LenientInput{"values of the wrong kind",
                     R"("ik": [{"name": "k", "bones": "arm", "target": "root"}],
                         "animations": {"a": {"bones": {"arm": {"rotate": [{"time": "soon", "value": null, "curve": [1]},
                         {"time": 1e300, "value": "x", "curve": "bouncy"}], "translate": 7}}}})",
                     "constraint k has no bones"}));

} // namespace
