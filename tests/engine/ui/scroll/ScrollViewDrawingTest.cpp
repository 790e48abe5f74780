/*
 * Renders scroll views and reads single pixels to check clipping, where the scroll bar lies and
 * when it hides. addView() puts a fresh view from createView() into the empty scene; its window
 * covers x 100 to 500 and y 100 to 400 on screen. A test sets the view up, calls capture() and
 * compares pixels of that picture, so each change needs a new capture before it can be seen.
 */
#include "ScrollViewTest.h"

#include "support/EmptyScene.h"
#include "support/RenderTest.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

#include <vector>

using namespace engine;
using namespace engine::ui;
using namespace testing_support::colours;
using scroll_testing::createView;
using testing_support::near;

namespace {

class ScrollViewDrawingTest : public testing_support::WithEmptyScene<testing_support::RenderTest> {
protected:
    ScrollView* addView(ScrollView::Direction direction, const Size& inner) {
        if (view) view->removeFromParent();
        view = createView(direction, inner);
        scene->addChild(view);
        return view;
    }

    ScrollView* view = nullptr;
};

TEST_F(ScrollViewDrawingTest, ChildrenAreDrawnOnlyInsideTheView) {
    addView(ScrollView::Direction::HORIZONTAL, {1200, 300});
    // Without the bar only the layer and the black background can colour the pixels.
    view->setScrollBarEnabled(false);
    // Reaches from 100 points left of the view to 400 points right of it.
    LayerColor* wide = LayerColor::create(RED, 900, 300);
    // On screen the layer covers x 0 to 900, so the pixels at 50 and 700 lie on it and only
    // clipping keeps them black.
    wide->setPosition(-100, 0);
    view->addChild(wide);
    capture();
    EXPECT_TRUE(near(pixel(150, 250), RED));
    EXPECT_TRUE(near(pixel(50, 250), BLACK)) << "drawn left of the view";
    EXPECT_TRUE(near(pixel(700, 250), BLACK)) << "drawn right of the view";

    // Nothing else changes, so the same pixel turning red shows that clipping had hidden it.
    view->setClippingEnabled(false);
    capture();
    EXPECT_TRUE(near(pixel(700, 250), RED));
}

struct BarCase {
    const char* name;
    ScrollView::Direction direction;
    Size inner;
    // The inset places the middle of the bar's width and shortens the track at both ends. With
    // (10, 20) and width 6 a vertical bar is centred on x 500 - 10 = 490, and its track runs from
    // y 120 to 380.
    Vec2 corner;
    float width;
    // The far end is the right one or the bottom one.
    bool jumpToFarEnd;
    std::vector<Vec2> onBar;
    std::vector<Vec2> offBar;
};

TEST_F(ScrollViewDrawingTest, TheScrollBarLiesAtItsInsetWithItsWidthAndShowsThePlaceInTheContent) {
    using D = ScrollView::Direction;
    // A third of the content is in view, so the bar fills a third of its track.
    const BarCase cases[] = {
        // On screen: track x 104 .. 496, y 102 .. 106; at its start the bar covers x 104 .. 234.
        {"horizontal, at the left end", D::HORIZONTAL, {1200, 300}, {4, 4}, 4, false,
         {{106, 104}, {230, 103}}, {{300, 104}, {150, 108}, {102, 104}}},
        {"horizontal, at the right end", D::HORIZONTAL, {1200, 300}, {4, 4}, 4, true,
         {{494, 104}, {370, 105}}, {{150, 104}, {300, 104}}},
        // On screen: track y 120 .. 380, x 487 .. 493; at the top the bar covers y 294 .. 380.
        {"vertical, at the top", D::VERTICAL, {400, 900}, {10, 20}, 6, false,
         {{490, 375}, {488, 300}}, {{490, 250}, {490, 390}, {480, 375}}},
        {"vertical, at the bottom", D::VERTICAL, {400, 900}, {10, 20}, 6, true,
         {{490, 125}, {492, 200}}, {{490, 300}, {490, 110}}},
    };
    // The horizontal track is 392 long, so the bar takes 131: from 104 to 234, or from 365 to 496
    // at the right end. The vertical one takes 87 of 260: from y 294 up, or from 120 to 206 at the
    // bottom.
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        addView(c.direction, c.inner);
        // Nothing moves before the capture in some cases, and a hiding bar would not be drawn.
        view->setScrollBarAutoHideEnabled(false);
        view->setScrollBarColor({255, 255, 0});
        view->setScrollBarWidth(c.width);
        view->setScrollBarPositionFromCorner(c.corner);
        if (c.jumpToFarEnd) view->jumpToPercentBothDirection({100, 100});
        capture();
        for (const Vec2& p : c.onBar) EXPECT_TRUE(near(pixel(p.x, p.y), YELLOW)) << "no bar at " << p.x << ", " << p.y;
        for (const Vec2& p : c.offBar) EXPECT_TRUE(near(pixel(p.x, p.y), BLACK)) << "bar at " << p.x << ", " << p.y;
    }
}

TEST_F(ScrollViewDrawingTest, AnAutoHidingBarShowsWhileTheContainerMovesAndFadesAfterwards) {
    addView(ScrollView::Direction::HORIZONTAL, {1200, 300});
    view->setScrollBarColor({255, 255, 0});
    view->setScrollBarPositionFromCorner({4, 4});
    // Where the bar is two thirds of the way to the right end.
    const Vec2 onBar{350, 104};
    capture();
    EXPECT_TRUE(near(pixel(onBar.x, onBar.y), BLACK)) << "shown before anything moved";

    // Not attenuated, so the speed is even and 20 of the 30 frames give two thirds of the way.
    view->scrollToRight(0.5f, false);
    // The bar then covers about x 278 to 409, which holds the probed 350.
    frames(20);
    capture();
    EXPECT_TRUE(near(pixel(onBar.x, onBar.y), YELLOW)) << "hidden while scrolling";

    frames(60);
    capture();
    EXPECT_TRUE(near(pixel(onBar.x, onBar.y), BLACK)) << "still shown a second after the motion";

    view->setScrollBarAutoHideEnabled(false);
    capture();
    // At the right end the bar starts at x 365, so 450 lies on it.
    EXPECT_TRUE(near(pixel(450, 104), YELLOW)) << "a bar that never hides must show, here at the right end";
}

} // namespace
