/*
 * Runs per-frame callbacks, ordered by priority, and then timers with an interval, delay and
 * repeat count. update() walks copies of both lists, so callbacks may schedule and unschedule
 * freely. Removal sets a flag that takes effect at once; the entry itself is erased immediately
 * outside an update, or by compact() at the end of one. A target has one live update entry, while
 * its timers are told apart by key.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/TimeTolerance.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    // Scheduling a target again replaces its entry, including its priority and pause state.
    unscheduleUpdate(target);
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, paused, false, std::move(callback)});
    // Lower priorities run first, and equals keep the order they were added in: a new 0 among 0,
    // 0, 5 goes just before the 5.
    const auto position = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                           [](int p, const auto& e) { return p < e->priority; });
    updates_.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto it = updates_.begin(); it != updates_.end(); ++it) {
        // A flagged entry for the same target may still be in the list during an update, so the
        // search passes over it to the live one.
        if ((*it)->target == target && !(*it)->removed) {
            (*it)->removed = true;
            if (!updating_) updates_.erase(it);
            return;
        }
    }
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    for (const auto& timer : timers_) {
        // A live timer with this key only takes the new interval; its callback, repeat count,
        // delay, pause state and elapsed time stay as they were.
        if (!timer->removed && timer->target == target && timer->key == key) {
            timer->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>(Timer{target, key, std::move(callback), interval, delay, repeat, paused,
                                               false, delay > 0});
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if ((*it)->target == target && (*it)->key == key && !(*it)->removed) {
            (*it)->removed = true;
            if (!updating_) timers_.erase(it);
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    for (const auto& timer : timers_) {
        if (timer->target == target) timer->removed = true;
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (const auto& entry : updates_) entry->removed = true;
    for (const auto& timer : timers_) timer->removed = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        // Flagged timers count as gone, so a callback that has just unscheduled one gets false
        // here.
        return !timer->removed && timer->target == target && timer->key == key;
    });
}

void Scheduler::pauseTarget(const void* target) {
    for (const auto& entry : updates_) {
        if (entry->target == target) entry->paused = true;
    }
    for (const auto& timer : timers_) {
        // A paused timer is not advanced, so its elapsed time stands still and it resumes where it
        // stopped.
        if (timer->target == target) timer->paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    for (const auto& entry : updates_) {
        if (entry->target == target) entry->paused = false;
    }
    for (const auto& timer : timers_) {
        if (timer->target == target) timer->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    for (const auto& entry : updates_) {
        // The first live entry answers for the target, the update entry before the timers; a
        // target with nothing scheduled counts as not paused.
        if (entry->target == target && !entry->removed) return entry->paused;
    }
    for (const auto& timer : timers_) {
        if (timer->target == target && !timer->removed) return timer->paused;
    }
    return false;
}

void Scheduler::Timer::advance(float dt) {
    elapsed += dt;
    const bool forever = repeat == REPEAT_FOREVER;
    if (delayPending) {
        // The tolerance lets a sum of frame times that falls just short through rounding count as
        // reached.
        if (elapsed + TIME_TOLERANCE < delay) return;
        elapsed -= delay;
        delayPending = false;
        ++timesExecuted;
        callback(static_cast<float>(delay));
        if (removed) return;
        // Repeat counts the calls after the first, and the delayed call is that first one: 0 means
        // one call, 2 means three.
        if (!forever && timesExecuted > repeat) {
            removed = true;
            return;
        }
        // With no interval the next call belongs to the next frame, not to what is left of this one.
        if (interval <= 0) return;
    }
    // With no interval the callback runs once per frame with the frame's time.
    const double step = interval > 0 ? interval : elapsed;
    // A long frame catches up with several calls: interval 0.5 and a frame of 1.2 give two calls
    // of 0.5 and carry 0.2 over.
    while (elapsed + TIME_TOLERANCE >= step) {
        // The tolerance can admit a step slightly longer than the elapsed time, hence the floor at
        // 0.
        elapsed = std::max(0.0, elapsed - step);
        ++timesExecuted;
        callback(static_cast<float>(step));
        // The callback may have unscheduled its own timer, which must then get no further calls
        // from this frame.
        if (removed) return;
        if (!forever && timesExecuted > repeat) {
            removed = true;
            return;
        }
        // Without an interval, a frame time of 0 would make the step 0 and the loop endless.
        if (interval <= 0) return;
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Entries added while updating wait for the next frame; shared pointers keep an
    // entry alive while its own callback unschedules it. The lists are taken from the
    // spare buffers, so that frames do not allocate and a nested update gets its own.
    auto updates = std::move(spareUpdates_);
    updates.assign(updates_.begin(), updates_.end());
    for (const auto& entry : updates) {
        // The flags are read just before each call, so an entry that an earlier callback removed
        // or paused is skipped in this same frame.
        if (!entry->removed && !entry->paused) entry->callback(dt);
    }
    auto timers = std::move(spareTimers_);
    // Copied after the update callbacks have run, so a timer scheduled by one of them already
    // advances in this frame.
    timers.assign(timers_.begin(), timers_.end());
    for (const auto& timer : timers) {
        if (!timer->removed && !timer->paused) timer->advance(dt);
    }
    updating_ = false;
    compact();
    // Clearing releases the shared entries, and with them the callbacks of removed ones, while the
    // buffers keep their capacity for the next frame.
    updates.clear();
    timers.clear();
    spareUpdates_ = std::move(updates);
    spareTimers_ = std::move(timers);
}

void Scheduler::reset() {
    unscheduleAll();
}

void Scheduler::compact() {
    // Erasing keeps the order of the rest, so the updates stay sorted by priority.
    std::erase_if(updates_, [](const auto& entry) { return entry->removed; });
    std::erase_if(timers_, [](const auto& timer) { return timer->removed; });
}

} // namespace engine
