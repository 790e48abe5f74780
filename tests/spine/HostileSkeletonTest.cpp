/*
 * Feeds malformed or oversized skeleton and atlas text to the readers and checks that the outcome
 * is a refusal or something that still runs. Small builders assemble the JSON, and a table pairs
 * each text with its expected outcome and log message. One parameterised test reads the text,
 * checks the log and, if data came back, plays it for a while. Two further tests cover the range
 * of track numbers and the clamping of atlas numbers, using the same fixture and its log.
 */
#include "SpineTest.h"

#include "spine/AnimationState.h"
#include "spine/Attachment.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using spine::Skeleton;

namespace {

// Skeleton files as a hostile or careless author could write them. Each is survived:
// the file is refused, or the broken item is left out and the rest plays and draws;
// either way a line says what was wrong.
struct HostileCase {
    const char* name;
    // A function and not a finished string, so the large texts are built when their case runs and
    // not while the table is set up.
    std::function<std::string()> json;
    // The data is refused as a whole.
    bool refused;
    // Must be found exactly once, so a case fails when nothing is reported and also when the same
    // message is repeated.
    const char* logged;
};

// Makes a chain b0, b1, ... with each bone the child of the one before. Constraint k(i) moves b(i
// + 1) towards b0, so ik must stay below bones for every name to exist: with 300 and 250 the last
// one, k249, names b250.
std::string bonesAndIk(std::size_t bones, std::size_t ik) {
    std::string json = R"({"bones": [{"name": "b0"})";
    for (std::size_t i = 1; i < bones; ++i) {
        json += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 1})";
    }
    json += R"(], "ik": [)";
    for (std::size_t i = 0; i < ik; ++i) {
        json += std::string(i ? ", " : "") + R"({"name": "k)" + std::to_string(i) + R"(", "bones": ["b)" +
                std::to_string(i + 1) + R"("], "target": "b0"})";
    }
    return json + "]}";
}

// Three slots on one bone, the middle one showing a picture, and one animation.
std::string withAnimation(const std::string& animation) {
    // The argument is pasted in as the value of "play", so it must be a whole JSON object; the
    // parameterised test looks the animation up by that name.
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root"},
        {"name": "b", "bone": "root", "attachment": "red"}, {"name": "c", "bone": "root"}],
        "skins": [{"name": "default", "attachments": {"b": {"red": {"width": 10, "height": 20}}}}],
        "animations": {"play": )" +
           animation + "}}";
}

// Takes the inside of an object, without braces or a leading comma, because it is joined on after
// the "path" entry. There is no animation here, so these cases run with an empty state.
std::string mesh(const std::string& fields) {
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "path": "white", )" +
           fields + "}}}}]}";
}

