#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Node;

// Delivers touches, keys and custom events to listeners in priority order: fixed
// negative priorities, then the scene graph from front to back, then fixed positive
// priorities. Listeners of nodes that are not running, paused or disabled listeners,
// and every listener while input is held (InputHold), are passed over.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0, which is the scene graph's place.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom-event listener with fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // Pausing a node's listeners leaves its children's working unless recursive.
    void pauseEventListenersForTarget(const Node* node, bool recursive = false);
    void resumeEventListenersForTarget(const Node* node, bool recursive = false);

    // False while any InputHold of this dispatcher lives: nothing is delivered then.
    bool isEnabled() const { return holds_ == 0; }
    // Scene transitions hold input apart from the screens' holds, so that no screen
    // letting go of its own while a transition runs lets taps reach either scene.
    void setHeldForTransition(bool held) { heldForTransition_ = held; }
    bool isHeldForTransition() const { return heldForTransition_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Input from the platform, in design coordinates. Each finger is known by its id
    // from its touch-down to its touch-up or cancellation.
    void handleTouchBegan(int id, const Vec2& location);
    void handleTouchMoved(int id, const Vec2& location);
    void handleTouchEnded(int id, const Vec2& location);
    void handleTouchCancelled(int id, const Vec2& location);
    void handleKey(KeyCode key, bool pressed);

private:
    void addListener(EventListener* listener);
    // The active listeners of a kind in the order they are asked: only those of the named
    // custom event, or (touch one by one) only those that claimed one of the touches.
    std::vector<RefPtr<EventListener>> listenersInOrder(EventListener::Kind kind,
                                                        const std::string* customName = nullptr,
                                                        const std::vector<Touch*>* claimingOneOf = nullptr) const;
    bool isActive(const EventListener* listener) const;
    void dispatchTouchEvent(EventTouch* event);
    void dispatchOneByOne(EventTouch* event, std::vector<Touch*>& unswallowed);
    void dispatchAllAtOnce(EventTouch* event, const std::vector<Touch*>& touches);
    friend class InputHold;

    void forEachListenerOf(const Node* node, bool recursive, const std::function<void(EventListener*)>& action);
    void finishHandlingTouch(int id, const Vec2& location, EventTouch::EventCode code);
    void afterDispatch();

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<EventListener>> toAdd_;
    int dispatchDepth_ = 0;
    int holds_ = 0;
    bool heldForTransition_ = false;
    std::uint64_t nextOrder_ = 0;
    std::map<int, RefPtr<Touch>> activeTouches_;
};

} // namespace engine
