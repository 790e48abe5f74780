/*
 * Wraps one HTTP request as a transfer for the shared network worker. send() hands it over, the
 * worker calls setUp(), libcurl feeds appendBody() while bytes arrive, and finished() moves the
 * response and callback into a closure that deliver() runs on the main thread. The transfer object
 * owns the header list, body and error buffer that libcurl points into, so it has to live as long
 * as the transfer runs.
 */
#include "engine/network/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/network/NetworkWorker.h"

namespace engine::network {

namespace {

HttpClient* instance = nullptr;

class RequestTransfer : public NetworkWorker::Transfer {
public:
    RequestTransfer(HttpRequest request, HttpClient::Callback callback, std::size_t answerLimit)
        : request_(std::move(request)), callback_(std::move(callback)), answerLimit_(answerLimit) {}
    ~RequestTransfer() override { curl_slist_free_all(headers_); }

    void setUp(CURL* handle) override {
        curl_easy_setopt(handle, CURLOPT_URL, request_.url.c_str());
        for (const auto& header : request_.headers) headers_ = curl_slist_append(headers_, header.c_str());
        // libcurl keeps the pointer to the list without copying it, which is why the destructor
        // frees the list and not this method.
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers_);
        if (request_.type == HttpRequest::Type::Post) {
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            // The body is not copied either, so request_ must stay unchanged during the transfer;
            // the explicit size lets it contain zero bytes.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request_.body.data());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        }
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText_);
        if (request_.deadlineSeconds > 0) curl_easy_setopt(handle, CURLOPT_TIMEOUT, request_.deadlineSeconds);
    }

    void finished(CURL* handle, CURLcode result) override {
        response_.tag = request_.tag;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response_.responseCode);
        // An HTTP error status such as 404 still counts as success here; the caller has to look at
        // responseCode.
        response_.succeeded = result == CURLE_OK;
        if (!response_.succeeded) {
            // libcurl would report a generic write error for this case, so the limit is named
            // instead.
            if (tooLong_) {
                response_.error = "the answer is longer than " + std::to_string(answerLimit_) + " bytes";
            } else {
                response_.error = errorText_[0] ? errorText_ : curl_easy_strerror(result);
            }
            response_.body.clear();
        }
        NetworkWorker::getInstance()->deliver([response = std::move(response_), callback = std::move(callback_)] {
            engine::log("HTTP Status Code: %ld, tag = %s", response.responseCode, response.tag.c_str());
            if (!response.succeeded) engine::log("HTTP request failed: %s, tag = %s", response.error.c_str(), response.tag.c_str());
            if (callback) callback(response);
        });
    }

private:
    static size_t appendBody(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<RequestTransfer*>(self);
        const size_t bytes = size * count;
        // The subtraction cannot wrap, because the body never grows past the limit. With a limit
        // of 10 and 6 bytes held, a piece of 4 fits and one of 5 stops the transfer.
        if (bytes > transfer->answerLimit_ - transfer->response_.body.size()) {
            transfer->tooLong_ = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer->response_.body.append(data, bytes);
        return bytes;
    }

    HttpRequest request_;
    HttpClient::Callback callback_;
    const std::size_t answerLimit_;
    bool tooLong_ = false;
    HttpResponse response_;
    curl_slist* headers_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
};

} // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance) instance = new HttpClient();
    return instance;
}

void HttpClient::destroyInstance() {
    NetworkWorker::destroyInstance();
    delete instance;
    instance = nullptr;
}

void HttpClient::send(HttpRequest request, Callback callback) {
    NetworkWorker::getInstance()->start(std::make_unique<RequestTransfer>(std::move(request), std::move(callback), answerLimit_));
}

} // namespace engine::network
