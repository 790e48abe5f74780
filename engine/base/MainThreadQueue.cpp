#include "engine/base/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static auto* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

void MainThreadQueue::runPending() {
    {
        std::lock_guard lock(mutex_);
        // The two lists trade places and keep what they have grown to: posting and
        // running allocate nothing once they have.
        posted_.swap(running_);
    }
    for (auto& work : running_) work();
    running_.clear();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    posted_.clear();
}

} // namespace engine
