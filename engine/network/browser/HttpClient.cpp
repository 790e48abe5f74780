// HTTP requests through the browser's fetch; the same interface as the native client.
#include "engine/network/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/network/browser/BrowserFetch.h"

namespace engine::network {

namespace {

HttpClient* instance = nullptr;

// Collects one answer in memory and hands it to the callback when the fetch has ended.
class RequestTransfer : public BrowserFetch::Transfer {
public:
    RequestTransfer(std::string tag, HttpClient::Callback callback) : callback_(std::move(callback)) {
        response_.tag = std::move(tag);
    }

    bool started(int status, const std::string&, std::int64_t) override {
        // Any status is accepted, so the body of an error answer reaches the caller too.
        response_.responseCode = status;
        return true;
    }

    bool received(const std::uint8_t* data, std::size_t size) override {
        // Appending copies the piece, whose buffer is freed as soon as this call returns.
        response_.body.append(reinterpret_cast<const char*>(data), size);
        return true;
    }

    void ended(const std::string& error) override {
        // Depends on the transport alone: a 404 that arrived whole is a success with responseCode
        // 404.
        response_.succeeded = error.empty();
        if (!response_.succeeded) {
            response_.error = error;
            // A broken transfer may have left part of a body, which must not pass for an answer.
            response_.body.clear();
        }
        engine::log("HTTP Status Code: %ld, tag = %s", response_.responseCode, response_.tag.c_str());
        if (!response_.succeeded)
            engine::log("HTTP request failed: %s, tag = %s", response_.error.c_str(), response_.tag.c_str());
        // Called directly, with no queue between, since the fetch already reports on the game's
        // one thread.
        if (callback_) callback_(response_);
    }

private:
    HttpClient::Callback callback_;
    HttpResponse response_;
};

} // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void HttpClient::send(HttpRequest request, Callback callback) {
    // The tag is copied and not moved, because the same call still passes the request to start().
    BrowserFetch::start(request, std::make_unique<RequestTransfer>(request.tag, std::move(callback)));
}

} // namespace engine::network
