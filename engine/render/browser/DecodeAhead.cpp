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

class Decoders {
public:
    std::future<Picture> add(const std::string& fullPath) {
        std::packaged_task<Picture()> task([fullPath] { return PictureDecoder::decode(fullPath); });
        std::future<Picture> picture = task.get_future();
        {
            std::lock_guard lock(mutex_);
            if (threads_.empty()) {
                for (int i = 0; i < DECODERS; ++i) threads_.emplace_back([this] { loop(); });
            }
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
        return picture;
    }

private:
    void loop() {
        for (;;) {
            std::packaged_task<Picture()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Picture()>> queue_;
    std::vector<std::thread> threads_;
};

} // namespace

std::future<Picture> decodeAhead(const std::string& fullPath) {
    // The decoders last as long as the page.
    static Decoders* decoders = new Decoders();
    return decoders->add(fullPath);
}

} // namespace engine
