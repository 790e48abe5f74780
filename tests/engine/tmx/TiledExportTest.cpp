#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/tmx/PointInPolygon.h"
#include "engine/tmx/TMXMap.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Maps as the Tiled editor saves them (tests/fixtures/tmx/tiled). Each expected value
// is worked out from what Tiled shows in its object properties (X, Y from the map's
// top-left, y down), turned into the game's frame: y up over the map's pixel height,
// rectangles, ellipses and texts by their lower-left corner.
class TiledExportTest : public testing_support::EngineTest {
protected:
    std::string packageFixture() const override { return "tmx"; }

    TMXMap* load(const std::string& file) {
        FileUtils::getInstance()->addSearchPath("tiled/");
        TMXMap* map = TMXMap::create(file);
        EXPECT_NE(map, nullptr) << file;
        return map;
    }

    static const TMXObjectGroup& group(const TMXMap* map, const std::string& name) {
        static const TMXObjectGroup none("", {}, {});
        const TMXObjectGroup* found = map ? map->getObjectGroup(name) : nullptr;
        if (!found) ADD_FAILURE() << "no group " << name;
        return found ? *found : none;
    }

    static std::size_t indexOf(const TMXObjectGroup& group, const std::string& name) {
        for (std::size_t i = 0; i < group.getObjects().size(); ++i) {
            if (group.getObjects()[i].at("name").asString() == name) return i;
        }
        ADD_FAILURE() << "no object " << name;
        return 0;
    }

    static Value valueOf(const TMXObjectGroup& group, const std::string& object, const std::string& key) {
        if (group.getObjects().empty()) return {};
        const ValueMap& map = group.getObjects()[indexOf(group, object)];
        const auto found = map.find(key);
        return found == map.end() ? Value() : found->second;
    }

    static void expectPoints(const std::vector<Vec2>& points, const std::vector<Vec2>& expected) {
        ASSERT_EQ(points.size(), expected.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_TRUE(points[i].fuzzyEquals(expected[i], 1e-4f)) << i << ": " << points[i].x << ", " << points[i].y;
        }
    }

    testing_support::LogCapture log;
};

struct ObjectCase {
    const char* group;
    const char* object;
    const char* key;
    Value expected;
};

