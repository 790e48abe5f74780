#pragma once

#include "engine/base/Vec2.h"
#include "engine/events/Event.h"

namespace engine {

// Drives the frame loop in fixed steps and plays gestures into it as a finger would,
// in design coordinates. The headless runner and the tests play the game through it,
// so their runs repeat exactly.
class FrameDriver {
public:
    static constexpr float FRAME_TIME = 1.f / 60;

    void frames(int count);
    // Runs the whole number of frames nearest to the given time.
    void wait(float seconds);

    void touchDown(const Vec2& location, int id = 0);
    void touchMove(const Vec2& location, int id = 0);
    void touchUp(const Vec2& location, int id = 0);
    // Down and up at one point, one frame apart.
    void tap(const Vec2& location);
    // Down at the start, one move a frame along the straight line, up at the end.
    void drag(const Vec2& from, const Vec2& to, float seconds);
    // Press and release.
    void key(KeyCode key);
};

} // namespace engine
