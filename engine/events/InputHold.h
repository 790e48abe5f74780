#pragma once

namespace engine {

class EventDispatcher;

// Keeps a dispatcher from delivering any input for as long as it lives: a screen that
// must not be touched while it moves holds input, and lets go by dropping the hold
// (or by going itself). Holds count, so one screen letting go never gives input back
// while another still holds it. A hold may be handed on by moving it.
class InputHold {
public:
    explicit InputHold(EventDispatcher& dispatcher);
    ~InputHold();

    InputHold(InputHold&& other) noexcept;
    InputHold& operator=(InputHold&& other) noexcept;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

private:
    void release();

    EventDispatcher* dispatcher_;
};

} // namespace engine
