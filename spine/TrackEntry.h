#pragma once

#include "spine/Animation.h"

#include <string>

namespace spine {

// An animation played on a track of an animation state, current or queued. Entries
// belong to the state; one stays valid until the state's next update after it ended.
class TrackEntry {
public:
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const Animation& getAnimation() const { return *animation_; }
    const std::string& getAnimationName() const { return animation_->getName(); }
    int getTrackIndex() const { return track_; }
    float getDuration() const { return animation_->getDuration(); }
    bool getLoop() const { return loop_; }
    // Seconds played since it started (a start delay not counted).
    float getTrackTime() const { return trackTime_; }
    // The time in the animation that is shown: the track time looped, or held at the
    // end once a non-looping animation is over.
    float getAnimationTime() const;
    // Of a queued entry: the previous entry's track time at which it starts. Of a
    // current one: how long it still waits before it starts.
    float getDelay() const { return delay_; }
    // The animation has played to its end at least once.
    bool isComplete() const { return trackTime_ >= getDuration(); }

private:
    friend class AnimationState;

    TrackEntry(const Animation& animation, int track, bool loop, float delay)
        : animation_(&animation), track_(track), loop_(loop), delay_(delay) {}

    const Animation* animation_;
    int track_;
    bool loop_;
    float delay_;
    float trackTime_ = 0;
    // The track time up to which events were fired; below 0 until the first update.
    float firedUpTo_ = -1;
    // The track time of the last pose, for the keys that act once; below 0 before it.
    float appliedUpTo_ = -1;
};

} // namespace spine
