#pragma once

#include "spine/SkeletonData.h"
#include "spine/TrackEntry.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spine {

class Skeleton;

// Plays animations on numbered tracks, each with a current entry and a queue. Tracks
// are applied in increasing order, so a higher track wins where two key the same
// property; what no current animation keys keeps its last pose.
class AnimationState {
public:
    using EntryListener = std::function<void(TrackEntry& entry)>;
    using EventListener = std::function<void(TrackEntry& entry, const Event& event)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces the track's current entry and drops its queue; the new entry starts at
    // once. Null (logged) when there is no such animation or no such track (tracks are
    // 0 to limits::MAX_TRACKS - 1).
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation to start when the previous entry's track time reaches the
    // delay; a delay of 0 or less counts from the end of the previous entry (of its
    // current loop when it loops). On an empty track it starts at once, or after a
    // positive delay. Null (logged) as setAnimation.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    // Null when the track plays nothing.
    TrackEntry* getCurrent(int track) const;
    // One past the highest track ever used.
    int getTrackCount() const { return static_cast<int>(tracks_.size()); }
    // Ends the current and queued entries; the pose stays as it is.
    void clearTrack(int track);
    void clearTracks();

    // Advances every track by dt seconds times the time scale, starting queued entries
    // when their time comes and reporting what happened to the listeners.
    void update(float dt);
    // Poses the skeleton from the current entries, and acts on the keys that act once
    // (physics resets) that they played past since the last pose; world transforms are
    // left to the caller.
    void apply(Skeleton& skeleton) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Listeners may change the state; they run after the change that caused them.
    void setStartListener(EntryListener listener) { onStart_ = std::move(listener); }
    // An entry ended: replaced, cleared, or followed by a queued one.
    void setEndListener(EntryListener listener) { onEnd_ = std::move(listener); }
    // An entry reached the end of its animation (every loop, when it loops).
    void setCompleteListener(EntryListener listener) { onComplete_ = std::move(listener); }
    void setEventListener(EventListener listener) { onEvent_ = std::move(listener); }

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };
    struct Notice {
        enum class Kind { Start, End, Complete, Event };
        Kind kind;
        TrackEntry* entry;
        const Event* event;
    };

    const Animation* findAnimation(const std::string& name) const;
    // Null (logged) for a negative index; grows the list as needed.
    Track* trackAt(int index);
    void start(Track& track, std::unique_ptr<TrackEntry> entry);
    void end(Track& track);
    // Ends the current entry and empties the queue; the queued entries are kept with
    // the ended ones, as pointers to them were handed out.
    void drop(Track& track);
    // Notes the events and completions between two track times of an entry.
    void notice(TrackEntry& entry, float from, float to);
    void dispatch();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    std::vector<Notice> notices_;
    bool dispatching_ = false;
    // Ended and dropped entries, kept until the next update so that pointers to them stay valid.
    std::vector<std::unique_ptr<TrackEntry>> ended_;
    EntryListener onStart_;
    EntryListener onEnd_;
    EntryListener onComplete_;
    EventListener onEvent_;
};

} // namespace spine
