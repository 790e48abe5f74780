#pragma once

#include <memory>

namespace engine {

// Keeps at most one presented frame in flight on an offscreen surface, as a
// double-buffered swap chain does on a screen: presenting a frame waits until the one
// before it is drawn, then hands this one to the rasteriser. The main thread still
// builds the next frame while the rasteriser draws the last, but the driver never
// queues frame after frame (each queued frame holds its own command memory).
//
// Uses an EGL fence on the current context; where the driver has none, presenting
// finishes each frame instead. Made for one context: a new context needs a new fence.
class FrameFence {
public:
    FrameFence();
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    void present();

private:
    struct Egl;
    std::unique_ptr<Egl> egl_;
};

} // namespace engine
