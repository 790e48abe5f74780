#include "engine/network/NetworkWorker.h"

#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <unordered_map>

namespace engine::network {

namespace {

NetworkWorker* instance = nullptr;
std::atomic<int> transfersStarted{0};
std::atomic<long> stallSeconds{30};
constexpr long CONNECT_TIMEOUT_SECONDS = 10;
constexpr long MAX_REDIRECTS = 5;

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
    delete instance;
    instance = nullptr;
    transfersStarted = 0;
}

NetworkWorker::NetworkWorker() {
    initCurlOnce();
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

NetworkWorker::~NetworkWorker() {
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
    curl_multi_wakeup(multi_);
}

void NetworkWorker::deliver(std::function<void()> result) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [life = life_, result = std::move(result)] {
            if (!life->alive) return;
            result();
            --transfersStarted;
        });
}

void NetworkWorker::post(std::function<void()> work) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread([life = life_, work = std::move(work)] {
        if (life->alive) work();
    });
}

void NetworkWorker::run() {
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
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
            // Less than one byte a second for the whole stall time ends the transfer.
            curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stallSeconds.load());
            curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
            curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            transfer->setUp(handle);
            curl_multi_add_handle(multi_, handle);
            running.emplace(handle, std::move(transfer));
        }
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* handle = message->easy_handle;
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi_, handle);
            if (auto found = running.find(handle); found != running.end()) {
                found->second->finished(handle, result);
                running.erase(found);
            }
            curl_easy_cleanup(handle);
        }
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [handle, transfer] : running) {
        curl_multi_remove_handle(multi_, handle);
        curl_easy_cleanup(handle);
    }
}

int transfersInFlight() { return NetworkWorker::inFlight(); }

} // namespace engine::network
