/*
 * Plays animation entries in two stages: tracks are changed or advanced while notices of what
 * happened pile up in one list, then listeners hear them once the tracks are settled. The calls
 * that start, end or advance entries finish with dispatch, which delivers that list. Entries taken
 * off a track move to ended_ instead of being destroyed, because notices and callers still point
 * to them; update frees them later. Posing is separate from this and keeps its own mark of how far
 * each entry has been applied.
 */
#include "spine/AnimationState.h"

#include "spine/Skeleton.h"
#include "spine/SkeletonLimits.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

// The previous entry's track time at which the one queued after it starts when the
// delay counts from its end.
float completionOf(const TrackEntry& entry) {
    // For a looping entry this is the end of the loop in progress: duration 2 at time 5 gives 2 *
    // (2 + 1) = 6. At exactly 4 it also gives 6, as a new loop has just begun. An entry that does
    // not loop and is past its end gives its present time, so the next one follows at once.
    const float duration = entry.getDuration();
    const float time = entry.getTrackTime();
    if (duration <= 0) return time;
    if (entry.getLoop()) return duration * (std::floor(time / duration) + 1);
    return std::max(duration, time);
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation* AnimationState::findAnimation(const std::string& name) const {
    const Animation* animation = data_->findAnimation(name);
    if (!animation) engine::log("AnimationState: %s has no animation %s", data_->getName().c_str(), name.c_str());
    return animation;
}

AnimationState::Track* AnimationState::trackAt(int index) {
    if (index < 0 || index >= limits::MAX_TRACKS) {
        engine::log("AnimationState: track %d does not exist (tracks are 0 to %d)", index, limits::MAX_TRACKS - 1);
        return nullptr;
    }
    // Growing may move the tracks, so Track pointers and references taken earlier go stale; the
    // entries stay where they are. Skipped indexes become empty tracks.
    if (static_cast<std::size_t>(index) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(index) + 1);
    return &tracks_[static_cast<std::size_t>(index)];
}

TrackEntry* AnimationState::setAnimation(int index, const std::string& name, bool loop) {
    const Animation* animation = findAnimation(name);
    // The name is checked first, so an unknown animation does not grow the track list.
    Track* track = animation ? trackAt(index) : nullptr;
    if (!track) return nullptr;
    drop(*track);
    start(*track, std::unique_ptr<TrackEntry>(new TrackEntry(*animation, index, loop, 0)));
    // Taken before dispatch, since a listener may replace the current entry or grow the track
    // list. Even then the entry lives on in ended_.
    TrackEntry* entry = track->current.get();
    dispatch();
    return entry;
}

TrackEntry* AnimationState::addAnimation(int index, const std::string& name, bool loop, float delay) {
    const Animation* animation = findAnimation(name);
    Track* track = animation ? trackAt(index) : nullptr;
    if (!track) return nullptr;
    if (!track->current) {
        start(*track, std::unique_ptr<TrackEntry>(new TrackEntry(*animation, index, loop, std::max(delay, 0.f))));
        TrackEntry* entry = track->current.get();
        dispatch();
        return entry;
    }
    const TrackEntry& last = track->queue.empty() ? *track->current : *track->queue.back();
    // The delay is on the previous entry's track time. With a completion at 6, a delay of -0.5
    // starts this entry at 5.5, half a second before that loop ends.
    if (delay <= 0) delay = std::max(completionOf(last) + delay, 0.f);
    track->queue.push_back(std::unique_ptr<TrackEntry>(new TrackEntry(*animation, index, loop, delay)));
    return track->queue.back().get();
}

TrackEntry* AnimationState::getCurrent(int index) const {
    // Unlike trackAt, asking never creates a track. An entry still waiting out its delay is
    // returned too.
    if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(index)].current.get();
}

void AnimationState::clearTrack(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size()) return;
    drop(tracks_[static_cast<std::size_t>(index)]);
    dispatch();
}

void AnimationState::clearTracks() {
    for (Track& track : tracks_) drop(track);
    // Dispatched once after the loop, so listeners find all tracks empty and may start new entries
    // without disturbing the iteration.
    dispatch();
}