TEST_F(TiledExportTest, VillageObjectsReadAsTheEditorShowsThem) {
    TMXMap* map = load("village.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getPixelSize(), Size(640, 320));
    const ObjectCase cases[] = {
        // Made from door.tx: its name, class, gid, size and properties. A tile object
        // stands on its bottom edge: Tiled's Y 288 is 32 above the map's bottom.
        {"doors", "door", "type", Value("portal")},
        {"doors", "door", "shape", Value("tile")},
        {"doors", "door", "gid", Value(3)},
        {"doors", "door", "width", Value(32.0)},
        {"doors", "door", "height", Value(64.0)},
        {"doors", "door", "x", Value(64.0)},
        {"doors", "door", "y", Value(32.0)},
        {"doors", "door", "locked", Value(true)},
        {"doors", "door", "tries", Value(3)},
        {"doors", "door", "sound", Value("sounds/creak.mp3")},
        // Its own name and one property of its own over the template's.
        {"doors", "back door", "type", Value("portal")},
        {"doors", "back door", "locked", Value(false)},
        {"doors", "back door", "tries", Value(3)},
        {"doors", "back door", "x", Value(320.0)},
        // A template's shape comes with it.
        {"doors", "bush", "type", Value("touch")},
        {"doors", "bush", "shape", Value("polygon")},
        {"doors", "bush", "y", Value(120.0)},
        // A template that cannot be read leaves the object its own values.
        {"doors", "lost", "shape", Value("rectangle")},
        {"doors", "lost", "y", Value(305.0)},
        {"shapes", "roof", "shape", Value("polygon")},
        {"shapes", "roof", "x", Value(100.0)},
        {"shapes", "roof", "y", Value(270.0)},
        {"shapes", "path", "shape", Value("polyline")},
        {"shapes", "path", "y", Value(20.0)},
        {"shapes", "pond", "shape", Value("ellipse")},
        {"shapes", "pond", "y", Value(130.0)},
        {"shapes", "spawn", "shape", Value("point")},
        {"shapes", "spawn", "y", Value(220.0)},
        {"shapes", "sign", "shape", Value("text")},
        {"shapes", "sign", "text", Value("Welcome to\nthe village")},
        {"shapes", "sign", "y", Value(276.0)},
        {"shapes", "sign", "visible", Value(true)},
        // Its text's look, as written, and Tiled's defaults where "note" leaves them out.
        {"shapes", "sign", "wrap", Value(true)},
        {"shapes", "sign", "fontFamily", Value("Sans")},
        {"shapes", "sign", "pixelSize", Value(20)},
        {"shapes", "sign", "color", Value("#ff336699")},
        {"shapes", "sign", "bold", Value(true)},
        {"shapes", "sign", "italic", Value(false)},
        {"shapes", "sign", "halign", Value("center")},
        {"shapes", "sign", "valign", Value("bottom")},
        {"shapes", "note", "wrap", Value(false)},
        {"shapes", "note", "fontFamily", Value("sans-serif")},
        {"shapes", "note", "pixelSize", Value(16)},
        {"shapes", "note", "color", Value("#000000")},
        {"shapes", "note", "halign", Value("left")},
        {"shapes", "note", "valign", Value("top")},
        // The top bits of a tile object's gid flip it; the rest name the tile.
        {"tiles", "plain", "gid", Value(4)},
        {"tiles", "plain", "flippedHorizontally", Value(false)},
        {"tiles", "plain", "flippedVertically", Value(false)},
        {"tiles", "mirrored", "gid", Value(4)},
        {"tiles", "mirrored", "flippedHorizontally", Value(true)},
        {"tiles", "mirrored", "flippedVertically", Value(false)},
        {"tiles", "upside down", "gid", Value(4)},
        {"tiles", "upside down", "flippedVertically", Value(true)},
        {"tiles", "upside down", "flippedHorizontally", Value(false)},
        {"tiles", "turned", "flippedDiagonally", Value(true)},
        {"tiles", "turned", "gid", Value(4)},
        {"doors", "door", "flippedHorizontally", Value(false)},
        {"shapes", "ghost", "visible", Value(false)},
        // Turned a quarter clockwise about its top-left corner (100, 200): it now lies
        // from x 80 to 100 and from Tiled's Y 200 to 260, lower-left (80, 320 - 200).
        {"shapes", "plank", "rotation", Value(90.0)},
        {"shapes", "plank", "x", Value(80.0)},
        {"shapes", "plank", "y", Value(120.0)},
        // In a hidden group whose offset (8, -8) moves it.
        {"stars", "star", "x", Value(18.0)},
        {"stars", "star", "y", Value(288.0)},
    };
    for (const ObjectCase& c : cases) {
        const Value value = valueOf(group(map, c.group), c.object, c.key);
        if (value.getType() == Value::Type::Float && c.expected.getType() == Value::Type::Float) {
            EXPECT_NEAR(value.asDouble(), c.expected.asDouble(), 1e-4) << c.object << " " << c.key;
        } else {
            EXPECT_EQ(value, c.expected) << c.object << " " << c.key << ": " << value.asString();
        }
    }
    EXPECT_EQ(log.count("template missing.tx cannot be read"), 1);
    EXPECT_EQ(log.lines().size(), 1u);

    const TMXObjectGroup& shapes = group(map, "shapes");
    expectPoints(shapes.getPoints(indexOf(shapes, "roof")), {{0, 0}, {60, 40}, {120, 0}});
    expectPoints(shapes.getPoints(indexOf(shapes, "path")), {{0, 0}, {50.5f, 10}, {100, 10.25f}});
    EXPECT_TRUE(shapes.getPoints(indexOf(shapes, "pond")).empty());
    const TMXObjectGroup& doors = group(map, "doors");
    expectPoints(doors.getPoints(indexOf(doors, "bush")), {{0, 0}, {40, 0}, {20, 30}});
}

TEST_F(TiledExportTest, TileAndImageLayersAndTilesetsAreListed) {
    TMXMap* map = load("village.tmx");
    ASSERT_NE(map, nullptr);
    const std::string folder = FileUtils::getInstance()->fullPathForFilename("village.tsx");
    const std::string picture = folder.substr(0, folder.rfind('/') + 1) + "village.png";
    ASSERT_EQ(map->getLayers().size(), 2u);
    const TMXLayerInfo& ground = map->getLayers()[0];
    EXPECT_EQ(ground.kind, "tile");
    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(ground.size, Size(20, 10));
    const TMXLayerInfo& backdrop = map->getLayers()[1];
    EXPECT_EQ(backdrop.kind, "image");
    EXPECT_EQ(backdrop.image, picture);
    EXPECT_FLOAT_EQ(backdrop.opacity, 0.5f);
    EXPECT_EQ(backdrop.offset, Vec2(4, -6)) << "y up";

    ASSERT_EQ(map->getTilesets().size(), 1u);
    EXPECT_EQ(map->getTilesets()[0].name, "village");
    EXPECT_EQ(map->getTilesets()[0].image, picture) << "found beside the tileset's own file";
    // Tile 3 of two columns of 32 x 32: the second row's second tile.
    const std::optional<TMXTile> tile = map->getTile(4);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->image, picture);
    EXPECT_EQ(tile->rect, Rect(32, 32, 32, 32));
    EXPECT_FALSE(map->getTile(5)) << "beyond the tileset's tiles";
    EXPECT_FALSE(map->getTile(0));
    EXPECT_TRUE(map->getProblems().empty());
}

