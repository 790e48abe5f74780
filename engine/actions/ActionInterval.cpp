/*
 * Carries out the actions that move, scale, rotate and fade a node, and the composites that run
 * other actions in order, together or repeatedly. A simple action records the node's value when it
 * starts and works out later values from that and t, so rounding does not build up over frames.
 * Sequence, Spawn and Repeat turn t back into seconds or rounds and drive their parts through
 * update(), while RepeatForever passes on step(). Starting must come before updating, as it sets
 * what the updates read.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/base/Log.h"
#include "engine/base/TimeTolerance.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Holds a reference to each part, so the parts live as long as the composite. Null entries are
// dropped, which means later code can use the parts unchecked.
std::vector<RefPtr<FiniteTimeAction>> keepActions(const std::vector<FiniteTimeAction*>& actions, const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.emplace_back(action);
        } else {
            log("%s: a null action was left out", owner);
        }
    }
    return kept;
}

// Drives a part of a composite action to its end.
void finish(FiniteTimeAction* action) {
    // The end state is applied before stop(), because stopping clears the target that update()
    // needs.
    action->update(1);
    action->stop();
}

} // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read here rather than at creation, so the move begins from wherever the node
    // stands by then.
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (Node* target = getTarget()) target->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // This must follow the base call, which sets start_. From x = 10 to x = 40 the delta is 30.
    delta_ = end_ - start_;
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) {
        // The end value is set exactly rather than reached through rounding.
        if (t >= 1) {
            target->setScale(endX_, endY_);
        } else {
            target->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
        }
    }
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target) {
    // The end must be known before ScaleTo's start works out the deltas from it. A node at scale 2
    // with a factor of 1.5 ends at 3.
    endX_ = target->getScaleX() * byX_;
    endY_ = target->getScaleY() * byY_;
    ScaleTo::startWithTarget(target);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) target->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Takes the shorter way round. From 350 to 10 degrees the difference is -340, which becomes
    // 20. A difference of exactly 180 or -180 keeps its sign.
    float difference = std::fmod(end_ - start_, 360.f);
    if (difference > 180) difference -= 360;
    if (difference < -180) difference += 360;
    delta_ = difference;
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) {
        const float value = start_ + (static_cast<float>(end_) - start_) * t;
        // Rounds to the nearest step instead of cutting off: halfway from 255 to 0 is 127.5, set
        // as 128.
        target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
    }
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = keepActions(actions, "Sequence");
    // The parts run one after another, so their durations add up; an empty sequence lasts no time.
    float duration = 0;
    for (const auto& action : kept) duration += action->getDuration();
    return autoreleased(new Sequence(duration, std::move(kept)));
}

Sequence::Sequence(float duration, std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(duration), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Parts before current_ were stopped as they finished and later ones have not started, so at
    // most one needs stopping.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // A part may stop this sequence (a call that stops the node's actions), so the
    // sequence keeps itself alive and checks that it still has a target.
    RefPtr<Sequence> keepAlive(this);
    // Worked example: with parts of 1 and 2 seconds, t = 0.5 is 1.5 seconds in. The first part is
    // finished, and the second is started and updated with (1.5 - 1) / 2 = 0.25.
    const double now = static_cast<double>(t) * getDuration();
    double partStart = 0;
    for (std::size_t i = 0; i < current_; ++i) partStart += actions_[i]->getDuration();

    // One call can pass through several parts, so a long frame still applies the end state of each
    // part it skips over.
    while (current_ < actions_.size() && getTarget()) {
        FiniteTimeAction* part = actions_[current_].get();
        if (!currentStarted_) {
            part->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        const double partDuration = part->getDuration();
        // At t >= 1 the remaining parts are all finished, whatever rounding did to the sums. A
        // part of no duration counts as ended here too, which keeps the division below from
        // dividing by zero.
        const bool reachedEnd = t >= 1 || now + TIME_TOLERANCE >= partStart + partDuration;
        if (!reachedEnd) {
            part->update(static_cast<float>((now - partStart) / partDuration));
            return;
        }
        // The sequence moves on before finishing the part. If the part's effect stops the
        // sequence, stop() then finds no started part and does not stop this one as well.
        currentStarted_ = false;
        ++current_;
        partStart += partDuration;
        finish(part);
    }
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = keepActions(actions, "Spawn");
    float duration = 0;
    // The parts run side by side, so the longest sets the duration.
    for (const auto& action : kept) duration = std::max(duration, action->getDuration());
    return autoreleased(new Spawn(duration, std::move(kept)));
}

Spawn::Spawn(float duration, std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared on each start, so that a repeated spawn runs its parts again.
    std::fill(finished_.begin(), finished_.end(), false);
    for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Finished parts have already been stopped by finish().
        if (!finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    RefPtr<Spawn> keepAlive(this);
    const double now = static_cast<double>(t) * getDuration();
    // With parts of 1 and 2 seconds, t = 0.75 is 1.5 seconds in: the first part is finished and
    // the second gets 0.75. The target is checked for each part, since the one before may have
    // stopped the spawn.
    for (std::size_t i = 0; i < actions_.size() && getTarget(); ++i) {
        if (finished_[i]) continue;
        const double partDuration = actions_[i]->getDuration();
        if (t >= 1 || now + TIME_TOLERANCE >= partDuration) {
            // Marked before the part's last update, so a stop() called from within it skips this
            // part.
            finished_[i] = true;
            finish(actions_[i].get());
        } else {
            actions_[i]->update(static_cast<float>(now / partDuration));
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero rounds the inner action is neither started here nor stopped in stop().
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    RefPtr<Repeat> keepAlive(this);
    const double innerDuration = inner_->getDuration();
    // The number of rounds that should have passed, with a fraction. An inner action of 2 seconds
    // repeated 3 times is at 1.5 rounds when t = 0.5: one round is finished and the next is
    // updated with 0.5. An inner action of no duration runs all its rounds in one call.
    const double rounds = t >= 1 || innerDuration <= 0 ? times_ : static_cast<double>(t) * getDuration() / innerDuration;
    while (completed_ < times_ && getTarget() && rounds + TIME_TOLERANCE >= completed_ + 1) {
        finish(inner_.get());
        ++completed_;
        // The inner action starts again from the node's present state, so a MoveBy carries on from
        // where the last round ended. After the last round it stays stopped.
        if (completed_ < times_ && getTarget()) inner_->startWithTarget(getTarget());
    }
    if (completed_ < times_ && getTarget()) inner_->update(static_cast<float>(rounds - completed_));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    RefPtr<RepeatForever> keepAlive(this);
    // The inner action counts its own time here, unlike the parts of the other composites. Its
    // effects may stop this action, hence the target check that follows.
    inner_->step(dt);
    if (!inner_->isDone() || !getTarget()) return;
    // Read before the restart, which sets the elapsed time back to zero. If a 1-second action
    // stands at 0.95 and a frame adds 0.1, about 0.05 is carried into the next round, so the
    // rhythm does not drift with the frame rate.
    const double overflow = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(getTarget());
    // An action of no duration restarts once per frame rather than looping here.
    if (inner_->getDuration() > 0 && overflow > 0) inner_->step(static_cast<float>(overflow));
}

} // namespace engine
