/*
 * Keeps the target and the progress of running actions, turning frame times into the fraction that
 * update() takes.
 */
#include "engine/actions/Action.h"

#include "engine/base/TimeTolerance.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

// An interval of no duration is already done here, so the division below is not reached with a
// zero divisor.
void ActionInterval::step(float dt) {
    elapsed_ += dt;
    if (isDone()) {
        update(1);
    } else {
        update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
    }
}

bool ActionInterval::isDone() const {
    return elapsed_ + TIME_TOLERANCE >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

// The time step is ignored; done_ is set before the effect runs.
void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

} // namespace engine
