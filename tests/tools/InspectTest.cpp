// tamberly-inspect run as authors run it, on small exports written by the tests and on
// the map fixtures.
#include "support/RunTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;

using Outcome = testing_support::ToolOutput;

Outcome inspect(const std::vector<std::string>& arguments) {
    return testing_support::runToolApart("tamberly-inspect", arguments);
}

rapidjson::Document parsed(const Outcome& run) {
    rapidjson::Document document;
    document.Parse(run.out.c_str());
    EXPECT_FALSE(document.HasParseError()) << run.out;
    return document;
}

// An atlas whose picture page is not there: the tool reads regions alone.
constexpr const char* kAtlas = "absent.png\nsize: 64, 64\nred\nbounds: 0, 0, 10, 20\n";

// A region of 10 x 20 on a bone turned 90°: the box runs x -10..10, y -5..5. "arm" turns
// "lower" from 0 to 90° over a second, linearly, below "upper" turned 90°.
constexpr const char* kSkeleton = R"({"skeleton": {"spine": "4.1.24"},
    "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "rotation": 90, "length": 10},
              {"name": "lower", "parent": "upper", "x": 10, "inherit": "noScale"}],
    "slots": [{"name": "s", "bone": "upper", "attachment": "red"}],
    "ik": [{"name": "reach", "bones": ["lower"], "target": "root", "mix": 0}],
    "skins": [{"name": "default", "attachments": {"s": {"red": {"width": 10, "height": 20}}}}],
    "animations": {"arm": {"bones": {"lower": {"rotate": [{"value": 0}, {"time": 1, "value": 90}]}},
                           "drawOrder": [{"time": 0.5}]}}})";

// "front" shows the mesh "m" (0,0 16,0 0,16 on "root") only in the skin "big", tinted
// with a dark colour; "glow" at 0.5 s has moved vertex 1 by (2, 0) of its (4, 0),
// put "back" in front, and keyed the front's colours.
constexpr const char* kDressed = R"({"skeleton": {"spine": "4.2.00"},
    "bones": [{"name": "root"}, {"name": "side", "parent": "root", "x": 30, "rotation": 90}],
    "slots": [{"name": "back", "bone": "side", "attachment": "red"},
              {"name": "front", "bone": "root", "attachment": "m", "dark": "102030"}],
    "skins": [{"name": "default", "attachments": {"back": {"red": {"width": 10, "height": 20}}}},
              {"name": "big", "attachments": {"front": {"m": {"type": "mesh", "path": "red", "uvs": [0, 1, 1, 1, 0, 0],
                   "triangles": [0, 1, 2], "vertices": [0, 0, 16, 0, 0, 16], "hull": 3}}}}],
    "animations": {"glow": {
        "slots": {"front": {"rgba2": [{"light": "ff000080", "dark": "0000ff"}, {"time": 1, "light": "00ff00ff", "dark": "ff0000"}]}},
        "attachments": {"big": {"front": {"m": {"deform": [{}, {"time": 1, "offset": 2, "vertices": [4, 0]}]}}}},
        "drawOrder": [{"offsets": [{"slot": "back", "offset": 1}]}]}}})";

class InspectTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("rig.json", kSkeleton);
        folder_.write("dressed.json", kDressed);
        folder_.write("rig.atlas", kAtlas);
        folder_.write("broken.json", R"({"bones": [{"name": "root"}, )");
        folder_.write("broken.tmx", "<map><objectgroup>");
    }
    std::string file(const std::string& name) const { return folder_.str() + name; }

    TempDir folder_;
};

TEST_F(InspectTest, SkeletonReportShowsWhatTheGameMakesOfIt) {
    const Outcome run = inspect({"skeleton", file("rig.json"), file("rig.atlas")});
    ASSERT_EQ(run.status, 0) << run.err;
    const rapidjson::Document report = parsed(run);
    ASSERT_TRUE(report.IsObject());
    EXPECT_STREQ(report["version"].GetString(), "4.1.24");
    ASSERT_EQ(report["bones"].Size(), 3u);
    EXPECT_STREQ(report["bones"][2]["name"].GetString(), "lower");
    EXPECT_STREQ(report["bones"][2]["parent"].GetString(), "upper");
    EXPECT_STREQ(report["bones"][2]["inherit"].GetString(), "noScale");
    EXPECT_STREQ(report["slots"][0]["attachment"].GetString(), "red");
    EXPECT_STREQ(report["skins"][0]["attachments"]["s"]["red"].GetString(), "region");
    EXPECT_STREQ(report["constraints"][0]["type"].GetString(), "ik");
    const rapidjson::Value& arm = report["animations"][0];
    EXPECT_STREQ(arm["name"].GetString(), "arm");
    EXPECT_DOUBLE_EQ(arm["duration"].GetDouble(), 1);
    ASSERT_EQ(arm["timelines"].Size(), 2u);
    EXPECT_STREQ(arm["timelines"][0].GetString(), "drawOrder");
    EXPECT_STREQ(arm["timelines"][1].GetString(), "rotate");
    const rapidjson::Value& box = report["bounds"];
    EXPECT_NEAR(box["x"].GetDouble(), -10, 1e-4);
    EXPECT_NEAR(box["y"].GetDouble(), -5, 1e-4);
    EXPECT_NEAR(box["width"].GetDouble(), 20, 1e-4);
    EXPECT_NEAR(box["height"].GetDouble(), 10, 1e-4);
}

