/*
 * Checks that a PageView comes to rest on whole pages and keeps its current index right through
 * swipes, timed scrolls, jumps and edits. addView() builds a view with empty pages and a listener
 * that counts TURNING events. shows() compares a page's place on screen with the view's window.
 * Tests that move the view reset the counter after positioning it, because choosing another start
 * page counts as a turn itself.
 */
#include "support/EmptyScene.h"
#include "support/EngineTest.h"

#include "engine/scene/Scene.h"
#include "engine/ui/PageView.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// The view's window on screen: 400 x 300 with its lower-left corner at (100, 100).
constexpr Vec2 VIEW_CORNER{100, 100};

class PageViewTest : public testing_support::WithEmptyScene<testing_support::EngineTest> {
protected:
    PageView* addView(ScrollView::Direction direction, int pageCount) {
        if (view) view->removeFromParent();
        view = PageView::create();
        view->setDirection(direction);
        view->setContentSize({400, 300});
        view->setPosition(VIEW_CORNER);
        // The pages go in before the listener is added, so building the view cannot reach the
        // counter.
        for (int i = 0; i < pageCount; ++i) view->addPage(page("page " + std::to_string(i)));
        scene->addChild(view);
        turns = 0;
        view->addEventListener([this](Ref*, PageView::EventType type) {
            if (type == PageView::EventType::TURNING) ++turns;
        });
        return view;
    }

    // Has no size of its own: the view has to give it one, which shows() checks.
    static Layout* page(const std::string& name) {
        Layout* page = Layout::create();
        page->setName(name);
        return page;
    }

    // Whether the page fills the view's window.
    ::testing::AssertionResult shows(Layout* page) const {
        // The corner is compared with a small tolerance, as it comes out of transforms; the page
        // size has to match exactly.
        const Vec2 corner = page->convertToWorldSpace({0, 0});
        if (corner.fuzzyEquals(VIEW_CORNER, 1e-3f) && page->getContentSize() == view->getContentSize()) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << page->getName() << " has its corner at " << corner.x << ", "
                                             << corner.y;
    }

    PageView* view = nullptr;
    // TURNING events since the last reset; tests set it to 0 once their starting page is in place.
    int turns = 0;
};

struct SwipeCase {
    const char* name;
    ScrollView::Direction direction;
    std::size_t startPage;
    Vec2 from;
    Vec2 to;
    float seconds;
    std::size_t endPage;
    // A tap on the view this many frames after the release.
    int tapAfter = -1;
};

TEST_F(PageViewTest, ASwipeTurnsOnePageAndAShortSlowDragReturns) {
    using D = ScrollView::Direction;
    // Pages are 400 wide (300 high); a flick is a few hundred points a second.
    const SwipeCase cases[] = {
        {"long fast swipe over two pages' length", D::HORIZONTAL, 0, {490, 250}, {-400, 250}, 0.15f, 1},
        {"slow drag over half a page", D::HORIZONTAL, 0, {450, 250}, {250, 250}, 2, 1},
        {"short slow drag", D::HORIZONTAL, 0, {450, 250}, {390, 250}, 1, 0},
        {"short flick", D::HORIZONTAL, 0, {450, 250}, {390, 250}, 0.05f, 1},
        {"swipe left on the middle page", D::HORIZONTAL, 1, {150, 250}, {-450, 250}, 0.1f, 2},
        {"swipe right on the middle page", D::HORIZONTAL, 1, {150, 250}, {900, 250}, 0.1f, 0},
        {"swipe right on the first page", D::HORIZONTAL, 0, {150, 250}, {450, 250}, 0.1f, 0},
        {"swipe left on the last page", D::HORIZONTAL, 2, {450, 250}, {150, 250}, 0.1f, 2},
        {"tap while the page turns", D::HORIZONTAL, 0, {450, 250}, {250, 250}, 0.1f, 1, 2},
        {"vertical: swipe up", D::VERTICAL, 0, {300, 150}, {300, 700}, 0.1f, 1},
        {"vertical: short slow drag", D::VERTICAL, 1, {300, 350}, {300, 320}, 1, 1},
    };
    // Distance or speed can turn a page. 200 points in 2 s is slow but half a page, and turns; 60
    // points in 1 s returns; the same 60 points in 0.05 s, 1200 a second, turn. The long swipe
    // covers 890 points, more than two pages, and still turns just one.
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        addView(c.direction, 3);
        view->setCurrentPageIndex(c.startPage);
        ASSERT_TRUE(shows(view->getItem(c.startPage)));
        // Setting a start page other than 0 was a turn already.
        turns = 0;

        drag(c.from, c.to, c.seconds);
        // The tap lands in the middle of the view two frames into the turn. The page must still
        // arrive, and no second turn may follow.
        if (c.tapAfter >= 0) {
            frames(c.tapAfter);
            tap({300, 250});
        }
        // One second for the turn or the return to finish before the resting place is checked.
        frames(60);
        EXPECT_EQ(view->getCurrentPageIndex(), c.endPage);
        EXPECT_TRUE(shows(view->getItem(c.endPage)));
        EXPECT_EQ(turns, c.endPage == c.startPage ? 0 : 1);
        EXPECT_FALSE(view->isAutoScrolling());
    }
}

