#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"
#include "engine/ui/SharedCallback.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine::ui {

// A window onto a larger inner container that the finger drags about. Children added
// to the view go into the container, whose lower-left corner is placed in the view's
// space: on an axis it ranges from (view - container) to 0, so x = 0 shows the left
// end and y = view height - container height the top. The view clips to its rectangle.
//
// Motion (inertia, bounce back, scrolling to a place) advances in update() by the
// frame's time, so it takes the same course at any frame rate.
//
// Touches: the view claims touches on its rectangle, and it also hears the touches of
// the widgets inside it (interceptTouchEvent). Once such a drag has moved further
// than a small threshold along a direction the view scrolls in, the view takes it over
// and cancels it for the child (onTouchCancelled), so a button that a drag began on
// ends CANCELED rather than ENDED. Nested scroll views do not share a drag: the
// innermost one with touches enabled takes the drags of the widgets inside it.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    // For every change of the container's position, in this order: CONTAINER_MOVED;
    // SCROLLING when the change comes from dragging or automatic motion (not from a
    // jump or a set position); SCROLL_TO_<edge> when the container arrives at an edge
    // from inside. BOUNCE_<edge> when the container starts back towards an edge it was
    // pulled or thrown past. SCROLLING_BEGAN when a drag starts moving the container;
    // SCROLLING_ENDED when the view is at rest again after it (after the inertia or
    // the bounce that followed). AUTOSCROLL_ENDED when an automatic motion (inertia,
    // bounce back, scrolling to a place) ends, however it ends.
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // Vertical, touch enabled, clipping, inertia and an auto-hiding scroll bar on,
    // bounce off.
    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    // Never smaller than the view on either axis. What was at the view's top-left
    // corner stays there, as far as the new bounds allow.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    // Placed as given, even outside the bounds; ends any automatic motion.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }
    Layout* getInnerContainer() const { return inner_.get(); }

    // Children live in the inner container. (Seen through a Node pointer, the view's
    // own children are the container and the scroll bars.)
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const std::vector<Node*>& getChildren() const { return inner_->getChildren(); }
    std::size_t getChildrenCount() const { return inner_->getChildrenCount(); }
    Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
    Node* getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return inner_->getChildByName<T>(name);
    }

    // Dragged past an edge, the container follows the finger at half its pace and
    // returns to the edge after the release. Without bounce it stops at the edges.
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    // After a release the container keeps the finger's speed and slows down.
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    // A bar for each direction the view scrolls in: the vertical one along the right
    // edge, the horizontal one along the bottom. Its length shows the visible part.
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return barEnabled_; }
    void setScrollBarColor(const Color3B& color);
    const Color3B& getScrollBarColor() const { return barColor_; }
    // The bar's thickness.
    void setScrollBarWidth(float width);
    float getScrollBarWidth() const { return barWidth_; }
    // Vertical bar: x from the right edge to the bar's centre line, y from the bottom
    // and from the top to its ends. Horizontal bar: x from the left and right edges to
    // its ends, y from the bottom edge to its centre line.
    void setScrollBarPositionFromCorner(const Vec2& position);
    void setScrollBarPositionFromCornerForVertical(const Vec2& position);
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& position);
    const Vec2& getScrollBarPositionFromCornerForVertical() const { return verticalBarCorner_; }
    const Vec2& getScrollBarPositionFromCornerForHorizontal() const { return horizontalBarCorner_; }
    // On: the bar shows while the view scrolls (dragged or moving by itself) and fades
    // out shortly after. Off: it is always shown.
    void setScrollBarAutoHideEnabled(bool enabled);
    bool isScrollBarAutoHideEnabled() const { return barAutoHide_; }

    // One callback per view: a new one replaces the old.
    void addEventListener(EventCallback callback) { eventCallback_.set(std::move(callback)); }

    // Jumps end any automatic motion and place the container at once.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left) end, 100 the bottom (right) end.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    // Automatic motion to a place within the bounds, arriving exactly after the given
    // time; attenuated, it slows down towards the end instead of keeping one speed.
    // A time of 0 jumps; a place the container is already at ends any motion and
    // starts none.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    // Only the axes the view scrolls in change.
    void scrollToInnerContainerPosition(const Vec2& position, float time, bool attenuated);
    // Ends inertia, bounce back or scrolling to a place, leaving the container where it is.
    void stopAutoScroll();
    bool isAutoScrolling() const { return motion_ != Motion::NONE; }
    // A finger is moving the container.
    bool isDragging() const { return dragging_; }

    // Fits the container and the scroll bars to the view; subclasses lay out their
    // items here. Runs after the view's size or direction changes.
    virtual void refreshView();

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ~ScrollView() override;

    // What a release does, given how far the touch moved the container and the
    // finger's speed in points per second (both zero when the touch did not drag):
    // here, bounce back when past an edge, else inertia.
    virtual void onDragReleased(const Vec2& moved, const Vec2& velocity);

    // The container's lower and upper bounds on each axis.
    Vec2 getMinContainerPosition() const;
    Vec2 getMaxContainerPosition() const;
    bool scrollsHorizontally() const { return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH; }
    bool scrollsVertically() const { return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH; }

    // Places a node by its lower-left corner, whatever its anchor point.
    static void setCornerPosition(Node* node, const Vec2& corner);

