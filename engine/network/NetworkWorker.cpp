/*
 * Runs HTTP transfers side by side on one thread with a libcurl multi handle. start() queues a
 * transfer under the mutex and wakes the thread; run() takes the queue, makes an easy handle for
 * each entry, drives them together and calls finished() when one ends or stalls. Results go back
 * through deliver() to the main thread queue, where they run only while the shared Life is still
 * alive. The mutex guards incoming_ and stopping_; the easy handles and the running map belong to
 * the worker thread alone.
 */
#include "engine/network/NetworkWorker.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"

#include <chrono>
#include <unordered_map>

namespace engine::network {

namespace {

NetworkWorker* instance = nullptr;
std::atomic<int> transfersStarted{0};
std::atomic<long> stallSeconds{30};
constexpr long CONNECT_TIMEOUT_SECONDS = 10;
constexpr long MAX_REDIRECTS = 5;
// Over each stall period a transfer must move at least this many bytes a second on
// average, so a drip of a byte now and then cannot hold it open for hours.
constexpr curl_off_t FLOOR_BYTES_PER_SECOND = 1024;
// How often the worker looks for stalled transfers when nothing else wakes it.
constexpr int WAKE_MILLISECONDS = 200;

using Clock = std::chrono::steady_clock;

// Bytes moved so far either way: a change means the transfer is alive.
curl_off_t bytesMoved(CURL* handle) {
    curl_off_t down = 0, up = 0;
    curl_easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(handle, CURLINFO_SIZE_UPLOAD_T, &up);
    return down + up;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

NetworkWorker* NetworkWorker::getInstance() {
    if (!instance) instance = new NetworkWorker();
    return instance;
}

void NetworkWorker::destroyInstance() {
    // The pointer is cleared after the delete, because a transfer that finishes during the join
    // still calls getInstance() from the worker thread.
    delete instance;
    instance = nullptr;
    // Results dropped with the old worker never reach their decrement, so the count is reset by
    // hand.
    transfersStarted = 0;
}

NetworkWorker::NetworkWorker() {
    initCurlOnce();
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

NetworkWorker::~NetworkWorker() {
    // Set before the join, so that results already queued, and those posted while the thread winds
    // down, do nothing when their turn comes.
    life_->alive = false;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
}

void NetworkWorker::setStallTimeout(long seconds) { stallSeconds = seconds; }

long NetworkWorker::stallTimeout() { return stallSeconds; }

int NetworkWorker::inFlight() { return transfersStarted; }

void NetworkWorker::start(std::unique_ptr<Transfer> transfer) {
    ++transfersStarted;
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    // Cuts the current poll short; a wake that comes between polls makes the next one return at
    // once, so it is not lost.
    curl_multi_wakeup(multi_);
}

void NetworkWorker::deliver(std::function<void()> result) {
    MainThreadQueue::instance().post(
        [life = life_, result = std::move(result)] {
            if (!life->alive) return;
            result();
            --transfersStarted;
        });
}

void NetworkWorker::post(std::function<void()> work) {
    MainThreadQueue::instance().post([life = life_, work = std::move(work)] {
        if (life->alive) work();
    });
}

void NetworkWorker::run() {
    struct Running {
        std::unique_ptr<Transfer> transfer;
        curl_off_t bytes = 0;
        Clock::time_point lastChange;
        // Where the current period of the floor check began.
        curl_off_t periodBytes = 0;
        Clock::time_point periodStart;
    };
    std::unordered_map<CURL*, Running> running;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> added;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            added.swap(incoming_);
        }
        for (auto& transfer : added) {
            CURL* handle = curl_easy_init();
            curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
            curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
            curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            // Runs after the shared options, so a transfer can override them, and outside the
            // lock, so start() does not wait for it.
            transfer->setUp(handle);
            curl_multi_add_handle(multi_, handle);
            const auto now = Clock::now();
            // The transfer object keeps its address when its unique_ptr moves into the map, so
            // pointers to it that setUp() gave to libcurl stay valid.
            running.emplace(handle, Running{std::move(transfer), 0, now, 0, now});
        }
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* handle = message->easy_handle;
            // Read before the handle is removed, since the removal invalidates the message.
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi_, handle);
            if (auto found = running.find(handle); found != running.end()) {
                found->second.transfer->finished(handle, result);
                running.erase(found);
            }
            curl_easy_cleanup(handle);
        }
        // A transfer that has moved no byte for the stall time fails, and so does one
        // that moved less than the floor over a whole stall period. (libcurl's own
        // low-speed check averages over several seconds and so fires late.)
        const auto now = Clock::now();
        const long stallLength = stallSeconds.load();
        const auto stall = std::chrono::seconds(stallLength);
        for (auto it = running.begin(); it != running.end();) {
            CURL* handle = it->first;
            Running& entry = it->second;
            const curl_off_t bytes = bytesMoved(handle);
            if (bytes != entry.bytes) {
                entry.bytes = bytes;
                entry.lastChange = now;
            }
            bool tooSlow = now - entry.lastChange >= stall;
            if (now - entry.periodStart >= stall) {
                // With a stall time of 30 s the floor is 1024 * 30 = 30720 bytes. A transfer that
                // drips one byte every 10 s passes the check above, but has moved only about 3
                // bytes when its period ends and fails here.
                tooSlow = tooSlow || bytes - entry.periodBytes < FLOOR_BYTES_PER_SECOND * stallLength;
                // The next period counts from here, so an early burst does not make up for a later
                // crawl.
                entry.periodBytes = bytes;
                entry.periodStart = now;
            }
            if (!tooSlow) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi_, handle);
            entry.transfer->finished(handle, CURLE_OPERATION_TIMEDOUT);
            curl_easy_cleanup(handle);
            it = running.erase(it);
        }
        curl_multi_poll(multi_, nullptr, 0, WAKE_MILLISECONDS, nullptr);
    }
    // Transfers cut off by the stop get no finished() call. Their handles are freed before the map
    // destroys the objects they point into.
    for (auto& [handle, entry] : running) {
        curl_multi_remove_handle(multi_, handle);
        curl_easy_cleanup(handle);
    }
}

int transfersInFlight() { return NetworkWorker::inFlight(); }

} // namespace engine::network
