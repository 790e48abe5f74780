/*
 * Drives a ScrollView by touches and by calls, and checks both where its inner container goes and
 * which events it reports on the way. The fixture's listener writes down each event with the
 * container's position at that moment; tests clear these journals after their setup so that only
 * the motion under test is counted. Time advances by frames, 60 to the second, so a duration in
 * seconds becomes an exact number of frames. Positions are those of the container: 0 at the left
 * or bottom end, negative towards the right or top.
 */
#include "ScrollViewTest.h"

#include "support/EmptyScene.h"
#include "support/EngineTest.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using namespace scroll_testing;

namespace {

using Event = ScrollView::EventType;

class ScrollViewTest : public testing_support::WithEmptyScene<testing_support::EngineTest> {
protected:
    // Starts each case afresh: the old view leaves the scene and the journals are emptied before
    // the new one is built.
    ScrollView* addView(ScrollView::Direction direction, const Size& inner) {
        if (view) view->removeFromParent();
        events.clear();
        positions.clear();
        view = createView(direction, inner);
        view->addEventListener([this](Ref*, Event type) {
            events.push_back(type);
            positions.push_back(view->getInnerContainerPosition());
        });
        scene->addChild(view);
        return view;
    }

    long count(Event type) const { return std::count(events.begin(), events.end(), type); }
    // A type that never came gives the size of the journal, so comparing two indexes means
    // something only together with count().
    long indexOf(Event type) const {
        return std::find(events.begin(), events.end(), type) - events.begin();
    }
    Vec2 position() const { return view->getInnerContainerPosition(); }

    ScrollView* view = nullptr;
    std::vector<Event> events;
    // The container's position at each event.
    std::vector<Vec2> positions;
};

struct BounceCase {
    const char* name;
    ScrollView::Direction direction;
    Size inner;
    Vec2 from;
    Vec2 to;
    Event arrival;
    Event bounce;
    // The edge on the axis the view scrolls along, and the side the container overshoots to.
    float edge;
    // 1 or -1, chosen so that (position - edge) x side is positive outside the edge: at the right
    // end, -850 gives (-850 + 800) x -1 = 50.
    float overshootSide;
};

TEST_F(ScrollViewTest, DraggedPastAnEdgeItFollowsWithResistanceAndBouncesBackToTheEdge) {
    using D = ScrollView::Direction;
    // From the middle, the finger travels 200 points further than the edge.
    const BounceCase cases[] = {
        {"left", D::HORIZONTAL, {1200, 300}, {300, 250}, {900, 250}, Event::SCROLL_TO_LEFT, Event::BOUNCE_LEFT, 0,
         1},
        {"right", D::HORIZONTAL, {1200, 300}, {450, 250}, {-150, 250}, Event::SCROLL_TO_RIGHT, Event::BOUNCE_RIGHT,
         -800, -1},
        {"top", D::VERTICAL, {400, 900}, {300, 390}, {300, -110}, Event::SCROLL_TO_TOP, Event::BOUNCE_TOP, -600, -1},
        {"bottom", D::VERTICAL, {400, 900}, {300, 110}, {300, 610}, Event::SCROLL_TO_BOTTOM, Event::BOUNCE_BOTTOM, 0,
         1},
    };
    // 1200 wide in a window of 400 leaves a range of -800 to 0. From the middle, -400, a drag of
    // 600 would reach 200, which is 200 past the edge. Vertically the range is -600 to 0 and a
    // drag of 500 from -300 does the same.
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(c.name);
        addView(c.direction, c.inner);
        view->setBounceEnabled(true);
        view->jumpToPercentBothDirection({50, 50});
        const bool horizontal = c.direction == D::HORIZONTAL;
        auto along = [horizontal](Vec2 p) { return horizontal ? p.x : p.y; };
        // The jump to the middle reported events of its own.
        events.clear();
        positions.clear();

        drag(c.from, c.to, 0.5f);
        float overshoot = 0;
        // The furthest any event saw the container outside the edge; positions inside count as
        // negative and never win over the starting 0.
        for (const Vec2& p : positions) overshoot = std::max(overshoot, (along(p) - c.edge) * c.overshootSide);
        EXPECT_GT(overshoot, 20) << "did not follow the finger past the edge";
        // Without resistance it would come close to the full 200.
        EXPECT_LT(overshoot, 190) << "followed the finger past the edge without resistance";
        // Checked before the order below, since indexOf() does not tell a missing event from a
        // late one.
        EXPECT_EQ(count(c.arrival), 1);
        EXPECT_EQ(count(c.bounce), 1);
        EXPECT_LT(indexOf(c.arrival), indexOf(c.bounce));

        // Back to the edge, steadily, and rest there.
        float last = along(position());
        bool steady = true;
        for (int frame = 0; frame < 60; ++frame) {
            frames(1);
            const float now = along(position());
            // The distance outside may only shrink or stay. Swinging inside the edge and back
            // would make it grow again and fail too.
            steady = steady && (now - c.edge) * c.overshootSide <= (last - c.edge) * c.overshootSide;
            last = now;
        }
        EXPECT_TRUE(steady) << "the bounce went back and forth";
        // Compared exactly: the bounce has to end on the edge itself, not near it.
        EXPECT_EQ(along(position()), c.edge);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_GT(count(Event::CONTAINER_MOVED), 30);
        // The drag and the bounce count as one scroll, which ends only when the container is at
        // rest.
        EXPECT_EQ(count(Event::SCROLLING_BEGAN), 1);
        EXPECT_EQ(count(Event::SCROLLING_ENDED), 1);
        EXPECT_EQ(events.back(), Event::SCROLLING_ENDED);
        EXPECT_EQ(count(c.arrival), 1) << "arriving back from outside is no new arrival";
    }
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEdge) {
    addView(ScrollView::Direction::HORIZONTAL, {1200, 300});
    view->jumpToPercentHorizontal(50);
    // The finger would take the container from -400 to 200; it has to be held at 0.
    drag({300, 250}, {900, 250}, 0.5f);
    EXPECT_EQ(position().x, 0);
    EXPECT_EQ(count(Event::SCROLL_TO_LEFT), 1);
    EXPECT_EQ(count(Event::BOUNCE_LEFT), 0);
}

