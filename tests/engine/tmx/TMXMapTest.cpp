#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/tmx/TMXMap.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
// Failure messages show the value, not its bytes.
void PrintTo(const Value& value, std::ostream* out) {
    *out << static_cast<int>(value.getType()) << ":" << value.asString();
}
} // namespace engine

using namespace engine;

namespace {

// Maps as Tiled writes them: "pages/story.tmx" in the 1.10 style (object "class"),
// "stage.tmx" in the 1.2 style (object "type"). Both are 720 pixels high.
class TMXMapTest : public testing_support::EngineTest {
protected:
    std::string packageFixture() const override { return "tmx"; }

    const TMXObjectGroup& group(const TMXMap* map, const std::string& name) {
        const TMXObjectGroup* found = map->getObjectGroup(name);
        if (!found) ADD_FAILURE() << "no group " << name;
        static const TMXObjectGroup none("", {}, {});
        return found ? *found : none;
    }

    TMXMap* story() {
        FileUtils::getInstance()->addSearchPath("pages/");
        return TMXMap::create("story.tmx");
    }

    testing_support::LogCapture log;
    const std::vector<std::string>& logged = log.lines();
};

ValueMap objectNamed(const TMXObjectGroup& group, const std::string& name) {
    for (const ValueMap& object : group.getObjects()) {
        if (object.at("name").asString() == name) return object;
    }
    ADD_FAILURE() << "no object " << name;
    return {};
}

TEST_F(TMXMapTest, MapIsFoundThroughTheSearchPathsWithItsSizesAndEveryObjectLayer) {
    TMXMap* map = story();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(40, 12));
    EXPECT_EQ(map->getTileSize(), Size(32, 60));

    // Tile layers of every encoding (csv, zlib, gzip, zstd, chunks, an unknown one)
    // stand between these and are passed over; the nested one keeps its own name.
    std::vector<std::string> names;
    for (const TMXObjectGroup& g : map->getObjectGroups()) names.push_back(g.getGroupName());
    EXPECT_EQ(names, (std::vector<std::string>{"SpineObjects", "touchPoints", "Gem", "kinds"}));
    EXPECT_EQ(map->getObjectGroup("csv"), nullptr);
    EXPECT_EQ(map->getObjectGroup("missing"), nullptr);
}

TEST_F(TMXMapTest, GroupPropertiesKeepTheirTypesAndMultiLineTextIsTheElementBody) {
    const TMXObjectGroup& spine = group(story(), "SpineObjects");
    EXPECT_EQ(spine.getProperty("maxWidth"), Value(300));
    EXPECT_EQ(spine.getProperty("minWidth"), Value(-301));
    EXPECT_EQ(spine.getProperty("qustion"), Value("q_1"));
    EXPECT_TRUE(spine.getProperty("absent").isNull());
    const std::string animations = spine.getProperty("Animations").asString();
    EXPECT_EQ(animations.rfind("{\"animations\":[\n {\"name\":\"walk\"", 0), 0u) << animations;
    EXPECT_EQ(animations.back(), '}');
}