// What a map names but cannot be found is logged once each and listed; the map still opens.
TEST_F(TiledExportTest, AMissingTilesetOrPictureIsReported) {
    writable().write("lost.tmx", R"(<map width="2" height="2" tilewidth="8" tileheight="8">
        <tileset firstgid="1" source="nowhere.tsx"/>
        <tileset firstgid="5" name="rocks" tilewidth="8" tileheight="8" tilecount="4" columns="2">
         <image source="rocks.png" width="16" height="16"/></tileset>
        <tileset firstgid="9" name="props" tilewidth="8" tileheight="8" tilecount="1" columns="0">
         <tile id="0"><image source="props/lamp.png" width="8" height="8"/></tile></tileset>
        <imagelayer name="sky"><image source="sky.png"/></imagelayer>
        <objectgroup name="g"><object gid="5" x="0" y="8" width="8" height="8"/></objectgroup></map>)");
    TMXMap* map = TMXMap::create(writable().str() + "lost.tmx");
    ASSERT_NE(map, nullptr);
    const std::vector<std::string> expected = {
        "tileset \"nowhere.tsx\" is missing or is not a tileset",
        "tileset \"rocks\": picture \"rocks.png\" is missing",
        "tileset \"props\": picture \"props/lamp.png\" is missing",
        "image layer \"sky\": picture \"sky.png\" is missing",
    };
    EXPECT_EQ(map->getProblems(), expected);
    for (const std::string& problem : expected) {
        EXPECT_EQ(log.count("TMXMap: " + writable().str() + "lost.tmx: " + problem), 1) << problem;
    }
    EXPECT_FALSE(map->getTile(5)) << "a tile whose picture is missing has none";
    EXPECT_FALSE(map->getTile(9));
    EXPECT_EQ(map->getObjectGroups().size(), 1u);
}