struct InertiaCase {
    const char* name;
    bool inertia;
    // Frames the finger rests before it lifts.
    int restFrames;
    bool carriesOn;
};

TEST_F(ScrollViewTest, AfterAFastDragTheContainerCarriesOnSlowsDownAndStops) {
    const InertiaCase cases[] = {
        {"flick", true, 0, true},
        {"flick without inertia", false, 0, false},
        {"finger rests before lifting", true, 10, false},
    };
    for (const InertiaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The range is 6500, so from the middle there are 3250 points on either side and the flick
        // ends by slowing down, not at an edge.
        addView(ScrollView::Direction::HORIZONTAL, {6900, 300});
        view->setInertiaScrollEnabled(c.inertia);
        view->jumpToPercentHorizontal(50);
        // 200 points in 0.1 s.
        touchDown({450, 250});
        // Sent by hand rather than with drag(), so that frames can pass between the last move and
        // the release.
        for (int i = 1; i <= 6; ++i) {
            frames(1);
            touchMove({450 - 200.f * i / 6, 250});
        }
        // For a flick this is 0 and the finger lifts right after its last move. Ten frames are a
        // sixth of a second of rest, after which the earlier speed must not count.
        frames(c.restFrames);
        touchUp({250, 250});
        const float released = position().x;
        // What follows counts only events that come after the release.
        events.clear();

        // Entry 0 is the place at the release and entry n the place n frames later, 301 in all.
        std::vector<float> xs{released};
        for (int frame = 0; frame < 300; ++frame) {
            frames(1);
            xs.push_back(position().x);
        }
        // Equal at the end could still hide a motion there and back; the absence of
        // CONTAINER_MOVED rules that out.
        if (!c.carriesOn) {
            EXPECT_EQ(position().x, released);
            EXPECT_EQ(count(Event::CONTAINER_MOVED), 0);
            continue;
        }
        EXPECT_LT(xs[1], released) << "inertia should keep the drag's direction";
        EXPECT_LT(position().x, released - 200) << "inertia should carry the container on";
        bool slowing = true;
        // The container moves left, so x falls and each difference is a step length; none may be
        // longer than the one before.
        for (std::size_t i = 2; i < xs.size(); ++i) slowing = slowing && xs[i - 1] - xs[i] <= xs[i - 2] - xs[i - 1];
        EXPECT_TRUE(slowing);
        // Entry 241 of 0 to 300, about 4 s after the release; it must already equal the final
        // place.
        EXPECT_EQ(xs[xs.size() - 60], position().x) << "still moving 4 s after the release";
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_EQ(count(Event::AUTOSCROLL_ENDED), 1);
        EXPECT_EQ(count(Event::SCROLLING_ENDED), 1);
    }
}

