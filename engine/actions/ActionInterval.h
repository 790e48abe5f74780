/*
 * Declares the actions that change a node over a duration, and the containers that run other
 * actions in order, together or repeatedly. The constructors are private or protected, so outside
 * code obtains an action through a static create. Values that depend on the node wait for
 * startWithTarget, because an action exists before it has a target. The paired classes share one
 * update: the derived one adjusts the start and lets its base do the moving, scaling or turning.
 * Containers hold their children through RefPtr and also override stop, where a child may still be
 * running.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <vector>

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Protected rather than private, because MoveTo builds on this constructor.
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
};

// Has no update of its own. MoveBy::update cannot see end_, so startWithTarget has to leave the
// right distance in delta_: for a node at x 30 and an end at x 100, that is 70.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    // The distance is unknown until there is a node to measure from, so the base gets a default
    // delta for now.
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), end_(position) {}
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    float endX_, endY_;
    // Placeholders until the action starts on a node.
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    // Repeated here because the create functions of this class hide those of ScaleTo; without it,
    // a call with a single factor would not compile.
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    // The factors serve as provisional end values in the base and are kept apart in byX_ and byY_,
    // so that each start can work from the untouched factors. With a factor of 2, a node at scale
    // 3 ends at 6, and a second run from there ends at 12.
    ScaleBy(float duration, float scaleX, float scaleY) : ScaleTo(duration, scaleX, scaleY), byX_(scaleX), byY_(scaleY) {}
    float byX_, byY_;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0;
};

// Turns the shorter way round to the given angle.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    // The turn stays 0 until the starting angle is known. From 350 to 10 degrees, the shorter way
    // is 20 degrees forward, not 340 back.
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    float end_;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

// Fixes just the end value. Neither startWithTarget nor update is overridden, so FadeTo decides
// where the fade begins.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Leaves the node alone; its duration is its whole effect, for example as a gap between two steps
// of a Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after the other; an action of no duration runs in the frame in
// which the one before it ends.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        // The braces convert each argument to the common base pointer, so actions of different
        // classes can be mixed in one call.
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence(float duration, std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Progress has to survive between updates, since one update may stop part way through a child.
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn(float duration, std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // One flag for each child, because children can end before the whole does: beside a 3 second
    // action, a 1 second action is through with 2 seconds still to go.
    std::vector<bool> finished_;
};

// Holds a single child and reuses it for every round, so the child's own starting values have to
// be taken afresh each time.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned int times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_;
    unsigned int completed_ = 0;
};

// Restarts its action whenever it ends, carrying over the time that ran past the end.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // With no end there is no progress to report, so the work happens in step.
    void update(float) override {}
    // Keeps ActionManager::update from retiring the action, which therefore runs until it is
    // removed.
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
