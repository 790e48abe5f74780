#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that other threads hand to the main thread: transfers and audio post their
// results here, and the director runs what has been posted at the start of each frame,
// before the scheduled updates. It sits below the scene layer, so that the threads that
// post need not know scenes.
class MainThreadQueue {
public:
    // The process's one queue. It is never destroyed, so a thread may post at any time,
    // even while the program ends.
    static MainThreadQueue& instance();

    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Thread-safe: the function runs on the main thread at the start of the next frame.
    void post(std::function<void()> work);
    // Main thread: runs what was posted before the call, in the order it was posted;
    // what it posts in turn waits for the next call.
    void runPending();
    // Drops what waits, unrun.
    void clear();

private:
    MainThreadQueue() = default;

    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    // The work being run, on the main thread alone.
    std::vector<std::function<void()>> running_;
};

} // namespace engine