TEST_F(ScrollViewTest, InertiaTakesTheSameCourseAtAnyFrameRate) {
    // The drag runs alike in both calls; only the frames after it differ in length. Both follow
    // for half a second, 30 x 1/60 and 15 x 1/30, and are compared while the motion may still be
    // going on.
    auto flickAndFollow = [this](float frameTime, int steps) {
        addView(ScrollView::Direction::HORIZONTAL, {6900, 300});
        view->jumpToPercentHorizontal(50);
        drag({450, 250}, {250, 250}, 0.1f);
        // Calls the main loop directly, because the frame time has to be chosen here.
        for (int i = 0; i < steps; ++i) Director::getInstance()->mainLoop(frameTime);
        return position().x;
    };
    const float at60 = flickAndFollow(1.f / 60, 30);
    const float at30 = flickAndFollow(1.f / 30, 15);
    EXPECT_NEAR(at60, at30, 0.5f);
}

struct PlacementCase {
    const char* name;
    // Gets the view as an argument, since the table is built before any view exists.
    std::function<void(ScrollView*)> act;
    Vec2 target;
    // 0 marks a jump, which has to be complete when the call returns.
    int frames;
    bool attenuated;
};

TEST_F(ScrollViewTest, JumpsAndScrollsReachTheirTargetsExactlyInTheirTime) {
    // Bounds: x from -800 (right end) to 0, y from -600 (top) to 0.
    const PlacementCase cases[] = {
        {"jump right", [](ScrollView* v) { v->jumpToRight(); }, {-800, -600}, 0, false},
        {"jump bottom", [](ScrollView* v) { v->jumpToBottom(); }, {0, 0}, 0, false},
        {"jump to 25 %", [](ScrollView* v) { v->jumpToPercentBothDirection({25, 25}); }, {-200, -450}, 0, false},
        {"scroll right", [](ScrollView* v) { v->scrollToRight(0.5f, true); }, {-800, -600}, 30, true},
        {"scroll to 50 % down", [](ScrollView* v) { v->scrollToPercentVertical(50, 1, false); }, {0, -300}, 60, false},
        {"scroll to a place out of bounds",
         [](ScrollView* v) { v->scrollToInnerContainerPosition({-5000, 100}, 0.25f, true); }, {-800, 0}, 15, true},
    };
    // Percentages count from the left and from the top: 25 % gives x = -0.25 x 800 = -200 and y =
    // -600 + 0.25 x 600 = -450. The place out of bounds, (-5000, 100), is brought back to (-800,
    // 0). A jump or scroll along one axis leaves the other as it was.
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        addView(ScrollView::Direction::BOTH, {1200, 900});
        ASSERT_EQ(position(), Vec2(0, -600)) << "a new container shows its top-left corner";
        const Vec2 start = position();
        c.act(view);
        if (c.frames == 0) {
            EXPECT_EQ(position(), c.target);
            // Moving both axes at once is still one move, and building the view adds none to the
            // count.
            EXPECT_EQ(count(Event::CONTAINER_MOVED), 1);
            EXPECT_FALSE(view->isAutoScrolling());
            continue;
        }
        frames(c.frames / 2);
        const Vec2 way = c.target - start;
        // The part of the way already covered, 0 at the start and 1 at the target. Projecting onto
        // the way gives one number for motions along either axis or both.
        const float share = (position() - start).dot(way) / way.dot(way);
        if (c.attenuated) {
            EXPECT_GT(share, 0.6f) << "an attenuated scroll slows towards its end";
        } else {
            // An even scroll has done half its way in half its frames, 30 of 60.
            EXPECT_NEAR(share, 0.5f, 1e-3f);
        }
        // Stops one frame short: of 15 frames, 7 have passed, 7 more go here and the last one
        // below.
        frames(c.frames - c.frames / 2 - 1);
        EXPECT_TRUE(view->isAutoScrolling());
        EXPECT_NE(position(), c.target) << "arrived a frame early";
        EXPECT_EQ(count(Event::AUTOSCROLL_ENDED), 0);
        frames(1);
        EXPECT_EQ(position(), c.target);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_EQ(count(Event::AUTOSCROLL_ENDED), 1);
        // Each move of the container comes with one SCROLLING event.
        EXPECT_EQ(count(Event::SCROLLING), count(Event::CONTAINER_MOVED));
    }
}