TEST_F(TiledExportTest, LayersAndTheMapCarryTheirFlagsAndProperties) {
    TMXMap* map = load("village.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(group(map, "doors").isVisible());
    EXPECT_TRUE(group(map, "shapes").isVisible());
    EXPECT_FALSE(group(map, "secrets").isVisible());
    EXPECT_FALSE(group(map, "stars").isVisible()) << "hidden with its group";
    EXPECT_EQ(group(map, "doors").getProperty("count"), Value(2));

    EXPECT_EQ(map->getProperty("title"), Value("The village"));
    EXPECT_EQ(map->getProperty("pages"), Value(3));
    // Class members, nested classes too, as "property.member".
    EXPECT_EQ(map->getProperty("camera.zoom"), Value(1.5));
    EXPECT_EQ(map->getProperty("camera.start.x"), Value(40));
    EXPECT_TRUE(map->getProperty("camera").isNull());
}

struct ProjectionCase {
    const char* file;
    Size pixelSize;
    const char* object;
    double x, y;
};

class TiledProjectionTest : public TiledExportTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(TiledProjectionTest, ObjectsStandWhereTheEditorDrawsThem) {
    const ProjectionCase& c = GetParam();
    TMXMap* map = load(c.file);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getPixelSize(), c.pixelSize) << c.file;
    const TMXObjectGroup& objects = map->getObjectGroups().at(0);
    EXPECT_NEAR(valueOf(objects, c.object, "x").asDouble(), c.x, 1e-4) << c.file;
    EXPECT_NEAR(valueOf(objects, c.object, "y").asDouble(), c.y, 1e-4) << c.file;
}

// Isometric 10 x 10 of 64 x 32: 640 x 320 drawn, the map's top corner at x 320. Tiled
// measures both axes in tile heights: (64, 32) is tile (2, 1), drawn at
// x = 320 + (2 - 1) * 32, y = (2 + 1) * 16 from the top. Staggered rows of 64 x 32
// overlap by half: 10 rows are 11 half tiles high, and every other row is pushed half
// a tile right. Hexagonal rows of 32 with sides of 16 are 24 apart plus 8 at the end;
// hexagonal columns of 60 with sides of 30 are 45 apart plus 15, 20 tiles high plus a
// half.
INSTANTIATE_TEST_SUITE_P(
    Maps, TiledProjectionTest,
    ::testing::Values(ProjectionCase{"iso.tmx", {640, 320}, "crate", 352, 320 - 48},
                      ProjectionCase{"iso.tmx", {640, 320}, "field", 320, 320 - 96},
                      ProjectionCase{"iso.tmx", {640, 320}, "corner", 320, 320},
                      ProjectionCase{"staggered.tmx", {672, 176}, "well", 100, 176 - 50 - 10},
                      ProjectionCase{"hex-rows.tmx", {336, 200}, "hive", 40, 200 - 100},
                      ProjectionCase{"hex-columns.tmx", {915, 1230}, "hive", 40, 1230 - 100}));

TEST_F(TiledExportTest, IsometricPolygonCornersAreProjected) {
    TMXMap* map = load("iso.tmx");
    ASSERT_NE(map, nullptr);
    const TMXObjectGroup& iso = group(map, "iso");
    // A square of one tile in Tiled's frame is a diamond on the screen.
    expectPoints(iso.getPoints(indexOf(iso, "field")), {{0, 0}, {32, -16}, {0, -32}, {-32, -16}});
}

struct PolygonCase {
    Vec2 point;
    bool inside;
};

class PointInPolygonTest : public ::testing::TestWithParam<PolygonCase> {};

// An L of six corners: the square 0..20 with its top-right quarter 10..20 cut away.
TEST_P(PointInPolygonTest, TellsInsideFromTheBoundingBox) {
    const std::vector<Vec2> ell = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    EXPECT_EQ(pointInPolygon(GetParam().point, ell), GetParam().inside) << GetParam().point.x << ", "
                                                                          << GetParam().point.y;
}

INSTANTIATE_TEST_SUITE_P(Points, PointInPolygonTest,
                         ::testing::Values(PolygonCase{{5, 5}, true}, PolygonCase{{15, 5}, true},
                                           PolygonCase{{5, 15}, true}, PolygonCase{{15, 15}, false},
                                           PolygonCase{{-1, 5}, false}, PolygonCase{{5, 25}, false},
                                           PolygonCase{{19.9f, 9.9f}, true}));