private:
    enum class Motion { NONE, AUTO_SCROLL, INERTIA, BOUNCE_BACK };
    struct DragSample {
        double time;
        Vec2 delta;
    };

    void dispatchScrollEvent(EventType type);
    void moveContainer(const Vec2& position, bool scrolling);
    Vec2 clampToBounds(const Vec2& position) const;
    // The container's position for percentages of the way from the top-left end.
    Vec2 percentPosition(const Vec2& percent) const;
    Vec2 keepFixedAxes(const Vec2& position) const;
    bool isOutOfBounds() const;

    void pressTouch(Touch* touch);
    // True when this move made the view take the drag over.
    bool moveTouch(Touch* touch);
    void releaseTouch(Touch* touch);
    Vec2 draggedPosition(const Vec2& delta) const;
    Vec2 releaseVelocity() const;

    void startMotion(Motion motion, const Vec2& target, float time, bool attenuated);
    void startBounceBack();
    void finishMotion();
    void advanceTimedMotion(float dt);
    void advanceInertia(float dt);

    void refreshScrollBars();
    // The bars' opacity for the time since the container last moved.
    std::uint8_t barOpacity() const;
    void layOutBar(LayerColor* bar, bool vertical, std::uint8_t opacity);

    RefPtr<Layout> inner_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool inertia_ = true;
    SharedCallback<EventCallback> eventCallback_;

    RefPtr<LayerColor> verticalBar_;
    RefPtr<LayerColor> horizontalBar_;
    bool barEnabled_ = true;
    bool barAutoHide_ = true;
    Color3B barColor_{128, 128, 128};
    float barWidth_ = 4;
    Vec2 verticalBarCorner_{5, 5};
    Vec2 horizontalBarCorner_{5, 5};
    // Time since the container last moved, for auto-hiding: hidden until it first moves.
    float barIdle_ = std::numeric_limits<float>::infinity();

    // The touch that may drag; -1 for none.
    int touchId_ = -1;
    Vec2 touchStart_;
    Vec2 touchLast_;
    Vec2 touchStartContainer_;
    double touchStartTime_ = 0;
    bool dragging_ = false;
    std::vector<DragSample> samples_;
    // Set while a child is told its touch is gone, so its echo is not taken for a release.
    bool cancellingChild_ = false;

    double clock_ = 0;
    Motion motion_ = Motion::NONE;
    // Counts the motions started, so a step can tell whether an event handler replaced its motion.
    std::uint64_t motionSerial_ = 0;
    Vec2 motionStart_;
    Vec2 motionTarget_;
    double motionElapsed_ = 0;
    double motionDuration_ = 0;
    bool motionAttenuated_ = false;
    Vec2 velocity_;
    // A drag's motion is still running: SCROLLING_ENDED follows its end.
    bool scrollingEndPending_ = false;
};

} // namespace engine::ui