class HostileSkeletonTest : public spine_test::SpineTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSkeletonTest, IsSurvivedAndLogged) {
    const HostileCase& c = GetParam();
    const auto data = readText(c.json());
    EXPECT_EQ(!data, c.refused) << c.name;
    // Checked before the early return, so refused files must explain themselves too.
    EXPECT_EQ(logged(c.logged), 1) << c.name << ": " << (logLines().empty() ? "nothing logged" : logLines()[0]);
    if (!data) return;
    // What is left poses, plays and measures.
    Skeleton skeleton(data);
    spine::AnimationState state(data);
    if (data->findAnimation("play")) state.setAnimation(0, "play", true);
    // 90 frames of 1/60 s make 1.5 s, which passes the latest key time in the table, 0.5 s, and
    // takes the looping animation round again.
    for (int frame = 0; frame < 90; ++frame) {
        state.update(1.f / 60);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        for (const spine::Slot* slot : skeleton.getDrawOrder()) ASSERT_NE(slot, nullptr) << c.name;
        // The result is not compared with anything; the call is here to run the measuring code on
        // whatever was kept.
        skeleton.getBounds();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSkeletonTest,
    ::testing::Values(
        HostileCase{"nested a hundred thousand deep", [] { return std::string(100000, '['); }, true,
                    "nested deeper than"},
        HostileCase{"20,000 bones with 200 IK constraints", [] { return bonesAndIk(20000, 200); }, true,
                    "20000 bones, more than the 1000"},
        HostileCase{"more constraints than allowed", [] { return bonesAndIk(300, 250); }, true,
                    "250 constraints, more than the 200"},
        HostileCase{"more slots than allowed",
                    [] {
                        std::string slots;
                        for (int i = 0; i < 1001; ++i) {
                            slots += std::string(i ? ", " : "") + R"({"name": "s)" + std::to_string(i) +
                                     R"(", "bone": "root"})";
                        }
                        return R"({"bones": [{"name": "root"}], "slots": [)" + slots + "]}";
                    },
                    true, "1001 slots"},
        HostileCase{"a draw order key that moves one slot twice",
                    [] {
                        // With three slots, "a" at index 0 could move by 2 or by 1, so each offset
                        // is valid alone and only the repetition breaks the key.
                        return withAnimation(R"({"drawOrder": [{"time": 0.5, "offsets": [
                            {"slot": "a", "offset": 2}, {"slot": "a", "offset": 1}]}]})");
                    },
                    false, "draw order key at 0.5 is broken"},
        HostileCase{"a draw order offset out of every range",
                    [] {
                        // 1e300 fits a double but no integer type, and converting it to one is
                        // undefined in C++, so the key has to be rejected before any such
                        // conversion.
                        return withAnimation(
                            R"({"drawOrder": [{"time": 0.25, "offsets": [{"slot": "a", "offset": 1e300}]}]})");
                    },
                    false, "draw order key at 0.25 is broken"},
        HostileCase{"a draw order offset past the last slot",
                    [] {
                        // "c" is at index 2, so adding the largest 32-bit int to it would overflow
                        // an int. The key has no time, which is reported as 0.
                        return withAnimation(
                            R"({"drawOrder": [{"offsets": [{"slot": "c", "offset": 2147483647}]}]})");
                    },
                    false, "draw order key at 0 is broken"},
        HostileCase{"weights naming a bone far past the last",
                    [] {
                        // Fifteen numbers for three vertices make this a weighted mesh: each
                        // vertex gives a bone count, then bone index, x, y and weight. The first
                        // names bone 1e30, while only bone 0 exists.
                        return mesh(R"("uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                            "vertices": [1, 1e30, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1, 1])");
                    },
                    false, "weights name a bone that does not exist"},
        HostileCase{"a triangle naming a vertex far past the last",
                    [] { return mesh(R"("uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 4e9], "vertices": [0, 0, 1, 0, 0, 1])"); },
                    false, "a triangle names a vertex it lacks"},
        HostileCase{"a mesh of more vertices than 16-bit indices reach",
                    [] {
                        std::string uvs;
                        // 16-bit indices reach 65536 vertices. The same list serves as uvs and
                        // vertices, so the two agree in length and only the count is wrong.
                        for (int i = 0; i < 70000; ++i) uvs += std::string(i ? ", " : "") + "0, 0";
                        return mesh(R"("uvs": [)" + uvs + R"(], "triangles": [0, 1, 2], "vertices": [)" + uvs + "]");
                    },
                    false, "more vertices or triangles than a mesh may have"},
        HostileCase{"physics on a bone that does not exist, beside physics pushed to every extreme",
                    [] {
                        // "lost" yields the expected line and is dropped. "wild" sits on a real
                        // bone, so its extreme values go through the frames while root swings
                        // between -1e30 and 1e30.
                        return std::string(R"({"bones": [{"name": "root"}, {"name": "tail", "parent": "root", "length": 30}],
                            "physics": [{"name": "lost", "bone": "nowhere", "x": 1},
                                {"name": "wild", "bone": "tail", "x": 1e30, "y": -1, "rotate": 1, "scaleX": 1,
                                 "shearX": 1, "limit": 1e38, "fps": 1e38, "damping": 1e38, "inertia": 1e38,
                                 "windGlobal": true}],
                            "animations": {"play": {"bones": {"root": {"translate": [{"x": -1e30}, {"time": 0.2, "x": 1e30}]}},
                                "physics": {"": {"wind": [{"value": 1e38}], "reset": [{"time": 0.5}]},
                                            "wild": {"strength": [{"value": -1e38}], "mass": [{"value": 0}]}}}}})");
                    },
                    false, "physics lost: no bone nowhere; left out"}));

TEST_F(HostileSkeletonTest, AHugeTrackNumberIsRefusedAndTheStateGoesOn) {
    const auto data = readText(withAnimation("{}"));
    ASSERT_TRUE(data);
    spine::AnimationState state(data);
    EXPECT_EQ(state.setAnimation(2000000000, "play", false), nullptr);
    // Valid tracks run from 0 to MAX_TRACKS - 1, so this is the first number refused; the last
    // check of this test takes the highest one allowed.
    EXPECT_EQ(state.addAnimation(spine::limits::MAX_TRACKS, "play", false, 0), nullptr);
    EXPECT_EQ(logged("track 2000000000 does not exist"), 1);
    EXPECT_LE(state.getTrackCount(), spine::limits::MAX_TRACKS);
    EXPECT_TRUE(state.setAnimation(spine::limits::MAX_TRACKS - 1, "play", false));
}

TEST_F(HostileSkeletonTest, AtlasNumbersBeyondAnyPictureAreClamped) {
    // The first number exceeds even 64 bits. The width, 4294967297, is 2^32 + 1: cut down to 32
    // bits it would become a plausible 1, which the width check below would catch.
    const auto atlas = spine::Atlas::createFromText(
        "rig.png\nsize: 64, 64\nhuge\nbounds: 99999999999999999999, -99999999999, 4294967297, 2147483647\n"
        "offsets: 2147483647, 2147483647, -2147483648, 99999999999\n",
        "", "huge.atlas");
    ASSERT_TRUE(atlas);
    // Several numbers are out of range, yet one line covers the whole atlas.
    EXPECT_EQ(logged("huge.atlas: sizes or positions beyond 65536 pixels were clamped"), 1);
    const spine::AtlasRegion* region = atlas->findRegion("huge");
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->width, spine::limits::MAX_ATLAS_SIZE);
    EXPECT_EQ(region->y, -spine::limits::MAX_ATLAS_SIZE);
    // Texture coordinates of such a region are finite numbers.
    const engine::Vec2 corner = region->textureCoords(1, 1);
    EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
}

} // namespace
