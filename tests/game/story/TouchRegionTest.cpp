#include "support/EngineTest.h"

#include "story/PageReader.h"
#include "story/TouchNode.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

// A page whose one touch region Tiled drew as a right triangle: from (100, 100) in
// Tiled's frame, 100 along and 100 up, on a map 720 high. In the game's frame its
// corners are (100, 620), (200, 620) and (100, 720).
constexpr const char* kPage = R"(<map width="10" height="10" tilewidth="72" tileheight="72">
 <objectgroup name="SpineObjects"/>
 <objectgroup name="touchPoints">
  <object id="1" name="sail" x="100" y="100">
   <properties><property name="Action" value="wave"/></properties>
   <polygon points="0,0 100,0 0,-100"/>
  </object>
  <object id="2" name="deck" x="300" y="100" width="50" height="20"/>
 </objectgroup>
</map>)";

class TouchRegionTest : public testing_support::EngineTest {};

TEST_F(TouchRegionTest, APolygonRegionTakesTouchesInsideItsPolygonNotItsBox) {
    writable().write("story.tmx", kPage);
    const PageDefinition page = PageReader::read(writable().str() + "story.tmx");
    ASSERT_EQ(page.touchPoints.size(), 2u);
    const TouchPointDefinition& sail = page.touchPoints[0];
    EXPECT_FLOAT_EQ(sail.x, 100);
    EXPECT_FLOAT_EQ(sail.y, 620);
    EXPECT_FLOAT_EQ(sail.width, 100);
    EXPECT_FLOAT_EQ(sail.height, 100);
    ASSERT_EQ(sail.outline.size(), 3u);
    EXPECT_TRUE(page.touchPoints[1].outline.empty());

    const engine::RefPtr<TouchNode> region(TouchNode::createNode());
    ASSERT_TRUE(region);
    region->setContentSize({sail.width, sail.height});
    region->setPosition(sail.x, sail.y);
    region->outline = sail.outline;
    struct Case {
        Vec2 point;
        bool taken;
    };
    const Case cases[] = {
        {{110, 630}, true},    // near the right angle
        {{140, 660}, true},    // just below the long side
        {{190, 710}, false},   // in the box, beyond the long side
        {{160, 670}, false},   // in the box, just beyond the long side
        {{90, 630}, false},    // outside the box
    };
    for (const Case& c : cases) {
        EXPECT_EQ(region->containsPoint(c.point), c.taken) << c.point.x << ", " << c.point.y;
    }
    // A rectangle region takes its whole box.
    region->outline.clear();
    EXPECT_TRUE(region->containsPoint({190, 710}));
}

} // namespace
