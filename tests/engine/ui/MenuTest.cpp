/*
 * Feeds one-finger gestures to menu items and checks when they call back, how they look while held
 * and what the menu keeps from widgets behind it. Each test puts an item into a Menu under the
 * scene, sends touches through the UiTest helpers and then reads the item's state. Pixel checks
 * look at the last capture(), so a fresh capture comes after each change that has to be seen.
 */
#include "UiTest.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/Button.h"

#include <vector>

using namespace engine;
using namespace ui_testing;

namespace {

class MenuTest : public UiTest {};

// The item is 100 x 50 around the centre of the screen.
constexpr Vec2 CENTRE{640, 360};
// The item covers x 590 to 690 and y 335 to 385, so this point is just within a corner; OUTSIDE is
// 115 above the top edge.
constexpr Vec2 INSIDE{600, 340};
constexpr Vec2 OUTSIDE{640, 500};

struct MenuCase {
    const char* name;
    bool enabled;
    // gesture() goes down at the first point and lifts at the last without a move there, so
    // OUTSIDE has to be listed twice to get a move as well as a release.
    std::vector<Vec2> path;
    int activations;
};

TEST_F(MenuTest, AMenuItemActivatesOnlyWhenReleasedOnIt) {
    const MenuCase cases[] = {
        {"released inside", true, {CENTRE, INSIDE}, 1},
        {"left and released outside", true, {CENTRE, OUTSIDE, OUTSIDE}, 0},
        {"left, came back and released inside", true, {CENTRE, OUTSIDE, INSIDE, INSIDE}, 1},
        {"began outside", true, {OUTSIDE, CENTRE, CENTRE}, 0},
        {"disabled", false, {CENTRE, CENTRE}, 0},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        int activations = 0;
        MenuItemImage* item = MenuItemImage::create("red.png", "green.png", [&](Ref*) { ++activations; });
        ASSERT_NE(item, nullptr);
        item->setPosition(CENTRE);
        item->setEnabled(c.enabled);
        Menu* menu = Menu::create(item);
        scene->addChild(menu);
        gesture(c.path);
        EXPECT_EQ(activations, c.activations);
        EXPECT_FALSE(item->isSelected());
        // Every case uses the same spot, so a menu left behind would compete for the next case's
        // touches.
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, AMenuItemIsSelectedWhileTheTouchIsOnItAndTheMenuSwallowsIt) {
    // A button behind the menu must not hear a touch the menu took.
    auto* behind = ui::Button::create("blue.png");
    // Same place and picture size as the item, so the touch would land on both if the menu let it
    // through.
    behind->setPosition(CENTRE);
    int heardBehind = 0;
    behind->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType) { ++heardBehind; });
    scene->addChild(behind);

    int activations = 0;
    MenuItemImage* item = MenuItemImage::create("red.png", "green.png", [&](Ref*) { ++activations; });
    item->setPosition(CENTRE);
    scene->addChild(Menu::create(item));

    touchDown(CENTRE);
    capture();
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(testing_support::near(pixel(CENTRE.x, CENTRE.y), GREEN)) << "the selected picture shows";
    touchMove(OUTSIDE);
    capture();
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(testing_support::near(pixel(CENTRE.x, CENTRE.y), RED));
    touchMove(INSIDE);
    EXPECT_TRUE(item->isSelected());
    touchUp(INSIDE);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(heardBehind, 0);
}

TEST_F(MenuTest, ALabelItemGrowsWhileSelectedAndComesBackToItsScale) {
    int activations = 0;
    MenuItemLabel* item =
        MenuItemLabel::create(Label::createWithSystemFont("ok", "", 25), [&](Ref*) { ++activations; });
    item->setPosition(CENTRE);
    item->setScale(2);
    scene->addChild(Menu::create(item));

    touchDown(CENTRE);
    frames(10);
    // Selection multiplies the item's own scale: 2 x 1.2 = 2.4. The release is checked without a
    // frame in between, so the old scale must be back at once.
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);
    touchUp(CENTRE);
    EXPECT_FLOAT_EQ(item->getScale(), 2);
    EXPECT_EQ(activations, 1);
}

} // namespace
