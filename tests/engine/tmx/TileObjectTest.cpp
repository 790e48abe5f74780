// Tile objects drawn as the editor draws them: the tile's picture over the object's
// size, mirrored by its flip bits.
#include "support/EmptyScene.h"
#include "support/RenderTest.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/tmx/TMXMap.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support::colours;
using testing_support::near;

namespace {

class TileObjectTest : public testing_support::WithEmptyScene<testing_support::RenderTest> {
protected:
    std::string packageFixture() const override { return "tmx"; }
};

// village.tmx's "tiles": tile 4 (red, green over blue, white, by quarters) drawn 64 x 64
// with its lower-left corner at Tiled's X and its bottom edge 220 above the map's foot.
TEST_F(TileObjectTest, EachTileObjectShowsItsTileMirroredAsItsBitsSay) {
    FileUtils::getInstance()->addSearchPath("tiled/");
    TMXMap* map = TMXMap::create("village.tmx");
    ASSERT_NE(map, nullptr);
    const TMXObjectGroup* tiles = map->getObjectGroup("tiles");
    ASSERT_NE(tiles, nullptr);
    const struct {
        const char* name;
        float left;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain", 100, RED, GREEN, BLUE, WHITE},
        {"mirrored", 200, GREEN, RED, WHITE, BLUE},
        {"upside down", 300, BLUE, WHITE, RED, GREEN},
    };
    for (const ValueMap& object : tiles->getObjects()) {
        if (object.at("name").asString() == "turned") continue;
        Sprite* sprite = map->createTileSprite(object);
        ASSERT_NE(sprite, nullptr) << object.at("name").asString();
        scene->addChild(sprite);
    }
    EXPECT_EQ(map->createTileSprite(map->getObjectGroup("shapes")->getObjects()[0]), nullptr) << "no tile";
    capture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float bottom = 220;
        EXPECT_TRUE(near(pixel(c.left + 16, bottom + 48), c.topLeft));
        EXPECT_TRUE(near(pixel(c.left + 48, bottom + 48), c.topRight));
        EXPECT_TRUE(near(pixel(c.left + 16, bottom + 16), c.bottomLeft));
        EXPECT_TRUE(near(pixel(c.left + 48, bottom + 16), c.bottomRight));
        EXPECT_TRUE(near(pixel(c.left - 4, bottom + 16), BLACK)) << "nothing left of the object";
    }
}

} // namespace
