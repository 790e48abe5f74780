/*
 * Wraps an interval action so that its progress follows an exponential curve. The wrapper counts
 * the time itself and hands the inner action reshaped fractions through update(), so the inner
 * action's own elapsed time is not advanced.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

namespace {
// The null check has to come before construction, because the constructor reads the inner action's
// duration.
template <typename T>
T* createEase(ActionInterval* action, const char* name) {
    if (!action) {
        log("%s: no action to ease", name);
        return nullptr;
    }
    return autoreleased(new T(action));
}
} // namespace

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends bypass the curve, which does not reach them: the In curve gives 2^-10, about 0.001,
    // at 0, and the Out curve about 0.999 at 1.
    inner_->update(t <= 0 ? 0.f : t >= 1 ? 1.f : ease(t));
}

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return createEase<EaseExponentialIn>(action, "EaseExponentialIn");
}

float EaseExponentialIn::ease(float t) const {
    return std::pow(2.f, 10 * (t - 1));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createEase<EaseExponentialOut>(action, "EaseExponentialOut");
}

float EaseExponentialOut::ease(float t) const {
    return 1 - std::pow(2.f, -10 * t);
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return createEase<EaseExponentialInOut>(action, "EaseExponentialInOut");
}

float EaseExponentialInOut::ease(float t) const {
    // The halves meet at 0.5. At t = 0.25 this gives 0.5 * 2^-5, about 0.016.
    if (t < 0.5f) return 0.5f * std::pow(2.f, 10 * (2 * t - 1));
    return 0.5f * (2 - std::pow(2.f, -10 * (2 * t - 1)));
}

} // namespace engine
