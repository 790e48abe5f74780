#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One thread that runs long content work (checking and unpacking archives) off the
// frame loop, a job at a time in the order given. A job posts its results to the main
// thread itself. Destroying the worker finishes the job under way, drops the rest and
// joins the thread.
class ContentWorker {
public:
    ContentWorker();
    ~ContentWorker();
    ContentWorker(const ContentWorker&) = delete;
    ContentWorker& operator=(const ContentWorker&) = delete;

    void run(std::function<void()> job);

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};