TEST_F(ScrollViewTest, StopAutoScrollLeavesTheContainerWhereItIs) {
    // The lambdas read the view member when called, so they act on the one that addView() makes
    // for their round.
    const std::pair<const char*, std::function<void()>> motions[] = {
        {"scroll to the right end", [this] { view->scrollToRight(2, true); }},
        {"inertia", [this] { drag({450, 250}, {250, 250}, 0.1f); }},
    };
    for (const auto& [name, start] : motions) {
        SCOPED_TRACE(name);
        addView(ScrollView::Direction::HORIZONTAL, {6900, 300});
        view->jumpToPercentHorizontal(50);
        start();
        // Far enough in for the motion to be running, and well before the end of the two-second
        // scroll.
        frames(10);
        ASSERT_TRUE(view->isAutoScrolling());
        // The drag and the first frames reported moves already; the counts below are to cover only
        // the stop and what follows.
        events.clear();
        view->stopAutoScroll();
        const Vec2 stopped = position();
        frames(60);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_EQ(position(), stopped);
        // Stopping by hand reports the end just as arriving does, and only once.
        EXPECT_EQ(count(Event::AUTOSCROLL_ENDED), 1);
        EXPECT_EQ(count(Event::CONTAINER_MOVED), 0);
    }
}

struct TouchCase {
    const char* name;
    Vec2 from;
    Vec2 to;
    float seconds;
    // The button's last event, or none when the touch does not start on it.
    std::optional<Widget::TouchEventType> buttonEnds;
    // How far the container is to move along x, negative to the left; 0 where the view must leave
    // the touch to the button.
    float containerMoves;
    // The button sits in a panel of its own inside the view.
    bool inPanel = false;
};

