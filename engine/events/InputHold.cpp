/*
 * Each live hold adds one to the dispatcher's holds_ and takes it back once; a null dispatcher_
 * marks a hold that was moved from and owes nothing.
 */
#include "engine/events/InputHold.h"

#include "engine/events/EventDispatcher.h"

namespace engine {

InputHold::InputHold(EventDispatcher& dispatcher) : dispatcher_(&dispatcher) {
    ++dispatcher_->holds_;
}

InputHold::~InputHold() {
    release();
}

InputHold::InputHold(InputHold&& other) noexcept : dispatcher_(other.dispatcher_) {
    other.dispatcher_ = nullptr;
}

InputHold& InputHold::operator=(InputHold&& other) noexcept {
    if (this != &other) {
        // Gives back the hold already owned, or its count would never drop.
        release();
        dispatcher_ = other.dispatcher_;
        other.dispatcher_ = nullptr;
    }
    return *this;
}

void InputHold::release() {
    if (dispatcher_) --dispatcher_->holds_;
    dispatcher_ = nullptr;
}

} // namespace engine
