/*
 * Checks where a ListView puts its items and how large it makes its inner container. Each test
 * builds a list with addList(), pushes plain widgets of known sizes and compares their corners, in
 * the container's coordinates, with values worked out by hand. The y axis points up, so the first
 * item of a vertical list has the largest y, and a list showing its top has its container at a
 * negative y.
 */
#include "support/EmptyScene.h"
#include "support/EngineTest.h"

#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

class ListViewTest : public testing_support::WithEmptyScene<testing_support::EngineTest> {
protected:
    // Replaces the current list, so that a test can build one per case and the scene holds only
    // the newest.
    ListView* addList(ScrollView::Direction direction, const Size& size) {
        if (list) list->removeFromParent();
        list = ListView::create();
        list->setDirection(direction);
        list->setContentSize(size);
        scene->addChild(list);
        return list;
    }

    static Widget* item(const Size& size, const Vec2& anchor = {0, 0}) {
        Widget* widget = Widget::create();
        widget->setContentSize(size);
        widget->setAnchorPoint(anchor);
        return widget;
    }

    // Each item's lower-left corner in the inner container.
    std::vector<Vec2> corners() const {
        // Taken from the bounding box and not from the position, so the anchor point does not
        // matter.
        std::vector<Vec2> result;
        for (Widget* widget : list->getItems()) result.push_back(widget->getBoundingBox().origin);
        return result;
    }

    ListView* list = nullptr;
};

struct LayoutCase {
    const char* name;
    ScrollView::Direction direction;
    ListView::Gravity gravity;
    float margin;
    std::vector<Size> items;
    Size container;
    std::vector<Vec2> corners;
};

TEST_F(ListViewTest, ItemsFollowEachOtherWithTheMarginAlignedByGravityInAContainerThatFitsThem) {
    using D = ScrollView::Direction;
    using G = ListView::Gravity;
    // Heights 50 + 30 + 40 and two margins of 5 make 130; widths 100 + 200 + 50 and the margins
    // make 360.
    const std::vector<Size> three{{100, 50}, {200, 30}, {50, 40}};
    // The lists are 300 x 400; three items take 130 (or 360) with margins of 5.
    const LayoutCase cases[] = {
        {"vertical, centred", D::VERTICAL, G::CENTER_HORIZONTAL, 5, three, {300, 400},
         {{100, 350}, {50, 315}, {125, 270}}},
        {"vertical, left", D::VERTICAL, G::LEFT, 5, three, {300, 400}, {{0, 350}, {0, 315}, {0, 270}}},
        {"vertical, right", D::VERTICAL, G::RIGHT, 5, three, {300, 400}, {{200, 350}, {100, 315}, {250, 270}}},
        {"vertical, longer than the view", D::VERTICAL, G::CENTER_HORIZONTAL, 10,
         {{280, 200}, {280, 200}, {280, 200}}, {300, 620}, {{10, 420}, {10, 210}, {10, 0}}},
        {"horizontal, top", D::HORIZONTAL, G::TOP, 5, three, {360, 400}, {{0, 350}, {105, 370}, {310, 360}}},
        {"horizontal, bottom", D::HORIZONTAL, G::BOTTOM, 5, three, {360, 400}, {{0, 0}, {105, 0}, {310, 0}}},
        {"horizontal, centred", D::HORIZONTAL, G::CENTER_VERTICAL, 5, three, {360, 400},
         {{0, 175}, {105, 185}, {310, 180}}},
    };
    // Vertical, centred: the first item sits at 400 - 50 = 350, the next at 350 - 5 - 30 = 315,
    // the last at 315 - 5 - 40 = 270, and x is (300 - 100) / 2 = 100 for the first. Along the list
    // the container takes the larger of the view and the items: 130 stays at 400, while 3 x 200 +
    // 2 x 10 gives 620.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        addList(c.direction, {300, 400});
        list->setGravity(c.gravity);
        list->setItemsMargin(c.margin);
        for (const Size& size : c.items) list->pushBackCustomItem(item(size));
        EXPECT_EQ(list->getInnerContainerSize(), c.container);
        EXPECT_EQ(corners(), c.corners);
    }
}

TEST_F(ListViewTest, ALongListStartsAtItsTopAndScrollsToItsLastItem) {
    addList(ScrollView::Direction::VERTICAL, {320, 300});
    list->setItemsMargin(5);
    // Anchored at the centre, unlike the other tests, to show that the layout allows for the
    // anchor.
    for (int i = 0; i < 10; ++i) list->pushBackCustomItem(item({280, 56}, {0.5f, 0.5f}));
    // 10 x 56 + 9 x 5.
    ASSERT_EQ(list->getInnerContainerSize(), Size(320, 605));
    // 300 - 605: the container hangs below the window, so that their top edges meet.
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -305));
    // The corner is at (20, 549); half of 280 x 56 added to it gives (160, 577).
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(160, 577)) << "placed by its corner, whatever its anchor";

    list->jumpToBottom();
    // The list stands at the origin, so world coordinates are those of its window; x is (320 -
    // 280) / 2.
    const Vec2 last = list->getItem(9)->convertToWorldSpace({0, 0});
    EXPECT_EQ(last, Vec2(20, 0)) << "the last item should sit at the bottom of the window";
}

TEST_F(ListViewTest, InsertingAndRemovingItemsLaysTheListOutAgain) {
    addList(ScrollView::Direction::VERTICAL, {300, 100});
    Widget* a = item({300, 40});
    Widget* b = item({300, 40});
    Widget* c = item({300, 40});
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    // Goes before the two already there and moves each down by its height of 40.
    list->insertCustomItem(c, 0);
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{c, a, b}));
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 120));
    EXPECT_EQ(corners(), (std::vector<Vec2>{{0, 80}, {0, 40}, {0, 0}}));

    // Index 1 is a, since c went in ahead of it.
    list->removeItem(1);
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{c, b}));
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 100)) << "never smaller than the view";
    // The two items take 80 of 100. They stay packed at the top, and the free 20 is left below
    // them.
    EXPECT_EQ(corners(), (std::vector<Vec2>{{0, 60}, {0, 20}}));
    // An index just past the last item gives null.
    EXPECT_EQ(list->getItem(2), nullptr);

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // The widgets have to leave the node tree too, not only the list of items.
    EXPECT_EQ(list->getChildrenCount(), 0u);
}

} // namespace