void AnimationState::update(float dt) {
    // When a listener calls update, the outer dispatch may still hold notices pointing to ended
    // entries, so they are kept until a later update.
    if (!dispatching_) ended_.clear();
    dt *= timeScale_;
    for (Track& track : tracks_) {
        if (!track.current) continue;
        float step = dt;
        TrackEntry* entry = track.current.get();
        if (entry->delay_ > 0) {
            entry->delay_ -= step;
            if (entry->delay_ > 0) continue;
            // Only what is left of the step after the delay plays: a delay of 0.1 and a step of
            // 0.3 start the entry at 0.2.
            step = -entry->delay_;
            entry->delay_ = 0;
        }
        float time = entry->trackTime_ + step;
        // Time beyond a queued entry's start is that entry's.
        while (!track.queue.empty() && time >= track.queue.front()->delay_) {
            // The old entry is reported only up to the switch and the rest carries over: at time
            // 5.2 with a switch at 5, the next entry begins at 0.2. The loop repeats because that
            // rest may already reach the following entry's start.
            const float switchTime = track.queue.front()->delay_;
            notice(*entry, entry->firedUpTo_, switchTime);
            entry->trackTime_ = switchTime;
            time -= switchTime;
            std::unique_ptr<TrackEntry> next = std::move(track.queue.front());
            track.queue.pop_front();
            // The delay has been used up on the previous entry's clock; left in place, it would be
            // waited out again here and keep apply from posing the entry.
            next->delay_ = 0;
            end(track);
            start(track, std::move(next));
            entry = track.current.get();
        }
        notice(*entry, entry->firedUpTo_, time);
        entry->trackTime_ = time;
    }
    dispatch();
}

void AnimationState::apply(Skeleton& skeleton) const {
    for (const Track& track : tracks_) {
        TrackEntry* entry = track.current.get();
        if (!entry || entry->delay_ > 0) continue;
        entry->getAnimation().apply(skeleton, entry->getAnimationTime());
        entry->getAnimation().applyPassed(skeleton, entry->appliedUpTo_, entry->trackTime_, entry->getLoop());
        // Kept apart from firedUpTo_, as apply need not follow every update. A second apply
        // without an update between them, even to another skeleton, hands applyPassed an empty
        // span of time.
        entry->appliedUpTo_ = entry->trackTime_;
    }
}

void AnimationState::start(Track& track, std::unique_ptr<TrackEntry> entry) {
    // The track must have no current entry by now, or it would be destroyed while notices may
    // still point to it; callers end or drop it first.
    track.current = std::move(entry);
    notices_.push_back({Notice::Kind::Start, track.current.get(), nullptr});
}

void AnimationState::end(Track& track) {
    if (!track.current) return;
    // Noted before the move, which leaves track.current null. The entry itself does not move, so
    // the pointer stays good.
    notices_.push_back({Notice::Kind::End, track.current.get(), nullptr});
    ended_.push_back(std::move(track.current));
}

void AnimationState::drop(Track& track) {
    // Queued entries never started, so they get no End notice.
    for (std::unique_ptr<TrackEntry>& queued : track.queue) ended_.push_back(std::move(queued));
    track.queue.clear();
    end(track);
}

void AnimationState::notice(TrackEntry& entry, float from, float to) {
    // Spans exclude `from` and include `to`, so consecutive calls neither repeat nor miss an event
    // lying on their border.
    entry.firedUpTo_ = to;
    const float duration = entry.getDuration();
    const auto& events = entry.getAnimation().getEvents();
    const auto fire = [&](const Event& event) { notices_.push_back({Notice::Kind::Event, &entry, &event}); };
    const auto complete = [&] { notices_.push_back({Notice::Kind::Complete, &entry, nullptr}); };
    if (duration <= 0 || !entry.getLoop()) {
        for (const Event& event : events) {
            if (event.time > from && event.time <= to) fire(event);
        }
        // True only for the span that crosses the end, so an entry that does not loop completes
        // once however long it stays on the track.
        if (from < duration && to >= duration) complete();
        return;
    }
    // Looping: every pass over the animation fires its events again.
    const auto firstLoop = static_cast<long>(std::floor(std::max(from, 0.f) / duration));
    const auto lastLoop = static_cast<long>(std::floor(to / duration));
    for (long loop = firstLoop; loop <= lastLoop; ++loop) {
        const float loopStart = static_cast<float>(loop) * duration;
        for (const Event& event : events) {
            const float time = loopStart + event.time;
            if (time > from && time <= to) fire(event);
        }
        const float loopEnd = loopStart + duration;
        if (loopEnd > from && loopEnd <= to) complete();
    }
}

void AnimationState::dispatch() {
    // A call made from a listener returns here; the loop already running below delivers its
    // notices after those noted before.
    if (dispatching_) return;
    dispatching_ = true;
    // Listeners may add notices while this runs.
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        // Copied, because a listener that adds notices can make the vector reallocate and leave a
        // reference dangling.
        const Notice next = notices_[i];
        switch (next.kind) {
        case Notice::Kind::Start:
            if (onStart_) onStart_(*next.entry);
            break;
        case Notice::Kind::End:
            if (onEnd_) onEnd_(*next.entry);
            break;
        case Notice::Kind::Complete:
            if (onComplete_) onComplete_(*next.entry);
            break;
        case Notice::Kind::Event:
            if (onEvent_) onEvent_(*next.entry, *next.event);
            break;
        }
    }
    notices_.clear();
    dispatching_ = false;
}

} // namespace spine
