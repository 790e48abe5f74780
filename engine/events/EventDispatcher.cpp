/*
 * Keeps the event listeners and brings each event to those that want it: negative fixed priorities
 * first, then listeners tied to nodes from front to back, then positive priorities. Removal just
 * clears registered_, and additions made during a dispatch wait in toAdd_, until afterDispatch()
 * settles both when the outermost dispatch ends. A delivery walks a sorted copy from
 * listenersInOrder() and asks isActive() again before a call, since an earlier callback may have
 * changed the answer. Touches are followed by id in activeTouches_, and a one-by-one listener gets
 * the rest of a touch if it claimed its start.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) {
        log("EventDispatcher: a listener needs a node and may be added only once");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Priority 0 is refused because it is the value stored for listeners tied to a node.
    if (!listener || priority == 0 || listener->registered_) {
        log("EventDispatcher: a fixed-priority listener needs a priority other than 0 and may be added only once");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places the listener after the negative priorities and after those tied to nodes.
    // The list's reference keeps the returned listener alive while it is registered.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->registered_ = true;
    listener->paused_ = false;
    // Breaks ties between listeners of equal priority or on the same node: the one added first is
    // called first, and adding one again puts it behind the others.
    listener->order_ = nextOrder_++;
    // A listener added while an event is being delivered does not see that event.
    if (dispatchDepth_ > 0) {
        // One removed earlier in this dispatch is still listed until its end; it moves
        // rather than being listed twice.
        const auto pending = std::find(listeners_.begin(), listeners_.end(), listener);
        if (pending != listeners_.end()) {
            toAdd_.push_back(std::move(*pending));
            listeners_.erase(pending);
        } else {
            toAdd_.emplace_back(listener);
        }
    } else {
        listeners_.emplace_back(listener);
    }
}

// Marks the listener and leaves the dropping to afterDispatch(), which runs at once when nothing
// is being delivered. During a dispatch the cleared flag makes isActive() pass it over from now
// on. Dropping gives back the list's reference, so the listener may be destroyed before this
// returns.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    if (dispatchDepth_ == 0) afterDispatch();
}

// Runs action on the registered listeners tied to node and, if recursive, to any node below it.
// The match climbs from the listener's own node through its parents until it meets node, so no
// children are visited. Fixed-priority listeners have no node and are skipped. The action may
// change flags but must not add or drop entries, because both lists are being walked.
void EventDispatcher::forEachListenerOf(const Node* node, bool recursive,
                                        const std::function<void(EventListener*)>& action) {
    auto matches = [&](const EventListener* listener) {
        for (const Node* n = listener->node_; n; n = n->getParent()) {
            if (n == node) return true;
            if (!recursive) return false;
        }
        return false;
    };
    // A removed listener may still wait for the end of a dispatch with the node it had,
    // which may be gone by now: its parents must not be walked.
    for (auto* list : {&listeners_, &toAdd_}) {
        for (const auto& listener : *list) {
            if (listener->registered_ && listener->node_ && matches(listener.get())) action(listener.get());
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* listener) { listener->registered_ = false; });
    if (dispatchDepth_ == 0) afterDispatch();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (auto* list : {&listeners_, &toAdd_}) {
        for (const auto& listener : *list) {
            // The kind is tested first, since the cast is valid for custom listeners alone.
            if (listener->kind_ == EventListener::Kind::Custom &&
                static_cast<EventListenerCustom*>(listener.get())->eventName_ == eventName) {
                listener->registered_ = false;
            }
        }
    }
    if (dispatchDepth_ == 0) afterDispatch();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* list : {&listeners_, &toAdd_}) {
        for (const auto& listener : *list) listener->registered_ = false;
    }
    if (dispatchDepth_ == 0) afterDispatch();
}

// paused_ is kept apart from enabled_, so resuming does not switch on a listener that was disabled
// for itself. The pause covers the listeners present now: one added to the node afterwards starts
// unpaused.
void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* listener) { listener->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* listener) { listener->paused_ = false; });
}

// Whether a listener may be called at this moment. registered_ has to be tested before the node is
// used, because a removed listener can still point to a node that is gone.
bool EventDispatcher::isActive(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

// Returns the active listeners of one kind in calling order. The copies hold references, so a
// listener removed by a callback stays alive until the walk is over. customName narrows custom
// listeners to one event name, and claimingOneOf narrows one-by-one touch listeners to those that
// claimed at least one of the given touches. Each may be passed only with its own kind, because
// the casts below rely on it.
std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(EventListener::Kind kind,
                                                                     const std::string* customName,
                                                                     const std::vector<Touch*>* claimingOneOf) const {
    std::vector<RefPtr<EventListener>> fixedBefore, sceneGraph, fixedAfter;
    // Trees are taken in the order of their first listener, counting those left out for
    // claiming none of the touches, so that leaving them out changes no order.
    std::vector<Node*> sceneGraphNodes;
    auto claimsOne = [&](const EventListener* listener) {
        const auto& claimed = static_cast<const EventListenerTouchOneByOne*>(listener)->claimedTouches_;
        return std::any_of(claimingOneOf->begin(), claimingOneOf->end(), [&](const Touch* touch) {
            return std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
        });
    };
    for (const auto& listener : listeners_) {
        if (listener->kind_ != kind || !isActive(listener.get())) continue;
        if (customName && static_cast<EventListenerCustom*>(listener.get())->eventName_ != *customName) continue;
        if (listener->node_) sceneGraphNodes.push_back(listener->node_);
        if (claimingOneOf && !claimsOne(listener.get())) continue;
        if (listener->node_) {
            sceneGraph.push_back(listener);
        } else if (listener->fixedPriority_ < 0) {
            fixedBefore.push_back(listener);
        } else {
            fixedAfter.push_back(listener);
        }
    }

    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::sort(fixedBefore.begin(), fixedBefore.end(), byPriority);
    std::sort(fixedAfter.begin(), fixedAfter.end(), byPriority);

    // With fewer than two listeners there is nothing to order, and the walk through the whole tree
    // is saved.
    if (sceneGraph.size() > 1) {
        // Number the nodes in the order they are drawn, from each tree's root.
        std::unordered_map<const Node*, std::size_t> drawIndex;
        std::vector<Node*> roots;
        for (Node* root : sceneGraphNodes) {
            while (root->getParent()) root = root->getParent();
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        for (Node* root : roots) {
            // size() is read before the insertion, so numbers start at 0 and run on from one tree
            // to the next. Nodes drawn as A, B, C get 0, 1, 2, and at equal global z-order the
            // listener on C is called first.
            root->visitInDrawOrder([&](Node* node) { drawIndex.emplace(node, drawIndex.size()); });
        }
        // Front first: a higher global z-order, then the node drawn later.
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&](const auto& a, const auto& b) {
            const float za = a->node_->getGlobalZOrder();
            const float zb = b->node_->getGlobalZOrder();
            if (za != zb) return za > zb;
            const std::size_t ia = drawIndex[a->node_];
            const std::size_t ib = drawIndex[b->node_];
            if (ia != ib) return ia > ib;
            return a->order_ < b->order_;
        });
    }

    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(fixedBefore.size() + sceneGraph.size() + fixedAfter.size());
    for (auto* part : {&fixedBefore, &sceneGraph, &fixedAfter}) {
        ordered.insert(ordered.end(), part->begin(), part->end());
    }
    return ordered;
}

// Delivers the event before returning. While holds_ or heldForTransition_ is set the event is
// dropped, not queued. A callback may dispatch further events: dispatchDepth_ counts the nesting,
// and only the outermost call runs afterDispatch(), so inner ones leave the pending changes alone.
void EventDispatcher::dispatchEvent(Event* event) {
    if (holds_ > 0 || heldForTransition_ || !event) return;
    ++dispatchDepth_;
    switch (event->getType()) {
    case Event::Type::Touch:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    case Event::Type::Keyboard: {
        auto* keyEvent = static_cast<EventKeyboard*>(event);
        for (const auto& listener : listenersInOrder(EventListener::Kind::Keyboard)) {
            if (!isActive(listener.get())) continue;
            auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
            event->setCurrentTarget(keyboard->node_);
            const auto& handler = keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
            if (handler) handler(keyEvent->getKeyCode(), event);
            if (event->isStopped()) break;
        }
        break;
    }
    case Event::Type::Custom: {
        auto* custom = static_cast<EventCustom*>(event);
        for (const auto& listener : listenersInOrder(EventListener::Kind::Custom, &custom->getEventName())) {
            if (!isActive(listener.get())) continue;
            event->setCurrentTarget(listener->node_);
            auto* customListener = static_cast<EventListenerCustom*>(listener.get());
            if (customListener->callback_) customListener->callback_(custom);
            if (event->isStopped()) break;
        }
        break;
    }
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) afterDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack for this call alone, so a callback must not keep a pointer to
    // it.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    // A copy from which the one-by-one listeners strike the touches they swallow; what is left
    // goes to the all-at-once listeners as one batch. If A and B begin together and A is
    // swallowed, onTouchesBegan gets just B.
    std::vector<Touch*> unswallowed = event->getTouches();
    dispatchOneByOne(event, unswallowed);
    if (!unswallowed.empty() && !event->isStopped()) dispatchAllAtOnce(event, unswallowed);
}

// Offers each touch to the listeners in turn. On Began a listener claims the touch by returning
// true from onTouchBegan; the later codes reach a listener only for touches it has claimed. When a
// claiming listener has swallowTouches_ set, the touch goes no further, neither to the listeners
// behind it nor to the all-at-once ones.
void EventDispatcher::dispatchOneByOne(EventTouch* event, std::vector<Touch*>& unswallowed) {
    const auto code = event->getEventCode();
    // After the touch-down only the listeners that claimed a touch act on it.
    const auto listeners = listenersInOrder(EventListener::Kind::TouchOneByOne, nullptr,
                                            code == EventTouch::EventCode::Began ? nullptr : &event->getTouches());
    if (listeners.empty()) return;

    for (Touch* touch : event->getTouches()) {
        for (const auto& base : listeners) {
            if (!isActive(base.get())) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
            event->setCurrentTarget(listener->node_);
            auto& claimed = listener->claimedTouches_;
            bool isClaimed = false;
            if (code == EventTouch::EventCode::Began) {
                // registered_ is read after the callback, so a listener that removed itself inside
                // it gets no claim and swallows nothing.
                if (listener->onTouchBegan && listener->onTouchBegan(touch, event) && listener->registered_) {
                    claimed.push_back(touch);
                    isClaimed = true;
                }
            } else if (std::find(claimed.begin(), claimed.end(), touch) != claimed.end()) {
                isClaimed = true;
                const std::function<void(Touch*, Event*)>* handler = nullptr;
                if (code == EventTouch::EventCode::Moved) handler = &listener->onTouchMoved;
                if (code == EventTouch::EventCode::Ended) handler = &listener->onTouchEnded;
                if (code == EventTouch::EventCode::Cancelled) handler = &listener->onTouchCancelled;
                // An end or a cancel gives up the claim before the handler runs, so an event
                // dispatched from inside the handler finds the touch already released by this
                // listener.
                if (code != EventTouch::EventCode::Moved) std::erase(claimed, touch);
                // handler is set by now: Began took the other branch, and the three codes left
                // each have their line above.
                if (*handler) (*handler)(touch, event);
            }
            if (isClaimed && listener->swallowTouches_) {
                std::erase(unswallowed, touch);
                break;
            }
            if (event->isStopped()) return;
        }
    }
}

// Hands the remaining touches to each active listener in a single call. Nothing is claimed here,
// so a listener can get a move or an end without having seen the start.
void EventDispatcher::dispatchAllAtOnce(EventTouch* event, const std::vector<Touch*>& touches) {
    for (const auto& base : listenersInOrder(EventListener::Kind::TouchAllAtOnce)) {
        if (!isActive(base.get())) continue;
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base.get());
        event->setCurrentTarget(listener->node_);
        const EventListenerTouchAllAtOnce::Handler* handler = nullptr;
        switch (event->getEventCode()) {
        case EventTouch::EventCode::Began: handler = &listener->onTouchesBegan; break;
        case EventTouch::EventCode::Moved: handler = &listener->onTouchesMoved; break;
        case EventTouch::EventCode::Ended: handler = &listener->onTouchesEnded; break;
        case EventTouch::EventCode::Cancelled: handler = &listener->onTouchesCancelled; break;
        }
        if (*handler) (*handler)(touches, event);
        if (event->isStopped()) return;
    }
}

// Brings the lists up to date: removed listeners go, then those added during the dispatch come in,
// unless they were removed again before it ended. The node and the claims are cleared because a
// dropped listener may be kept by another owner and added again later.
void EventDispatcher::afterDispatch() {
    std::erase_if(listeners_, [](const auto& listener) {
        if (listener->registered_) return false;
        listener->node_ = nullptr;
        if (listener->kind_ == EventListener::Kind::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(listener.get())->claimedTouches_.clear();
        }
        return true;
    });
    for (auto& listener : toAdd_) {
        if (listener->registered_) listeners_.push_back(std::move(listener));
    }
    toAdd_.clear();
}

void EventDispatcher::handleTouchBegan(int id, const Vec2& location) {
    if (activeTouches_.count(id)) {
        log("EventDispatcher: touch %d began twice; the first is cancelled", id);
        // Ends the old touch first, so that listeners that claimed it hear of the cancel before
        // the new one takes over the id.
        handleTouchCancelled(id, location);
    }
    RefPtr<Touch> touch(autoreleased(new Touch(id, location)));
    // Filed before the event goes out, so a callback that ends or cancels this id finds the touch.
    // It stays filed even when dispatchEvent() drops the event, and the local reference keeps it
    // alive should a callback remove the entry.
    activeTouches_[id] = touch;
    EventTouch event(EventTouch::EventCode::Began, {touch.get()});
    dispatchEvent(&event);
}

void EventDispatcher::handleTouchMoved(int id, const Vec2& location) {
    const auto found = activeTouches_.find(id);
    // A move for an id that has not begun, or has ended already, is ignored.
    if (found == activeTouches_.end()) return;
    // Holds its own reference, because a callback may end the touch and erase the map entry during
    // the dispatch.
    RefPtr<Touch> touch = found->second;
    touch->moveTo(location);
    EventTouch event(EventTouch::EventCode::Moved, {touch.get()});
    dispatchEvent(&event);
}

void EventDispatcher::handleTouchEnded(int id, const Vec2& location) {
    finishHandlingTouch(id, location, EventTouch::EventCode::Ended);
}

void EventDispatcher::handleTouchCancelled(int id, const Vec2& location) {
    finishHandlingTouch(id, location, EventTouch::EventCode::Cancelled);
}

// Shared by end and cancel. The entry leaves activeTouches_ before the event goes out, so a
// callback may start a new touch under the same id, and a second end for the old one is ignored.
void EventDispatcher::finishHandlingTouch(int id, const Vec2& location, EventTouch::EventCode code) {
    const auto found = activeTouches_.find(id);
    if (found == activeTouches_.end()) return;
    RefPtr<Touch> touch = found->second;
    activeTouches_.erase(found);
    if (touch->getLocation() != location) touch->moveTo(location);
    EventTouch event(code, {touch.get()});
    dispatchEvent(&event);
    // A listener passed over at the end (disabled meanwhile) must not keep the finger.
    for (const auto& listener : listeners_) {
        if (listener->kind_ == EventListener::Kind::TouchOneByOne) {
            // Claims are compared by address, so one left behind could match a later Touch that
            // happens to be placed at the same address.
            std::erase(static_cast<EventListenerTouchOneByOne*>(listener.get())->claimedTouches_, touch.get());
        }
    }
}

// No key state is kept here: a release is passed on even when no press came before it.
void EventDispatcher::handleKey(KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    dispatchEvent(&event);
}

} // namespace engine
