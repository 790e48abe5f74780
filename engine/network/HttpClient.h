#pragma once

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

#include <cstddef>
#include <functional>

namespace engine::network {

// Sends HTTP requests at once, without a queue of pending requests, on the network
// worker thread, and hands each answer to its callback on the main thread.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker and drops the callbacks not yet delivered.
    static void destroyInstance();

    using Callback = std::function<void(const HttpResponse&)>;
    // The callback runs on the main thread, through the director's scheduler, at the
    // start of a later frame. Connect timeout 10 s; a transfer that moves too little
    // (see NetworkWorker) or outlives the request's deadline fails, and so does an
    // answer longer than the answer limit.
    void send(HttpRequest request, Callback callback);

    static constexpr std::size_t DEFAULT_ANSWER_LIMIT = 4 * 1024 * 1024;
    // The largest answer body a request may receive; a longer answer fails the request
    // once the limit is passed, so a hostile server cannot fill the memory.
    void setAnswerLimit(std::size_t bytes) { answerLimit_ = bytes; }
    std::size_t answerLimit() const { return answerLimit_; }

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient() = default;

    std::size_t answerLimit_ = DEFAULT_ANSWER_LIMIT;
};

// Transfers (HTTP requests and downloads) started and not yet delivered to the main
// thread; the headless runner waits on it.
int transfersInFlight();

} // namespace engine::network
