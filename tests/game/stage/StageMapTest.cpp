/*
 * Checks how a stage map file and the walk text of a decoration become plain records.
 * readStageMap() takes a file name from the fixture package, while parseWalk() is tried on text
 * alone. Both return an optional, so each test establishes whether there is a value before it
 * reads one.
 */
#include "stage/StageMap.h"

#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

class StageMapTest : public testing_support::EngineTest {
protected:
    // Sends the file names used below to the "tmx" fixtures instead of the demo content.
    std::string packageFixture() const override { return "tmx"; }
};

TEST_F(StageMapTest, LaunchersAndDecorationsAreReadWithTheirProperties) {
    const std::optional<StageMap> map = readStageMap("stage.tmx");
    ASSERT_TRUE(map);
    ASSERT_EQ(map->launchers.size(), 1u);
    const LauncherDefinition& launcher = map->launchers[0];
    EXPECT_FLOAT_EQ(launcher.x, 100);
    EXPECT_FLOAT_EQ(launcher.y, 250.5f);
    EXPECT_EQ(launcher.layer, 10);
    EXPECT_EQ(launcher.story, 1);
    EXPECT_EQ(launcher.storyCount, 4);
    EXPECT_EQ(launcher.zOrder, 2);
    EXPECT_EQ(launcher.name, "story1");
    ASSERT_FALSE(map->decorations.empty());
    const DecorationDefinition& first = map->decorations[0];
    // The name alone would not show that the first entry was read correctly, so flags and layer
    // are compared as well.
    EXPECT_EQ(first.name, "madar2");
    EXPECT_TRUE(first.autoAnimated);
    EXPECT_EQ(first.layer, 7);
    EXPECT_FALSE(first.walk);
    EXPECT_FLOAT_EQ(map->skyHiddenBelow, 300);
}

TEST_F(StageMapTest, MissingMapIsNoMap) {
    testing_support::LogCapture log;
    EXPECT_FALSE(readStageMap("nothing.tmx"));
}

TEST_F(StageMapTest, WalkIsReadFromItsMoveText) {
    struct Case {
        const char* name;
        const char* text;
        bool read;
        float step;
        float speed;
        int direction;
        bool stopAtEnd;
    };
    const Case cases[] = {
        {"a turning walker", R"({"move": {"start": 1, "end": 2, "step": 100, "speed": 2, "direction": 1, "scale": false,
                                           "T1": "a", "T2": "b"}})", true, 100, 2, 1, false},
        {"one that stops, direction truncated", R"({"move": {"step": 50, "speed": 1.5, "direction": -1.7, "scale": true}})",
         true, 50, 1.5f, -1, true},
        {"no move member", R"({"walk": {}})", false, 0, 0, 0, false},
        {"not JSON", "step 100", false, 0, 0, 0, false},
    };
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DecorationWalk> walk = parseWalk(c.text);
        // Text without a "move" member and text that is not JSON both give no walk. Where there is
        // one, the direction is cut towards zero, so -1.7 becomes -1.
        ASSERT_EQ(walk.has_value(), c.read);
        if (!walk) continue;
        EXPECT_FLOAT_EQ(walk->step, c.step);
        EXPECT_FLOAT_EQ(walk->speed, c.speed);
        EXPECT_EQ(walk->direction, c.direction);
        EXPECT_EQ(walk->stopAtEnd, c.stopAtEnd);
    }
}

} // namespace
