/*
 * Gives the listeners, whose constructors are private, their one way to be made: on the heap and
 * handed to autoreleased(). Touch and key handlers start empty for the caller to assign.
 */
#include "engine/events/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new EventListenerTouchAllAtOnce());
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new EventListenerKeyboard());
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    // The by-value callback is moved on, sparing a second copy of its captures.
    return autoreleased(new EventListenerCustom(eventName, std::move(callback)));
}

} // namespace engine
