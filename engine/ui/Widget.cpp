/*
 * Turns the dispatcher's one-by-one touches into a widget's pressed look, its callback and the
 * reports its parent widgets get. The listener's four handlers call the virtual onTouch methods,
 * so a subclass changes the behaviour by overriding those. At each event the parents hear before
 * the widget's own callback, which lets a container cancel the touch first; touchTaken_ then
 * carries that decision through the rest of the touch.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

#include <utility>

namespace engine::ui {

namespace {
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
} // namespace

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

Widget::~Widget() = default;

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    // The listener's existence is the enabled state, so this return keeps a repeated enabling from
    // registering a second listener.
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        dispatcher()->removeEventListener(touchListener_.get());
        touchListener_.reset();
        return;
    }
    touchListener_ = EventListenerTouchOneByOne::create();
    // Each enabling makes a new listener, so the stored choice is handed over here;
    // setSwallowTouches may have been called while there was none.
    touchListener_->setSwallowTouches(swallowTouches_);
    touchListener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touchListener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    touchListener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    touchListener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    updatePressState();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    updatePressState();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    updatePressState();
}

// Disabled wins over pressed: a highlighted widget that is disabled shows the disabled look, and
// if enabled again while still highlighted it goes back to pressed, not normal.
void Widget::updatePressState() {
    if (!bright_ || !enabled_) {
        onPressStateChangedToDisabled();
    } else if (highlighted_) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::isInsideClippingAncestors(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(node);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    return dynamic_cast<Widget*>(getParent());
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    touchBegan_ = touch->getLocation();
    if (!enabled_ || !isShownOnScreen() || !hitTest(touchBegan_) || !isInsideClippingAncestors(touchBegan_)) {
        return false;
    }
    // A callback may remove this widget; it lives until the handler returns.
    RefPtr<Widget> keepAlive(this);
    // A cancelled touch may leave this mark set with no later event to clear it, so a new touch
    // has to start without it.
    touchTaken_ = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchMoved_ = touch->getLocation();
    // Once the touch is taken over, the look stays unpressed even if the finger comes back inside.
    if (!touchTaken_) setHighlighted(hitTest(touchMoved_));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    // A container may have taken the touch over just now.
    if (!touchTaken_) dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchEnded_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Tests and clears the mark in one step: a touch taken over has already ended in CANCELED, so
    // it must not reach the callback a second time.
    if (std::exchange(touchTaken_, false)) return;
    // The last move decides, not a new test of the release point: moved outside and released there
    // gives CANCELED, moved back inside first gives ENDED. It is read before the next line clears
    // it.
    const bool inside = highlighted_;
    setHighlighted(false);
    dispatchTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchEnded_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    // The end of a touch cancelled earlier, when a container took it over.
    if (touchTaken_) {
        touchTaken_ = false;
        return;
    }
    // Set before the callback runs; the touch's final event finds the mark, clears it and stops
    // there.
    touchTaken_ = true;
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
}

// Each widget on the way applies its own propagation setting, so one that has it off ends the
// climb for everything inside it.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagateTouches_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!propagateTouches_) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    touchCallback_(this, type);
}

} // namespace engine::ui
