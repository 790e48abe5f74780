#pragma once

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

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
    // start of a later frame. Connect timeout 10 s; a transfer stalled 30 s fails.
    void send(HttpRequest request, Callback callback);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient() = default;
};

// Transfers (HTTP requests and downloads) started and not yet delivered to the main
// thread; the headless runner waits on it.
int transfersInFlight();

} // namespace engine::network
