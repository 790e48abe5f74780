#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// One thread that runs long content work (checking and unpacking archives) off the
// frame loop, a job at a time in the order given. A job posts its results to the main
// thread itself. Destroying the worker finishes the job under way, drops the rest and
// joins the thread. Where the platform has no worker threads (a browser page without
// cross-origin isolation), the jobs run on the main thread instead, one at the start of each frame,
// in the same order.
class ContentWorker {
public:
    ContentWorker();
    ~ContentWorker();
    ContentWorker(const ContentWorker&) = delete;
    ContentWorker& operator=(const ContentWorker&) = delete;

    void run(std::function<void()> job);

private:
    void loop();
    // Without a thread: runs the next job and asks for the frame after for the rest.
    static void runNextOnMainThread(const std::shared_ptr<std::deque<std::function<void()>>>& queue);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
    // Jobs waiting for the main thread when there is no worker thread; shared with
    // the posted step, which finds it empty once the worker has gone.
    std::shared_ptr<std::deque<std::function<void()>>> mainThreadJobs_;
};
