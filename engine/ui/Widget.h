#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/SharedCallback.h"

#include <functional>

namespace engine::ui {

// The base of the interface widgets: a node that takes touches on its own
// rectangle. A touch that begins inside is the widget's: it hears began, moved,
// and at the end either ended (released inside) or cancelled (released outside, or
// taken away). Touches also go up to the parent widget when propagation is on, so a
// scroll view learns of a drag that began on one of its buttons.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    // On by default: a touch the widget takes reaches nothing behind it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // On by default.
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }

    // One callback per widget: a new one replaces the old.
    void addTouchEventListener(TouchCallback callback) { touchCallback_.set(std::move(callback)); }

    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The normal look, as opposed to the disabled one.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed: a touch is on the widget.
    bool isHighlighted() const { return highlighted_; }

    // Whether a point in design space lies on the widget's own rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether the widget and every ancestor are visible, so a touch can reach it.
    bool isShownOnScreen() const;
    // Whether the point lies inside every clipping layout around the widget: a button
    // scrolled out of a list's window takes no touches.
    bool isInsideClippingAncestors(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    // Also how a container takes over a touch that goes on: the widget ends it
    // CANCELED at once and from then on only passes the touch's events up.
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Called with the events of the touches of the widgets inside this one; sender is
    // the widget whose touch it is, passed up unchanged through the containers between.
    // Containers such as scroll views take over a drag here.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

protected:
    ~Widget() override;

    // Looks for the pressed, normal and disabled states; buttons change images here.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    void setHighlighted(bool highlighted);
    void dispatchTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, Touch* touch);

private:
    void updatePressState();

    RefPtr<EventListenerTouchOneByOne> touchListener_;
    SharedCallback<TouchCallback> touchCallback_;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    // The touch under way was cancelled: what else comes of it only goes up.
    bool touchTaken_ = false;
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
};

} // namespace engine::ui