TEST_F(PageViewTest, ScrollToPageArrivesInItsTimeAndSettingThePageJumps) {
    addView(ScrollView::Direction::HORIZONTAL, 3);
    view->scrollToPage(2, 1);
    EXPECT_EQ(view->getCurrentPageIndex(), 2u) << "the page chosen is current at once";
    EXPECT_EQ(turns, 1);
    // The scroll takes one second, 60 frames: after 59 the page must not be in place yet, and with
    // the next one it must be.
    frames(59);
    EXPECT_FALSE(shows(view->getItem(2)));
    frames(1);
    EXPECT_TRUE(shows(view->getItem(2)));

    view->setCurrentPageIndex(1);
    EXPECT_TRUE(shows(view->getItem(1)));
    EXPECT_EQ(turns, 2);
    view->setCurrentPageIndex(1);
    EXPECT_EQ(turns, 2) << "no turn without a change";

    // Past the last page, so the view goes to index 2, the last of the three.
    view->scrollToPage(7);
    frames(60);
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    EXPECT_TRUE(shows(view->getItem(2)));
}

TEST_F(PageViewTest, InsertingAndRemovingPagesKeepsTheShownPageCurrent) {
    addView(ScrollView::Direction::HORIZONTAL, 3);
    view->setCurrentPageIndex(1);
    turns = 0;
    // Held by pointer, because its index changes from 1 to 2 when a page goes in before it.
    Layout* shown = view->getItem(1);

    view->insertPage(page("new first"), 0);
    ASSERT_EQ(view->getItems().size(), 4u);
    EXPECT_EQ(view->getItem(0)->getName(), "new first");
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    EXPECT_TRUE(shows(shown));
    // Four pages of 400.
    EXPECT_EQ(view->getInnerContainerSize(), Size(1600, 300));

    // The shown page had index 2 of four. The index stays, and the page that followed is now found
    // there.
    view->removePage(shown);
    EXPECT_EQ(view->getItems().size(), 3u);
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    EXPECT_TRUE(shows(view->getItem(2))) << "the next page takes the removed one's place";

    // This time the shown page is the last one, so nothing can take its place and the index steps
    // back to 1.
    view->removePageAtIndex(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_TRUE(shows(view->getItem(1)));
    // The index went from 1 to 2 and back during these edits, yet none of it counts as turning a
    // page.
    EXPECT_EQ(turns, 0);

    view->removeAllPages();
    EXPECT_TRUE(view->getItems().empty());
    EXPECT_EQ(view->getChildrenCount(), 0u);
    // An empty view keeps a container as large as its window, not one of zero width.
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 300));
}

} // namespace
