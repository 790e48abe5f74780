#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Runs per-frame updates and timed callbacks on the main thread (work that other
// threads post goes to MainThreadQueue). Targets are identities only: the scheduler
// never owns them.
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX;
    // Updates with this priority run before every other update (the action manager's).
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    using Callback = std::function<void(float dt)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Per-frame update of a target: lower priorities run first, equal ones in the
    // order they were scheduled. Scheduling again replaces the previous update.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    // A callback that first runs once delay has passed and then every interval (every
    // frame for interval 0), repeat + 1 times in all or forever. Scheduling a key again
    // for the same target changes its interval and restarts nothing else.
    void schedule(Callback callback, const void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);

    // Drops every update and timer.
    void reset();

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        bool paused;
        bool removed;
        Callback callback;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned int repeat;
        bool paused;
        bool removed = false;
        bool delayPending;
        double elapsed = 0;
        unsigned int timesExecuted = 0;

        void advance(float dt);
    };

    void compact();

    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<UpdateEntry>> spareUpdates_;
    std::vector<std::shared_ptr<Timer>> spareTimers_;
    bool updating_ = false;
};

} // namespace engine