TEST(PointInPolygon, FewerThanThreeCornersHoldNothing) {
    EXPECT_FALSE(pointInPolygon({0, 0}, {}));
    EXPECT_FALSE(pointInPolygon({1, 0}, {{0, 0}, {2, 0}}));
}

// Maps a hostile or careless author could save; each is read, what is wrong is left
// out, and a line says so.
struct HostileMapCase {
    const char* name;
    std::string (*text)();
    const char* logged;
    // The objects of the first group that are read.
    std::size_t objects;
};

std::string deepGroups() {
    std::string text = R"(<map width="1" height="1" tilewidth="1" tileheight="1">)";
    for (int i = 0; i < 100000; ++i) text += "<group>";
    text += R"(<objectgroup name="deep"><object x="0" y="0"/></objectgroup>)";
    for (int i = 0; i < 100000; ++i) text += "</group>";
    return text + R"(<objectgroup name="top"><object x="0" y="0"/></objectgroup></map>)";
}

std::string manyCorners() {
    std::string points;
    for (int i = 0; i < 5000; ++i) points += std::to_string(i) + "," + std::to_string(i % 7) + " ";
    return R"(<map width="1" height="1" tilewidth="1" tileheight="1"><objectgroup name="g">
        <object x="0" y="0"><polygon points=")" + points + R"("/></object></objectgroup></map>)";
}

std::string deepClasses() {
    std::string open, close;
    for (int i = 0; i < 1000; ++i) {
        open += R"(<property name="c" type="class"><properties>)";
        close += "</properties></property>";
    }
    return R"(<map width="1" height="1" tilewidth="1" tileheight="1"><objectgroup name="g"><object x="0" y="0">
        <properties>)" + open + close + R"(<property name="kept" value="yes"/></properties></object></objectgroup></map>)";
}

std::string brokenTemplate() {
    return R"(<map width="1" height="1" tilewidth="1" tileheight="1"><objectgroup name="g">
        <object template="junk.tx" x="0" y="0"/><object template="junk.tx" x="1" y="0"/></objectgroup></map>)";
}

// A tileset and a template naming a device, which would never end.
std::string deviceFiles() {
    return R"(<map width="1" height="1" tilewidth="1" tileheight="1"><tileset firstgid="1" source="/dev/zero"/>
        <objectgroup name="g"><object template="/dev/zero" x="0" y="0"/></objectgroup></map>)";
}

class HostileMapTest : public TiledExportTest, public ::testing::WithParamInterface<HostileMapCase> {};

TEST_P(HostileMapTest, IsReadWithTheFaultLeftOut) {
    const HostileMapCase& c = GetParam();
    writable().write("hostile.tmx", c.text());
    writable().write("junk.tx", "<template><object");
    TMXMap* map = TMXMap::create(writable().str() + "hostile.tmx");
    ASSERT_NE(map, nullptr) << c.name;
    EXPECT_EQ(log.count(c.logged), 1) << c.name << ": " << (log.lines().empty() ? "nothing" : log.lines()[0]);
    ASSERT_FALSE(map->getObjectGroups().empty()) << c.name;
    EXPECT_EQ(map->getObjectGroups().back().getObjects().size(), c.objects) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, HostileMapTest,
    ::testing::Values(HostileMapCase{"groups nested 100,000 deep", deepGroups, "is nested more than 32 deep", 1},
                      HostileMapCase{"a polygon of 5,000 corners", manyCorners, "more than 4096 corners", 1},
                      HostileMapCase{"class properties nested 1,000 deep", deepClasses,
                                     "class property \"c.c.c.c.c.c.c.c\" is nested more than 8 deep", 1},
                      HostileMapCase{"a template that is not XML", brokenTemplate, "template junk.tx cannot be read",
                                     2},
                      HostileMapCase{"a tileset and a template that are devices", deviceFiles,
                                     "tileset \"/dev/zero\" is missing or is not a tileset", 1}));

} // namespace