TEST_F(TMXMapTest, ObjectPositionsAreTurnedIntoTheLowerLeftCornerWithYUp) {
    TMXMap* map = story();
    ASSERT_NE(map, nullptr);
    const TMXObjectGroup& touch = group(map, "touchPoints");
    struct Case {
        const char* name;
        double x, y, width, height;
    };
    // Rectangles, ellipses and text by their top edge; points and tile objects (gid)
    // by their own y; the nested layer's offsets (10, −20) and (5, 4) add up.
    const Case cases[] = {
        {"", 100.5, 720 - 200.25 - 40, 80, 40},
        {"spot", 300, 720 - 100, 0, 0},
        {"stone", 400, 720 - 300, 32, 60},
        // Turned 30° clockwise about its top-left corner, which carries the corner
        // below it 50 · sin 30° to the left and 50 · cos 30° down.
        {"pond", 500 - 25, 720 - 600 - 50 * std::sqrt(3.0) / 2, 100, 50},
        {"label", 10, 720 - 20 - 30, 120, 30},
        {"fence", 600, 720 - 400, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ValueMap object = objectNamed(touch, c.name);
        if (object.empty()) continue;
        EXPECT_DOUBLE_EQ(object.at("x").asDouble(), c.x);
        EXPECT_NEAR(object.at("y").asDouble(), c.y, 1e-9);
        EXPECT_DOUBLE_EQ(object.at("width").asDouble(), c.width);
        EXPECT_DOUBLE_EQ(object.at("height").asDouble(), c.height);
    }
    const ValueMap gem = group(map, "Gem").getObjects().at(0);
    EXPECT_DOUBLE_EQ(gem.at("x").asDouble(), 100 + 10 + 5);
    EXPECT_DOUBLE_EQ(gem.at("y").asDouble(), 720 - (100 - 20 + 4) - 40);
    EXPECT_EQ(group(map, "Gem").getProperty("level"), Value("easy"));

    EXPECT_EQ(objectNamed(touch, "pond").at("rotation"), Value(30.0));
    EXPECT_EQ(objectNamed(touch, "spot").count("rotation"), 0u);
}

TEST_F(TMXMapTest, ObjectKeysComeFromAttributesInBothTiledStyles) {
    TMXMap* page = story();
    ASSERT_NE(page, nullptr);
    const ValueMap boy = group(page, "SpineObjects").getObjects().at(0);
    EXPECT_EQ(boy.at("id"), Value(1));
    EXPECT_EQ(boy.at("name"), Value("boy"));
    EXPECT_EQ(boy.at("type"), Value("character")) << "Tiled 1.9+ writes the type as class";
    EXPECT_EQ(boy.at("Layer"), Value(10));
    EXPECT_EQ(boy.at("zorder"), Value(3));
    EXPECT_EQ(boy.at("move").asString().rfind("{\"move\":{\"start\":0,", 0), 0u);

    const ValueMap unnamed = group(page, "touchPoints").getObjects().at(0);
    EXPECT_EQ(unnamed.at("name"), Value(""));
    EXPECT_EQ(unnamed.at("type"), Value(""));

    TMXMap* stage = TMXMap::create("stage.tmx");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(group(stage, "SpineObjects").getObjects().at(0).at("type"), Value("decoration"));
    const ValueMap launcher = group(stage, "story").getObjects().at(0);
    EXPECT_EQ(launcher.at("type"), Value("launcher"));
    EXPECT_EQ(launcher.at("subStory"), Value(1));
    EXPECT_EQ(launcher.at("storyCount"), Value(4));
}

TEST_F(TMXMapTest, CustomPropertiesKeepTheirTypesAndWinOverAttributesOfTheSameName) {
    TMXMap* map = story();
    ASSERT_NE(map, nullptr);
    const ValueMap props = group(map, "kinds").getObjects().at(0);
    struct Case {
        const char* key;
        Value expected;
    };
    const Case cases[] = {
        {"s", Value("plain")},
        {"empty", Value("")},
        {"i", Value(-7)},
        {"f", Value(2.5)},
        {"b", Value(true)},
        {"bf", Value(false)},
        {"c", Value("#ff336699")},
        {"file", Value("../sounds/back.mp3")},
        {"o", Value(4)},
        {"text", Value("line one\nline two")},
        {"intBody", Value(12)},
        // Attributes that a property of the same name replaces, with its type.
        {"x", Value(777.0)},
        {"width", Value(5)},
        // Attributes without such a property.
        {"y", Value(720.0 - 3 - 10)},
        {"height", Value(10.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto found = props.find(c.key);
        ASSERT_NE(found, props.end());
        EXPECT_EQ(found->second, c.expected) << found->second.asString();
    }

    // The stage's launchers are placed by their "x"/"y" properties and named by "name".
    const ValueMap launcher = group(TMXMap::create("stage.tmx"), "story").getObjects().at(0);
    EXPECT_EQ(launcher.at("x"), Value(100.0));
    EXPECT_EQ(launcher.at("y"), Value(250.5));
    EXPECT_EQ(launcher.at("name"), Value("story1"));

    // A class-typed property's members are keys "property.member", typed.
    EXPECT_EQ(props.count("point"), 0u);
    EXPECT_EQ(props.at("point.px"), Value(1));
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(TMXMapTest, MissingOrUnreadableMapsAreLoggedAndAbsent) {
    for (const char* file : {"absent.tmx", "json.tmx", "empty.tmx", "tileset.tmx"}) {
        SCOPED_TRACE(file);
        log.clear();
        EXPECT_EQ(TMXMap::create(file), nullptr);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(file), std::string::npos) << logged[0];
    }
}

} // namespace