TEST_F(InspectTest, PoseGivesEveryBonesWorldTransformAtTheTime) {
    const Outcome run = inspect({"skeleton", file("rig.json"), file("rig.atlas"), "--pose", "arm", "0.5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const rapidjson::Document pose = parsed(run);
    ASSERT_EQ(pose["bones"].Size(), 3u);
    // Halfway: "lower" turned 45° on top of its parent's 90°, 10 along the parent's x
    // axis, which points up.
    const rapidjson::Value& lower = pose["bones"][2];
    EXPECT_STREQ(lower["name"].GetString(), "lower");
    const double c = std::cos(135 * M_PI / 180), s = std::sin(135 * M_PI / 180);
    const std::pair<const char*, double> expected[] = {{"worldX", 0}, {"worldY", 10}, {"a", c},
                                                       {"b", s},      {"c", -s},      {"d", c}};
    for (const auto& [key, value] : expected) EXPECT_NEAR(lower[key].GetDouble(), value, 1e-5) << key;
}

// Worked by hand from kDressed at 0.5 s.
TEST_F(InspectTest, PoseGivesEverySlotsStateAndWorldVerticesInTheSkinsWorn) {
    const Outcome run =
        inspect({"skeleton", file("dressed.json"), file("rig.atlas"), "--skin", "big", "--pose", "glow", "0.5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const rapidjson::Document pose = parsed(run);
    ASSERT_EQ(pose["slots"].Size(), 2u);
    const rapidjson::Value& back = pose["slots"][0];
    const rapidjson::Value& front = pose["slots"][1];
    EXPECT_STREQ(back["name"].GetString(), "back");
    EXPECT_EQ(back["drawOrder"].GetUint(), 1u) << "moved one place to the front";
    EXPECT_EQ(front["drawOrder"].GetUint(), 0u);
    EXPECT_TRUE(back["dark"].IsNull());
    EXPECT_STREQ(back["type"].GetString(), "region");
    // The 10 x 20 region on a bone at (30, 0) turned 90°: corners from (40, -5) round.
    const double corners[4][2] = {{40, -5}, {40, 5}, {20, 5}, {20, -5}};
    ASSERT_EQ(back["vertices"].Size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(back["vertices"][i][0].GetDouble(), corners[i][0], 1e-4) << i;
        EXPECT_NEAR(back["vertices"][i][1].GetDouble(), corners[i][1], 1e-4) << i;
    }
    EXPECT_STREQ(front["attachment"].GetString(), "m");
    EXPECT_STREQ(front["type"].GetString(), "mesh");
    const double colour[] = {0.5, 0.5, 0, (128 / 255.0 + 1) / 2};
    const double dark[] = {0.5, 0, 0.5};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(front["color"][i].GetDouble(), colour[i], 1e-4) << i;
    ASSERT_EQ(front["dark"].Size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(front["dark"][i].GetDouble(), dark[i], 1e-4) << i;
    const double vertices[3][2] = {{0, 0}, {18, 0}, {0, 16}};
    ASSERT_EQ(front["vertices"].Size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(front["vertices"][i][0].GetDouble(), vertices[i][0], 1e-4) << i;
        EXPECT_NEAR(front["vertices"][i][1].GetDouble(), vertices[i][1], 1e-4) << i;
    }

    // Without the skin the front slot shows nothing.
    const Outcome plain = inspect({"skeleton", file("dressed.json"), file("rig.atlas"), "--pose", "glow", "0.5"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_TRUE(parsed(plain)["slots"][1]["attachment"].IsNull());
}

// Demo story 1's lantern as the content build makes it, in the skins its page gives
// it, at the start of "default", worked out from the generator's page coordinates
// (assets/story1/page1.py) less the skeleton's origin, 559: the flame's mesh has its tip
// (vertices 0 and 1) moved 2 px to the right by the deform key at 0.
TEST_F(InspectTest, PosesTheDemoLanternWithItsSkinsTintAndDeformedFlame) {
    const std::string folder = std::string(TAMBERLY_PACKAGE_DIR) + "/story1/1/resources-large/";
    const Outcome run = inspect({"skeleton", folder + "lantern.json", folder + "lantern.atlas", "--skin",
                                 "frame/brass, glass/rose", "--pose", "default", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "the export reads without a warning";
    const rapidjson::Document pose = parsed(run);
    const rapidjson::Value& slots = pose["slots"];
    ASSERT_EQ(slots.Size(), 5u);
    const char* order[] = {"chain", "tassel", "glass", "flame", "frame"};
    for (rapidjson::SizeType i = 0; i < 5; ++i) {
        EXPECT_STREQ(slots[i]["name"].GetString(), order[i]);
        EXPECT_EQ(slots[i]["drawOrder"].GetUint(), i);
    }
    // The brass frame brings the tassel; the rose glass is tinted "ffe080ff" with black
    // tinted "a02800".
    EXPECT_STREQ(slots[1]["attachment"].GetString(), "tassel");
    const rapidjson::Value& glass = slots[2];
    EXPECT_STREQ(glass["attachment"].GetString(), "glass");
    const double light[] = {1, 0xe0 / 255.0, 0x80 / 255.0, 1};
    const double dark[] = {0xa0 / 255.0, 0x28 / 255.0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(glass["color"][i].GetDouble(), light[i], 1e-5) << i;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(glass["dark"][i].GetDouble(), dark[i], 1e-5) << i;
    EXPECT_TRUE(slots[3]["dark"].IsNull());
    // The flame's picture covers page x 1099..1113, y 387..415 (its box one pixel
    // round 1100..1112 x 388..414), in a grid of one column and two rows from the top.
    const rapidjson::Value& flame = slots[3];
    EXPECT_STREQ(flame["type"].GetString(), "mesh");
    const double vertices[6][2] = {{542, 415}, {556, 415}, {540, 401}, {554, 401}, {540, 387}, {554, 387}};
    ASSERT_EQ(flame["vertices"].Size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(flame["vertices"][i][0].GetDouble(), vertices[i][0], 1e-3) << i;
        EXPECT_NEAR(flame["vertices"][i][1].GetDouble(), vertices[i][1], 1e-3) << i;
    }

    // Later in "default" the rail has moved and physics swings the chain off straight
    // down (-90°), which no key of the animation turns.
    const Outcome swung = inspect({"skeleton", folder + "lantern.json", folder + "lantern.atlas", "--pose", "default", "1.2"});
    ASSERT_EQ(swung.status, 0) << swung.err;
    const rapidjson::Document later = parsed(swung);
    for (const rapidjson::Value& bone : later["bones"].GetArray()) {
        if (std::string(bone["name"].GetString()) != "chain") continue;
        const double degrees = std::atan2(bone["b"].GetDouble(), bone["a"].GetDouble()) * 180 / M_PI;
        EXPECT_GT(std::fabs(degrees + 90), 3) << "the chain hangs straight at " << degrees << "°";
    }

    // In the default skin alone nothing but the chain is shown.
    const Outcome plain = inspect({"skeleton", folder + "lantern.json", folder + "lantern.atlas", "--pose", "default", "0"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const rapidjson::Document bare = parsed(plain);
    EXPECT_TRUE(bare["slots"][1]["attachment"].IsNull());
    EXPECT_TRUE(bare["slots"][2]["attachment"].IsNull());
    EXPECT_STREQ(bare["slots"][3]["attachment"].GetString(), "flame");
}

TEST_F(InspectTest, MapReportShowsGroupsAndObjectsInTheGamesFrame) {
    const Outcome run = inspect({"map", std::string(TAMBERLY_TEST_FIXTURES) + "/tmx/tiled/village.tmx"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The template that is missing is said on standard error.
    EXPECT_NE(run.err.find("missing.tx"), std::string::npos) << run.err;
    const rapidjson::Document map = parsed(run);
    EXPECT_DOUBLE_EQ(map["pixelHeight"].GetDouble(), 320);
    EXPECT_EQ(map["properties"]["pages"].GetInt(), 3);
    const rapidjson::Value& doors = map["groups"][0];
    EXPECT_STREQ(doors["name"].GetString(), "doors");
    EXPECT_EQ(doors["properties"]["count"].GetInt(), 2);
    const rapidjson::Value& door = doors["objects"][0];
    EXPECT_STREQ(door["type"].GetString(), "portal");
    EXPECT_TRUE(door["locked"].GetBool());
    EXPECT_DOUBLE_EQ(door["y"].GetDouble(), 32);
    const rapidjson::Value& bush = doors["objects"][2];
    ASSERT_TRUE(bush["points"].IsArray());
    EXPECT_DOUBLE_EQ(bush["points"][2][1].GetDouble(), 30);
    EXPECT_FALSE(map["groups"][2]["visible"].GetBool());

    // Tilesets, tile and image layers, and each tile object's flips and picture.
    EXPECT_STREQ(map["tilesets"][0]["name"].GetString(), "village");
    ASSERT_EQ(map["layers"].Size(), 2u);
    EXPECT_STREQ(map["layers"][0]["kind"].GetString(), "tile");
    EXPECT_STREQ(map["layers"][1]["kind"].GetString(), "image");
    EXPECT_STREQ(map["layers"][1]["name"].GetString(), "backdrop");
    EXPECT_EQ(map["problems"].Size(), 0u);
    const rapidjson::Value& tiles = map["groups"][4];
    EXPECT_STREQ(tiles["name"].GetString(), "tiles");
    const rapidjson::Value& mirrored = tiles["objects"][1];
    EXPECT_STREQ(mirrored["name"].GetString(), "mirrored");
    EXPECT_EQ(mirrored["gid"].GetInt(), 4);
    EXPECT_TRUE(mirrored["flippedHorizontally"].GetBool());
    EXPECT_FALSE(mirrored["flippedVertically"].GetBool());
    EXPECT_DOUBLE_EQ(mirrored["tile"]["x"].GetDouble(), 32);
    EXPECT_DOUBLE_EQ(mirrored["tile"]["y"].GetDouble(), 32);
    EXPECT_NE(std::string(mirrored["tile"]["image"].GetString()).find("village.png"), std::string::npos);
}

struct Failure {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    // In standard error; "@" stands for the test's folder.
    std::vector<std::string> said;
};

class InspectFailureTest : public InspectTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(InspectFailureTest, SaysWhatAndWhereAndFails) {
    const Failure& c = GetParam();
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        arguments.push_back(argument.starts_with("@") ? file(argument.substr(1)) : argument);
    }
    const Outcome run = inspect(arguments);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.name;
    for (std::string text : c.said) {
        if (text.starts_with("@")) text = file(text.substr(1));
        EXPECT_NE(run.err.find(text), std::string::npos) << c.name << ": " << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InspectFailureTest,
    ::testing::Values(
        Failure{"missing skeleton", {"skeleton", "@none.json", "@rig.atlas"}, 1, {"@none.json", "no such file"}},
        Failure{"cut-off skeleton", {"skeleton", "@broken.json", "@rig.atlas"}, 1, {"@broken.json", "at offset 29"}},
        Failure{"map that is not whole", {"map", "@broken.tmx"}, 1, {"@broken.tmx", "is not XML", "at offset"}},
        Failure{"pose of no animation", {"skeleton", "@rig.json", "@rig.atlas", "--pose", "fly", "1"}, 1,
                {"@rig.json", "no animation \"fly\""}},
        Failure{"pose at no time", {"skeleton", "@rig.json", "@rig.atlas", "--pose", "arm", "soon"}, 2,
                {"--pose needs a time", "usage:"}},
        Failure{"skin the skeleton lacks", {"skeleton", "@dressed.json", "@rig.atlas", "--skin", "big, tall"}, 1,
                {"@dressed.json", "no skin \"tall\""}},
        Failure{"skin without a name", {"skeleton", "@dressed.json", "@rig.atlas", "--skin"}, 2, {"--skin needs"}},
        Failure{"pose cut short", {"skeleton", "@dressed.json", "@rig.atlas", "--pose", "glow"}, 2, {"--pose needs"}},
        Failure{"no command", {}, 2, {"usage:"}},
        Failure{"unknown command", {"picture", "@rig.json"}, 2, {"unknown command picture"}},
        Failure{"map without its file", {"map"}, 2, {"map needs one FILE.tmx"}}));

TEST_F(InspectTest, HelpDescribesBothCommands) {
    const Outcome run = inspect({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("tamberly-inspect skeleton FILE.json FILE.atlas [--pose ANIMATION TIME] [--skin NAME]"),
              std::string::npos);
    EXPECT_NE(run.out.find("their b is this c"), std::string::npos) << "the matrix layout is stated";
    EXPECT_NE(run.out.find("tamberly-inspect map FILE.tmx"), std::string::npos);
}

} // namespace
