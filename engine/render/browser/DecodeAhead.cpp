#include "engine/render/DecodeAhead.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// In a page a thread runs on one of the workers made with the program, and a finished
// thread's worker is free again only once the page's main thread has had a turn. A
// thread for each picture of a page would use them all up within one frame, and the
// main thread, waiting there for its pictures, would wait for ever. So a few decoders
// stay, fed from a queue, and never ask for more (host/web/ makes a worker for each,
// beside the content worker's).
constexpr int DECODERS = 3;

} // namespace

struct DecodeAhead::Decoders {
    ~Decoders() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads) thread.join();
    }

    void loop() {
        for (;;) {
            std::packaged_task<Picture()> task;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping) return;
                task = std::move(queue.front());
                queue.pop_front();
            }
            task();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::packaged_task<Picture()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

DecodeAhead::DecodeAhead() : decoders_(std::make_unique<Decoders>()) {}
DecodeAhead::~DecodeAhead() = default;

std::future<Picture> DecodeAhead::decode(const std::string& fullPath) {
    std::packaged_task<Picture()> task([fullPath] { return PictureDecoder::decode(fullPath); });
    std::future<Picture> picture = task.get_future();
    {
        std::lock_guard lock(decoders_->mutex);
        // Started with the first picture, so that a page that never preloads asks for none.
        if (decoders_->threads.empty()) {
            for (int i = 0; i < DECODERS; ++i) decoders_->threads.emplace_back([this] { decoders_->loop(); });
        }
        decoders_->queue.push_back(std::move(task));
    }
    decoders_->wake.notify_one();
    return picture;
}

} // namespace engine
