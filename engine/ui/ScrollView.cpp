/*
 * Moves an inner container behind a clipping view, by touch, timed motion or inertia, and reports
 * the movement through events. Children live in the container, whose position runs from view minus
 * content up to 0: x = 0 shows the left end and y = 0 the bottom. Touches, the view's own or
 * passed on by child widgets, go through pressTouch(), moveTouch() and releaseTouch(); the release
 * may start a motion, which update() advances. Moves pass through moveContainer(), which calls
 * event handlers. These may start or stop motions, so motionSerial_ changes whenever one starts or
 * ends.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/TimeTolerance.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// How far a touch must travel along a scrolling direction before the view scrolls
// (and takes it from the widget it began on): less is a tap with a trembling finger.
constexpr float DRAG_THRESHOLD = 10;
// Past an edge the container keeps this share of the finger's movement.
constexpr float BOUNCE_FOLLOW = 0.5f;
// The finger's speed at release is its movement over this last stretch of time.
constexpr double VELOCITY_WINDOW = 0.1;
// Inertia loses speed exponentially, at this rate per second; much faster past an
// edge, where the bounce takes over once it has almost stopped.
constexpr float INERTIA_DECAY = 3;
constexpr float OVERSHOOT_DECAY = 30;
// Points per second under which inertia neither starts nor goes on.
constexpr float MIN_INERTIA_SPEED = 10;
constexpr float BOUNCE_BACK_TIME = 0.3f;
// Counted in seconds from the last scrolling move; the fade begins when this has run out.
constexpr float BAR_HIDE_DELAY = 0.2f;
constexpr float BAR_FADE_TIME = 0.2f;
// Above the inner container.
constexpr int BAR_Z_ORDER = 1;
// Keeps rounding errors at an edge from looking like a new arrival there.
constexpr float EDGE_TOLERANCE = 1e-3f;

// Whether a move from one coordinate to another arrives at an edge, or past it, from
// inside; side is +1 for an upper bound, -1 for a lower one.
bool arrivesAt(float from, float to, float edge, float side) {
    // With the upper edge at 0, going from -5 to 0 counts, while going from 0 to 10 does not,
    // since it began at the edge.
    return (from - edge) * side < -EDGE_TOLERANCE && (to - edge) * side >= -EDGE_TOLERANCE;
}

float clampPercent(float percent) {
    return std::clamp(percent, 0.f, 100.f) / 100;
}
} // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init()) return false;
    // The container passes opacity and tint on to its children, so fading the view also fades its
    // content.
    inner_ = Layout::create();
    inner_->setCascadeOpacityEnabled(true);
    inner_->setCascadeColorEnabled(true);
    // The two-argument form is the base's own insertion; the others come back here.
    Layout::addChild(inner_.get(), 0);
    verticalBar_ = LayerColor::create(Color4B{}, 0, 0);
    horizontalBar_ = LayerColor::create(Color4B{}, 0, 0);
    Layout::addChild(verticalBar_.get(), BAR_Z_ORDER);
    Layout::addChild(horizontalBar_.get(), BAR_Z_ORDER);
    setClippingEnabled(true);
    setTouchEnabled(true);
    // Sizes the container and lays out the bars for the first time; a subclass's override runs
    // here too, so it must cope with having no items.
    refreshView();
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    refreshView();
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    refreshView();
}

// Setting the present size again refits the container to the view, clamps its position and lays
// out the bars. Subclasses override this to place their items first.
void ScrollView::refreshView() {
    setInnerContainerSize(getInnerContainerSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    // Never smaller than the view, which keeps the lower bound at or below 0. The clamping below
    // depends on that order.
    const Size fitted{std::max(size.width, view.width), std::max(size.height, view.height)};
    const Vec2 old = getInnerContainerPosition();
    // The top edge is what stays put on a resize. In a view 100 high, content 300 high at y = -200
    // has its top at 100; grown to 400 it moves to -300 and the top is still at 100.
    const float top = old.y + getInnerContainerSize().height;
    inner_->setContentSize(fitted);
    const Vec2 position = clampToBounds({old.x, top - fitted.height});
    if (position != old) moveContainer(position, false);
    refreshScrollBars();
}

// The position is taken as given, without clamping. A running motion is stopped first, or its next
// step would overwrite the new place.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    stopAutoScroll();
    moveContainer(position, false);
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    inner_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

// For a view 100 high and content 300 high the lowest y is -200, which brings the content's top to
// the view's top.
Vec2 ScrollView::getMinContainerPosition() const {
    const Size view = getContentSize();
    const Size content = getInnerContainerSize();
    return {view.width - content.width, view.height - content.height};
}

Vec2 ScrollView::getMaxContainerPosition() const {
    return {0, 0};
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    const Vec2 low = getMinContainerPosition();
    const Vec2 high = getMaxContainerPosition();
    return {std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y)};
}

// Along a direction that does not scroll, the container keeps its present coordinate whatever was
// asked for.
Vec2 ScrollView::keepFixedAxes(const Vec2& position) const {
    const Vec2& current = getInnerContainerPosition();
    return {scrollsHorizontally() ? position.x : current.x, scrollsVertically() ? position.y : current.y};
}

bool ScrollView::isOutOfBounds() const {
    return clampToBounds(getInnerContainerPosition()) != getInnerContainerPosition();
}

// Percentages count from the left and from the top, hence the reversed y. With both lower bounds
// at -200, 25 percent gives x = -50 and y = -150.
Vec2 ScrollView::percentPosition(const Vec2& percent) const {
    const Vec2 low = getMinContainerPosition();
    return {low.x * clampPercent(percent.x), low.y * (1 - clampPercent(percent.y))};
}

// Places a node by its lower-left corner, whatever its anchor point is.
void ScrollView::setCornerPosition(Node* node, const Vec2& corner) {
    node->setPosition(node->isIgnoreAnchorPointForPosition() ? corner : corner + node->getAnchorPointInPoints());
}

void ScrollView::dispatchScrollEvent(EventType type) {
    eventCallback_(this, type);
}

void ScrollView::moveContainer(const Vec2& position, bool scrolling) {
    const Vec2 old = getInnerContainerPosition();
    const Vec2 low = getMinContainerPosition();
    const Vec2 high = getMaxContainerPosition();
    // Moved before any event goes out, so handlers read the new position.
    inner_->setPosition(position);
    // An auto-hiding bar shows while the view scrolls, not for jumps and resizes.
    if (scrolling) barIdle_ = 0;
    refreshScrollBars();

    dispatchScrollEvent(EventType::CONTAINER_MOVED);
    if (scrolling) dispatchScrollEvent(EventType::SCROLLING);
    // Edge events are sent on arrival from inside, so resting at an edge or moving further past it
    // does not repeat them.
    if (scrollsHorizontally()) {
        if (arrivesAt(old.x, position.x, high.x, 1)) dispatchScrollEvent(EventType::SCROLL_TO_LEFT);
        if (arrivesAt(old.x, position.x, low.x, -1)) dispatchScrollEvent(EventType::SCROLL_TO_RIGHT);
    }
    if (scrollsVertically()) {
        if (arrivesAt(old.y, position.y, low.y, -1)) dispatchScrollEvent(EventType::SCROLL_TO_TOP);
        if (arrivesAt(old.y, position.y, high.y, 1)) dispatchScrollEvent(EventType::SCROLL_TO_BOTTOM);
    }
}

// Jumps.

void ScrollView::jumpToTop() {
    // The top is the lowest y, because the container must be pushed down for its upper end to
    // show.
    setInnerContainerPosition({getInnerContainerPosition().x, getMinContainerPosition().y});
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition({getInnerContainerPosition().x, getMaxContainerPosition().y});
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition({getMaxContainerPosition().x, getInnerContainerPosition().y});
}

void ScrollView::jumpToRight() {
    setInnerContainerPosition({getMinContainerPosition().x, getInnerContainerPosition().y});
}

void ScrollView::jumpToPercentVertical(float percent) {
    // The unused axis gets a dummy 0, and just the y of the result is taken.
    setInnerContainerPosition({getInnerContainerPosition().x, percentPosition({0, percent}).y});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    setInnerContainerPosition({percentPosition({percent, 0}).x, getInnerContainerPosition().y});
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    setInnerContainerPosition(percentPosition(percent));
}

// Automatic motion.

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToInnerContainerPosition({getInnerContainerPosition().x, getMinContainerPosition().y}, time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToInnerContainerPosition({getInnerContainerPosition().x, getMaxContainerPosition().y}, time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated) {
    scrollToInnerContainerPosition({getMaxContainerPosition().x, getInnerContainerPosition().y}, time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
    scrollToInnerContainerPosition({getMinContainerPosition().x, getInnerContainerPosition().y}, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    scrollToInnerContainerPosition({getInnerContainerPosition().x, percentPosition({0, percent}).y}, time,
                                   attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    scrollToInnerContainerPosition({percentPosition({percent, 0}).x, getInnerContainerPosition().y}, time,
                                   attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated) {
    scrollToInnerContainerPosition(percentPosition(percent), time, attenuated);
}

void ScrollView::scrollToInnerContainerPosition(const Vec2& position, float time, bool attenuated) {
    // Unlike a jump, a scroll is held to the bounds and to the directions that scroll.
    const Vec2 target = clampToBounds(keepFixedAxes(position));
    if (time <= 0) {
        setInnerContainerPosition(target);
    } else if (target == getInnerContainerPosition()) {
        // Already at the target, but a running motion would carry the container away again.
        stopAutoScroll();
    } else {
        startMotion(Motion::AUTO_SCROLL, target, time, attenuated);
    }
}

void ScrollView::stopAutoScroll() {
    if (motion_ != Motion::NONE) finishMotion();
}

// Replaces a running motion without sending AUTOSCROLL_ENDED for it. The new serial tells a step
// that is still in progress that its motion is no longer the current one.
void ScrollView::startMotion(Motion motion, const Vec2& target, float time, bool attenuated) {
    motion_ = motion;
    ++motionSerial_;
    motionStart_ = getInnerContainerPosition();
    motionTarget_ = target;
    motionElapsed_ = 0;
    motionDuration_ = time;
    motionAttenuated_ = attenuated;
}

void ScrollView::startBounceBack() {
    const Vec2 position = getInnerContainerPosition();
    const Vec2 target = clampToBounds(position);
    // Started before the events, so a motion begun by a handler replaces the bounce and not the
    // other way round.
    startMotion(Motion::BOUNCE_BACK, target, BOUNCE_BACK_TIME, true);
    if (position.x > target.x) dispatchScrollEvent(EventType::BOUNCE_LEFT);
    if (position.x < target.x) dispatchScrollEvent(EventType::BOUNCE_RIGHT);
    // Content pulled below its top position: at y = -230 with a lower bound of -200, the target is
    // -200 and the top bounces.
    if (position.y < target.y) dispatchScrollEvent(EventType::BOUNCE_TOP);
    if (position.y > target.y) dispatchScrollEvent(EventType::BOUNCE_BOTTOM);
}

void ScrollView::finishMotion() {
    // The state is cleared before the event, so a handler sees the view at rest and can start a
    // motion of its own.
    motion_ = Motion::NONE;
    ++motionSerial_;
    velocity_ = {};
    dispatchScrollEvent(EventType::AUTOSCROLL_ENDED);
    // The handler may have started another motion; the drag's scrolling ends after it.
    if (motion_ == Motion::NONE && scrollingEndPending_) {
        // Cleared before sending, so one drag gives one SCROLLING_ENDED even if the handler comes
        // back here.
        scrollingEndPending_ = false;
        dispatchScrollEvent(EventType::SCROLLING_ENDED);
    }
}

void ScrollView::update(float dt) {
    // Event handlers called below may drop the last outside reference to the view.
    RefPtr<ScrollView> keepAlive(this);
    // Sum of the frame times; touches are timed against it, so drag samples within one frame share
    // a time.
    clock_ += dt;
    if (motion_ == Motion::INERTIA) {
        advanceInertia(dt);
    } else if (motion_ != Motion::NONE) {
        advanceTimedMotion(dt);
    }
    // Motion and the setters lay the bars out; what is left is the auto-hide fade.
    const std::uint8_t opacity = barOpacity();
    barIdle_ = dragging_ ? 0 : barIdle_ + dt;
    // Compares the rounded opacities before and after the step, so the bars are laid out again
    // only when the fade is visible.
    if (barOpacity() != opacity) refreshScrollBars();
}

void ScrollView::advanceTimedMotion(float dt) {
    motionElapsed_ += dt;
    // The last step uses the target itself, so no rounding error is left at the end.
    const bool done = motionElapsed_ + TIME_TOLERANCE >= motionDuration_;
    Vec2 position = motionTarget_;
    if (!done) {
        float progress = static_cast<float>(motionElapsed_ / motionDuration_);
        // Fast at first and slowing to a stop: at half the time, 1 - 0.5 cubed = 0.875 of the way
        // is done.
        if (motionAttenuated_) progress = 1 - std::pow(1 - progress, 3.f);
        position = motionStart_ + (motionTarget_ - motionStart_) * progress;
    }
    // A handler may start another motion during the move; without this comparison, finishMotion()
    // would end that new one.
    const std::uint64_t serial = motionSerial_;
    moveContainer(position, true);
    if (done && serial == motionSerial_) finishMotion();
}

void ScrollView::advanceInertia(float dt) {
    const Vec2 low = getMinContainerPosition();
    const Vec2 high = getMaxContainerPosition();
    // Exponential decay integrated over the step, so the course is the same at any frame rate.
    auto step = [&](float& position, float& speed, float lowEdge, float highEdge) {
        // Past an edge but already coming back inside, the gentle rate applies.
        const bool goingPast = (position > highEdge && speed > 0) || (position < lowEdge && speed < 0);
        const float rate = goingPast ? OVERSHOOT_DECAY : INERTIA_DECAY;
        const float decay = std::exp(-rate * dt);
        // The exact distance for this step. Summed over time it approaches speed / rate: 300
        // points per second covers at most 100 points inside the bounds, but 10 past an edge.
        position += speed * (1 - decay) / rate;
        speed *= decay;
        // Without bouncing, inertia stops dead at the edge, and just on the axis that reached it.
        if (!bounce_ && (position > highEdge || position < lowEdge)) {
            position = std::clamp(position, lowEdge, highEdge);
            speed = 0;
        }
    };
    Vec2 position = getInnerContainerPosition();
    step(position.x, velocity_.x, low.x, high.x);
    step(position.y, velocity_.y, low.y, high.y);
    const std::uint64_t serial = motionSerial_;
    if (position != getInnerContainerPosition()) moveContainer(position, true);
    // Leaves when a handler replaced or ended this motion, or when there is still speed to spend
    // on the next update.
    if (serial != motionSerial_ || velocity_.length() >= MIN_INERTIA_SPEED) return;
    if (isOutOfBounds()) {
        startBounceBack();
    } else {
        finishMotion();
    }
}

// Touches.

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    RefPtr<ScrollView> keepAlive(this);
    // A touch the base class refuses does not start a drag.
    if (!Layout::onTouchBegan(touch, event)) return false;
    pressTouch(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<ScrollView> keepAlive(this);
    Layout::onTouchMoved(touch, event);
    moveTouch(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ScrollView> keepAlive(this);
    Layout::onTouchEnded(touch, event);
    releaseTouch(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<ScrollView> keepAlive(this);
    Layout::onTouchCancelled(touch, event);
    releaseTouch(touch);
}

// Lets a drag begin on a child widget, such as a button in the list. The child's touch is followed
// alongside, and once it turns into a drag the child's own touch is cancelled. With touch or the
// view disabled, the event goes to the base class untouched.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isTouchEnabled() || !isEnabled()) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    // A CANCELED report caused by the cancellation below would otherwise reach releaseTouch() and
    // end the drag that has just begun.
    if (cancellingChild_) return;
    RefPtr<ScrollView> keepAlive(this);
    switch (type) {
    case TouchEventType::BEGAN:
        pressTouch(touch);
        break;
    case TouchEventType::MOVED:
        // True just for the move that starts the drag, so the child is cancelled once.
        if (moveTouch(touch)) {
            // The child's cancel handler may remove it from the view while its method is still
            // running.
            RefPtr<Widget> keepSender(sender);
            cancellingChild_ = true;
            sender->onTouchCancelled(touch, nullptr);
            cancellingChild_ = false;
        }
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        releaseTouch(touch);
        break;
    }
}

void ScrollView::pressTouch(Touch* touch) {
    // One finger drags; the same touch may also arrive twice (from a child that does
    // not swallow it and from the view's own listener).
    if (touchId_ != -1) return;
    // A finger put down catches a moving view where it is.
    stopAutoScroll();
    touchId_ = touch->getId();
    touchStart_ = touch->getLocation();
    touchLast_ = touchStart_;
    touchStartContainer_ = getInnerContainerPosition();
    touchStartTime_ = clock_;
    dragging_ = false;
    samples_.clear();
}

bool ScrollView::moveTouch(Touch* touch) {
    // Other fingers have no effect while the first one is down.
    if (touch->getId() != touchId_) return false;
    const Vec2 location = touch->getLocation();
    Vec2 delta = location - touchLast_;
    bool tookOver = false;
    if (!dragging_) {
        const Vec2 moved = location - touchStart_;
        // Stays 0 when no direction scrolls, so such a view does not start a drag.
        float distance = 0;
        if (scrollsHorizontally() && scrollsVertically()) {
            distance = moved.length();
        } else if (scrollsHorizontally()) {
            distance = std::fabs(moved.x);
        } else if (scrollsVertically()) {
            distance = std::fabs(moved.y);
        }
        // The movement must exceed the threshold: 10 points is still a tap, and 11 starts the drag
        // with all 11 applied.
        if (distance <= DRAG_THRESHOLD) return false;
        // The whole way from the touch-down counts, so the content stays under the finger.
        delta = moved;
        dragging_ = true;
        tookOver = true;
        dispatchScrollEvent(EventType::SCROLLING_BEGAN);
    }
    touchLast_ = location;
    // Dropping the fixed axis here also keeps it out of the samples, and so out of the release
    // speed.
    delta = {scrollsHorizontally() ? delta.x : 0, scrollsVertically() ? delta.y : 0};
    // Old samples are dropped as new ones arrive, so a long drag does not pile them up.
    std::erase_if(samples_, [this](const DragSample& s) { return s.time < clock_ - VELOCITY_WINDOW - TIME_TOLERANCE; });
    // Records the finger's movement, not the container's, which may be halved past an edge or
    // stopped at it.
    samples_.push_back({clock_, delta});
    const Vec2 position = draggedPosition(delta);
    if (position != getInnerContainerPosition()) moveContainer(position, true);
    return tookOver;
}

// With the edge at 0 and the container 10 past it, the finger counts as 20 past. Moving 10 further
// gives 30, so the container goes to 15; moving 30 back gives -10, inside the bounds, where it
// follows fully.
Vec2 ScrollView::draggedPosition(const Vec2& delta) const {
    // Past an edge the finger's measure is the overshoot divided by the share the
    // container follows; moving there and back again returns to the same place.
    auto follow = [this](float position, float by, float low, float high) {
        // Without bouncing the container stops at the edge however far the finger goes.
        if (!bounce_) return std::clamp(position + by, low, high);
        auto toFinger = [&](float p) {
            if (p > high) return high + (p - high) / BOUNCE_FOLLOW;
            if (p < low) return low + (p - low) / BOUNCE_FOLLOW;
            return p;
        };
        const float finger = toFinger(position) + by;
        if (finger > high) return high + (finger - high) * BOUNCE_FOLLOW;
        if (finger < low) return low + (finger - low) * BOUNCE_FOLLOW;
        return finger;
    };
    const Vec2 low = getMinContainerPosition();
    const Vec2 high = getMaxContainerPosition();
    const Vec2& current = getInnerContainerPosition();
    return {follow(current.x, delta.x, low.x, high.x), follow(current.y, delta.y, low.y, high.y)};
}

Vec2 ScrollView::releaseVelocity() const {
    // A touch younger than the window is measured over its own age: 20 points in 0.05 seconds is
    // 400 points per second, not 200.
    const double span = std::min(VELOCITY_WINDOW, clock_ - touchStartTime_);
    // Down and up at the same clock time would otherwise divide by zero.
    if (span < TIME_TOLERANCE) return {};
    Vec2 moved;
    for (const DragSample& sample : samples_) {
        // A finger that rested for the whole window before lifting has no samples left here, so
        // its speed is 0 and no inertia follows.
        if (sample.time > clock_ - VELOCITY_WINDOW + TIME_TOLERANCE) moved += sample.delta;
    }
    return moved / static_cast<float>(span);
}

void ScrollView::releaseTouch(Touch* touch) {
    if (touch->getId() != touchId_) return;
    const bool dragged = dragging_;
    // This is how far the container moved since the touch began, which past an edge is less than
    // the finger did. A tap gives zero for both values.
    const Vec2 moved = dragged ? getInnerContainerPosition() - touchStartContainer_ : Vec2();
    const Vec2 velocity = dragged ? releaseVelocity() : Vec2();
    // The touch is forgotten before onDragReleased(), so that handlers and overrides called from
    // there find the drag over and may begin a new motion.
    touchId_ = -1;
    dragging_ = false;
    samples_.clear();
    // SCROLLING_ENDED waits for the motion that follows the drag. If none was started it is sent
    // below, otherwise finishMotion() sends it.
    scrollingEndPending_ = dragged;
    onDragReleased(moved, velocity);
    if (motion_ == Motion::NONE && scrollingEndPending_) {
        scrollingEndPending_ = false;
        dispatchScrollEvent(EventType::SCROLLING_ENDED);
    }
}

// Runs after taps too, so a view caught in mid-bounce and let go still returns to its bounds. That
// return takes precedence over inertia.
void ScrollView::onDragReleased(const Vec2&, const Vec2& velocity) {
    if (isOutOfBounds()) {
        startBounceBack();
    } else if (inertia_ && velocity.length() >= MIN_INERTIA_SPEED) {
        // Set directly because inertia has no target or duration; it runs until its speed is used
        // up.
        motion_ = Motion::INERTIA;
        ++motionSerial_;
        velocity_ = velocity;
    }
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    // Off the scene the touch is forgotten, or its id would block new touches after the next
    // onEnter(). A running motion keeps its state and goes on when updates resume.
    touchId_ = -1;
    dragging_ = false;
    samples_.clear();
    Layout::onExit();
}

// Scroll bars.

void ScrollView::setScrollBarEnabled(bool enabled) {
    barEnabled_ = enabled;
    refreshScrollBars();
}

void ScrollView::setScrollBarColor(const Color3B& color) {
    barColor_ = color;
    refreshScrollBars();
}

void ScrollView::setScrollBarWidth(float width) {
    barWidth_ = width;
    refreshScrollBars();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& position) {
    verticalBarCorner_ = position;
    horizontalBarCorner_ = position;
    refreshScrollBars();
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& position) {
    verticalBarCorner_ = position;
    refreshScrollBars();
}

void ScrollView::setScrollBarPositionFromCornerForHorizontal(const Vec2& position) {
    horizontalBarCorner_ = position;
    refreshScrollBars();
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
    barAutoHide_ = enabled;
    refreshScrollBars();
}

// With auto-hide the bar is opaque for the first 0.2 seconds without scrolling, fades during the
// next 0.2 and is gone from 0.4 on.
std::uint8_t ScrollView::barOpacity() const {
    if (!barAutoHide_) return 255;
    const float fading = std::clamp((barIdle_ - BAR_HIDE_DELAY) / BAR_FADE_TIME, 0.f, 1.f);
    return static_cast<std::uint8_t>(std::lround(255 * (1 - fading)));
}

void ScrollView::refreshScrollBars() {
    const std::uint8_t opacity = barOpacity();
    layOutBar(verticalBar_.get(), true, opacity);
    layOutBar(horizontalBar_.get(), false, opacity);
}

void ScrollView::layOutBar(LayerColor* bar, bool vertical, std::uint8_t opacity) {
    const bool scrolls = vertical ? scrollsVertically() : scrollsHorizontally();
    // A fully faded bar is hidden, which also skips its layout below.
    bar->setVisible(barEnabled_ && scrolls && opacity > 0);
    if (!bar->isVisible()) return;
    bar->setColor(barColor_);
    bar->setOpacity(opacity);

    const Size view = getContentSize();
    const Size content = getInnerContainerSize();
    const Vec2 position = getInnerContainerPosition();
    const Vec2 low = getMinContainerPosition();
    const Vec2 corner = vertical ? verticalBarCorner_ : horizontalBarCorner_;
    const float viewLength = vertical ? view.height : view.width;
    const float contentLength = vertical ? content.height : content.width;
    // The corner distance is left free at both ends: a view 200 long with a distance of 10 has a
    // track of 180. Distances larger than the view give 0, not a negative length.
    const float track = std::max(0.f, viewLength - 2 * (vertical ? corner.y : corner.x));
    const float shown = contentLength > 0 ? viewLength / contentLength : 1;
    // The bar takes the visible share of the track: with 200 of 800 shown, 180 * 0.25 = 45. It is
    // no shorter than its width, unless the track itself is; the inner minimum keeps the clamp's
    // bounds in order.
    const float length = std::clamp(track * shown, std::min(barWidth_, track), track);
    // How far along its track the bar is: 0 with the top (left) end shown.
    const float range = vertical ? low.y : low.x;
    // A range of 0 means that the content fits, and dividing by it must be avoided. With a
    // vertical range of -600 and y = -150, the bar is 450 / 600 = 0.75 of the way down.
    const float along = range < 0 ? std::clamp(vertical ? (position.y - low.y) / -range : position.x / range, 0.f, 1.f)
                                  : 0.f;
    if (vertical) {
        bar->setContentSize({barWidth_, length});
        // Going down the content lowers the bar, so its y falls from the upper end of the track to
        // corner.y. With the numbers above it is 200 - 10 - 45 - 0.75 * 135 = 43.75.
        bar->setPosition(view.width - corner.x - barWidth_ / 2,
                         view.height - corner.y - length - along * (track - length));
    } else {
        bar->setContentSize({length, barWidth_});
        // Here the bar starts at the left end and moves right, and the corner's y gives the height
        // of its centre line.
        bar->setPosition(corner.x + along * (track - length), corner.y - barWidth_ / 2);
    }
}

} // namespace engine::ui
