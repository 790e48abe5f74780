/*
 * Runs queued jobs strictly one after another, on an own thread when one can be started and
 * otherwise as steps posted to the main thread. The constructor settles the mode once: a non-null
 * mainThreadJobs_ means there is no thread, and run and the destructor branch on it. In thread
 * mode mutex_ guards jobs_ and stopping_.
 */
#include "content/ContentWorker.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/WorkerBusy.h"
#include "engine/platform/WorkerThreads.h"

#include <system_error>

ContentWorker::ContentWorker() {
    if (engine::workerThreadsAvailable()) {
        try {
            thread_ = std::thread([this] { loop(); });
            return;
        } catch (const std::system_error& error) {
            engine::log("ContentWorker: no thread to be had (%s); the jobs run between frames", error.what());
        }
    }
    mainThreadJobs_ = std::make_shared<std::deque<std::function<void()>>>();
}

ContentWorker::~ContentWorker() {
    if (mainThreadJobs_) {
        mainThreadJobs_->clear();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void ContentWorker::run(std::function<void()> job) {
    if (mainThreadJobs_) {
        mainThreadJobs_->push_back(std::move(job));
        // Only the job that finds the queue empty starts the chain of steps; later ones are
        // reached by the chain itself.
        if (mainThreadJobs_->size() == 1) runNextOnMainThread(mainThreadJobs_);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ContentWorker::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            // The job is moved out under the lock but runs after it is released, so run can queue
            // more work meanwhile.
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        engine::WorkerBusy busy;
        job();
    }
}

void ContentWorker::runNextOnMainThread(const std::shared_ptr<std::deque<std::function<void()>>>& queue) {
    engine::MainThreadQueue::instance().post([queue] {
        if (queue->empty()) return;
        // The emptied entry stays at the front while the job runs. A job that calls run then makes
        // the size 2, not 1, and no second chain starts.
        auto job = std::move(queue->front());
        job();
        // The job itself may have asked for more work, or the worker may have gone.
        if (!queue->empty()) queue->pop_front();
        if (!queue->empty()) runNextOnMainThread(queue);
    });
}