TEST_F(ScrollViewTest, ADragTakenOverFromAButtonEndsCancelledForIt) {
    using T = Widget::TouchEventType;
    // The button is 100 x 100 around (300, 250) on screen.
    const TouchCase cases[] = {
        {"drag along the view from the button", {300, 250}, {100, 250}, 0.5f, T::CANCELED, -200},
        {"tap on the button", {300, 250}, {300, 250}, 0, T::ENDED, 0},
        {"trembling finger on the button", {300, 250}, {306, 250}, 0.1f, T::ENDED, 0},
        {"drag across the view on the button", {300, 220}, {300, 280}, 0.2f, T::ENDED, 0},
        {"drag along the view beside the button", {450, 250}, {250, 250}, 0.5f, std::nullopt, -200},
        {"drag along the view from a button in a panel", {300, 250}, {500, 250}, 0.5f, T::CANCELED, 200, true},
        {"tap on a button in a panel", {300, 250}, {300, 250}, 0, T::ENDED, 0, true},
    };
    // A tremble of 6 points is too little for the view to take over, and so is a drag of 60 points
    // across its direction. Once it does take over, the container follows by the full 200 points,
    // without losing the stretch that came before.
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        addView(ScrollView::Direction::HORIZONTAL, {1200, 300});
        // With inertia the container would go on after the release and the distance would not
        // equal the finger's.
        view->setInertiaScrollEnabled(false);
        view->jumpToPercentHorizontal(50);
        Widget* button = Widget::create();
        button->setContentSize({100, 100});
        // Halfway the container is at -400, so the button's centre is on screen at 100 - 400 + 600
        // = 300 and 100 + 150 = 250.
        button->setPosition(600, 150);
        button->setTouchEnabled(true);
        std::vector<T> journal;
        button->addTouchEventListener([&journal](Ref*, T type) { journal.push_back(type); });
        if (c.inPanel) {
            Layout* panel = Layout::create();
            // As large as the inner container and at its origin, so the button keeps its place on
            // screen and only its depth in the tree differs.
            panel->setContentSize({1200, 300});
            panel->addChild(button);
            view->addChild(panel);
        } else {
            view->addChild(button);
        }
        const Vec2 start = position();

        if (c.seconds == 0) {
            tap(c.from);
        } else {
            drag(c.from, c.to, c.seconds);
        }
        frames(1);
        EXPECT_NEAR(position().x - start.x, c.containerMoves, 1e-3f);
        // The touch began at x 450, right of the button's edge at 350, so the button must hear
        // nothing at all.
        if (!c.buttonEnds) {
            EXPECT_TRUE(journal.empty());
            continue;
        }
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.front(), T::BEGAN);
        EXPECT_EQ(journal.back(), *c.buttonEnds) << "the button's touch ended the wrong way";
        // Either ending is counted, so a cancel followed by an end, or neither of them, fails.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), T::ENDED) +
                      std::count(journal.begin(), journal.end(), T::CANCELED),
                  1)
            << "a touch ends once";
        // A cancelled touch has to drop the highlight as a finished one does.
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
    addView(ScrollView::Direction::HORIZONTAL, {1200, 300});
    Node* child = Node::create();
    // 3 is the z order and 42 the tag; both have to survive the way into the inner container.
    view->addChild(child, 3, 42);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(42), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    // Just the child that was added: the view's inner container does not appear among its
    // children.
    ASSERT_EQ(view->getChildren().size(), 1u);
    view->jumpToRight();
    // The child sits at the container's origin, so it moves by the whole range of 800 along with
    // it.
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), VIEW_CORNER + Vec2(-800, 0));
    view->removeChild(child);
    EXPECT_EQ(view->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, AButtonScrolledOutOfTheWindowTakesNoTouches) {
    addView(ScrollView::Direction::HORIZONTAL, {1200, 300});
    Widget* button = Widget::create();
    button->setContentSize({100, 100});
    button->setPosition(1100, 150);  // beyond the view's right edge until scrolled to
    button->setTouchEnabled(true);
    int ended = 0;
    button->addTouchEventListener([&ended](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) ++ended;
    });
    view->addChild(button);
    // At the left end this is (1200, 250), on the button's own area but far right of the window's
    // edge at 500.
    const Vec2 outside = button->convertToWorldSpaceAR({0, 0});
    tap(outside);
    EXPECT_EQ(ended, 0);
    view->jumpToRight();
    // Lets a frame pass after the jump before the next touch.
    frames(1);
    // Worked out again, since the button has moved to x 100 + 1100 - 800 = 400, inside the window.
    tap(button->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(ended, 1);
}

} // namespace
