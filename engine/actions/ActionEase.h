/*
 * Declares the easing wrapper and its exponential curves, which differ in ease() alone.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs another action with its time reshaped by an easing curve that starts at 0 and
// ends exactly at 1.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The inner action must not be null, and its duration becomes the wrapper's.
    explicit ActionEase(ActionInterval* inner);

protected:
    // Called with t strictly between 0 and 1, so a curve need not be exact at its ends.
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

// Starts slowly: at t = 0.5 the inner action is at about 0.03.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);

    using ActionEase::ActionEase;

protected:
    float ease(float t) const override;
};

// Starts fast: at t = 0.5 the inner action is at about 0.97.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);

    using ActionEase::ActionEase;

protected:
    float ease(float t) const override;
};

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);

    using ActionEase::ActionEase;

protected:
    float ease(float t) const override;
};

} // namespace engine
