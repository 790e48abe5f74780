#pragma once

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::network {

// The one thread that runs every transfer, all at once over a libcurl multi handle.
// A transfer is set up on the caller's thread, runs and finishes on the worker, and
// posts its result to the main thread through deliver(). A transfer counts as in
// flight from start() until its result has run on the main thread.
class NetworkWorker {
public:
    class Transfer {
    public:
        virtual ~Transfer() = default;
        // Fills the easy handle (URL, callbacks); the worker adds its timeouts.
        virtual void setUp(CURL* handle) = 0;
        // On the worker when the transfer has ended, with libcurl's result.
        virtual void finished(CURL* handle, CURLcode result) = 0;
    };

    static NetworkWorker* getInstance();
    // Joins the thread, aborts what is running and drops results not yet delivered.
    static void destroyInstance();

    void start(std::unique_ptr<Transfer> transfer);
    // Posts the final result of a transfer to the main thread; the transfer stops
    // counting as in flight once it has run.
    void deliver(std::function<void()> result);
    // Posts intermediate work (progress) that does not end the transfer.
    void post(std::function<void()> work);

    // Seconds without a byte after which a transfer fails; also the period over which
    // a transfer must average at least 1 KiB a second.
    static void setStallTimeout(long seconds);
    static long stallTimeout();

    static int inFlight();

    NetworkWorker(const NetworkWorker&) = delete;
    NetworkWorker& operator=(const NetworkWorker&) = delete;

private:
    NetworkWorker();
    ~NetworkWorker();
    void run();

    // Shared with the posted closures, so that a closure outliving the worker does nothing.
    struct Life {
        std::atomic<bool> alive{true};
    };
    std::shared_ptr<Life> life_ = std::make_shared<Life>();

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    bool stopping_ = false;
};

} // namespace engine::network
