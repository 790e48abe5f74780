/*
 * Plays input straight into the event dispatcher and advances time by running the director's loop,
 * so a gesture's length is counted in frames rather than on a clock.
 */
#include "engine/scene/FrameDriver.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FrameYield.h"
#include "engine/platform/Termination.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace engine {

namespace {
// Looked up for each event, because Director::reset() replaces the dispatcher.
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
} // namespace

void FrameDriver::frames(int count) {
    // A termination signal ends the run before the next frame, so fewer than `count` frames may
    // have run.
    for (int i = 0; i < count && !terminationSignal(); ++i) {
        Director::getInstance()->mainLoop(FRAME_TIME);
        yieldBetweenFrames();
    }
}

void FrameDriver::wait(float seconds) {
    frames(static_cast<int>(std::lround(seconds / FRAME_TIME)));
}

void FrameDriver::touchDown(const Vec2& location, int id) {
    dispatcher()->handleTouchBegan(id, location);
}

void FrameDriver::touchMove(const Vec2& location, int id) {
    dispatcher()->handleTouchMoved(id, location);
}

void FrameDriver::touchUp(const Vec2& location, int id) {
    dispatcher()->handleTouchEnded(id, location);
}

void FrameDriver::tap(const Vec2& location) {
    touchDown(location);
    frames(1);
    touchUp(location);
}

void FrameDriver::drag(const Vec2& from, const Vec2& to, float seconds) {
    touchDown(from);
    // 0.1 seconds gives 6 steps, the third move being halfway. The last one reaches the end point,
    // with no frame between it and the release.
    const int steps = static_cast<int>(std::lround(seconds / FRAME_TIME));
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        touchMove(from + (to - from) * (static_cast<float>(i) / steps));
    }
    // A drag too short for one step still gets its move.
    if (steps == 0) touchMove(to);
    touchUp(to);
}

void FrameDriver::key(KeyCode key) {
    dispatcher()->handleKey(key, true);
    dispatcher()->handleKey(key, false);
}

} // namespace engine
