/*
 * Queues calls, sends them one by one and turns each answer into a success or an error callback.
 * MakeApiCall adds to the queue and sendNext puts the front call on the wire; its answer goes to
 * deliver, after which sendNext runs again. FailApiCall skips the queue and posts the error to the
 * main thread. A PendingCall travels with each call so that GetPendingCalls covers waiting, sent
 * and locally failed calls alike.
 */
#include "playfab/PlayFabHttp.h"

#include "playfab/PlayFabSettings.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"

#include <atomic>
#include <deque>
#include <memory>

namespace playfab {

namespace {

// Atomic because a dropped callback may lower it from another thread.
std::atomic<int> pendingCalls{0};

// Counts one call as pending until its callback has been delivered, or until the
// HTTP client drops the callback undelivered (it is then destroyed, on any thread).
class PendingCall {
public:
    PendingCall() { ++pendingCalls; }
    ~PendingCall() { finish(); }
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;
    void finish() {
        // exchange returns the old value, so only the first finish lowers the count; the
        // destructor running after an explicit finish changes nothing.
        if (counted_.exchange(false)) --pendingCalls;
    }

private:
    std::atomic<bool> counted_{true};
};

// These two helpers do not check that the value is an object; deliver has done so before they are
// reached.
std::string stringMember(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : "";
}

int intMember(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

PlayFabError errorFromEnvelope(const rapidjson::Value& envelope, long httpCode) {
    PlayFabError error;
    // The envelope's own code wins over the HTTP status: code 400 in an HTTP 200 answer gives 400,
    // while an answer without a code keeps the HTTP status.
    error.HttpCode = envelope.HasMember("code") && envelope["code"].IsInt() ? envelope["code"].GetInt()
                                                                           : static_cast<int>(httpCode);
    error.HttpStatus = stringMember(envelope, "status");
    error.ErrorCode = intMember(envelope, "errorCode");
    error.ErrorName = stringMember(envelope, "error");
    error.ErrorMessage = stringMember(envelope, "errorMessage");
    if (const auto details = envelope.FindMember("errorDetails");
        details != envelope.MemberEnd() && details->value.IsObject()) {
        for (const auto& field : details->value.GetObject()) {
            // A field may hold a list of messages or a single string. Items that are not strings
            // are skipped, and a field of another type is still listed, with no messages.
            std::vector<std::string> messages;
            if (field.value.IsArray()) {
                for (const auto& message : field.value.GetArray()) {
                    if (message.IsString()) messages.emplace_back(message.GetString());
                }
            } else if (field.value.IsString()) {
                messages.emplace_back(field.value.GetString());
            }
            error.ErrorDetails.emplace_back(field.name.GetString(), std::move(messages));
        }
    }
    return error;
}

void reportFailure(const std::string& call, const PlayFabError& error) {
    engine::log("playfab: %s failed (HTTP %d, error %d %s)", call.c_str(), error.HttpCode, error.ErrorCode,
                error.ErrorName.c_str());
}

} // namespace

namespace {

// A call waiting for its turn, or on the wire.
struct QueuedCall {
    engine::network::HttpRequest request;
    // Shared so that copies of the callback stand for one count, as PendingCall itself cannot be
    // copied.
    std::shared_ptr<PendingCall> pending;
    PlayFabHttp::SuccessCallback onSuccess;
    PlayFabHttp::ErrorCallback onError;
};

// Calls go out one at a time, each after the previous one's callback, so that the
// service sees them in the order they were made (an upload before the read after it).
std::deque<QueuedCall> queue;
// True from the moment a call is handed to the HTTP client until its callback has returned.
// Neither this nor the queue has a lock, so both must stay on the thread that runs the callbacks.
bool sending = false;

void deliver(const std::string& call, const engine::network::HttpResponse& response,
             const PlayFabHttp::SuccessCallback& onSuccess, const PlayFabHttp::ErrorCallback& onError) {
    if (!response.succeeded) {
        PlayFabError error;
        error.HttpCode = response.responseCode ? static_cast<int>(response.responseCode) : 408;
        error.HttpStatus = "RequestTimeout";
        error.ErrorName = "ServiceUnavailable";
        error.ErrorMessage = PlayFabError::CONTACT_FAILED;
        reportFailure(call, error);
        if (onError) onError(error);
        return;
    }
    rapidjson::Document envelope;
    if (!engine::parseJson(response.body, envelope, call.c_str()) || !envelope.IsObject()) {
        PlayFabError error;
        error.HttpCode = static_cast<int>(response.responseCode);
        error.ErrorName = "JsonParseError";
        error.ErrorMessage = PlayFabError::PARSE_FAILED;
        reportFailure(call, error);
        if (onError) onError(error);
        return;
    }
    const auto code = envelope.FindMember("code");
    // Success rests on the envelope's code, not on the HTTP status; an answer without an integer
    // code is treated as an error.
    if (code != envelope.MemberEnd() && code->value.IsInt() && code->value.GetInt() == 200) {
        // Stands in when "data" is missing or not an object, so onSuccess can look up members
        // without checking.
        static const rapidjson::Value emptyData(rapidjson::kObjectType);
        const auto data = envelope.FindMember("data");
        // The data belongs to the local envelope and is gone when deliver returns, so the callback
        // must copy what it wants to keep.
        if (onSuccess) onSuccess(data != envelope.MemberEnd() && data->value.IsObject() ? data->value : emptyData);
        return;
    }
    const PlayFabError error = errorFromEnvelope(envelope, response.responseCode);
    reportFailure(call, error);
    if (onError) onError(error);
}

void sendNext() {
    // A call made from inside a callback stops here, since sending is still true; it waits in the
    // queue until that callback is done.
    if (sending || queue.empty()) return;
    sending = true;
    QueuedCall next = std::move(queue.front());
    queue.pop_front();
    // Copied before the request is moved away, because deliver needs the name for its log lines.
    const std::string call = next.request.tag;
    engine::network::HttpClient::getInstance()->send(
        std::move(next.request), [call, pending = std::move(next.pending), onSuccess = std::move(next.onSuccess),
                                  onError = std::move(next.onError)](const engine::network::HttpResponse& response) {
            deliver(call, response, onSuccess, onError);
            // Runs after the callback, so a call still counts as pending inside its own callback.
            // Doing it here does not depend on when the client destroys the closure.
            pending->finish();
            // Must be cleared before sendNext, which would otherwise return at once and leave the
            // queue standing.
            sending = false;
            sendNext();
        });
}

} // namespace

void PlayFabHttp::MakeApiCall(const std::string& call, std::vector<std::string> authHeaders, std::string body,
                              SuccessCallback onSuccess, ErrorCallback onError) {
    engine::network::HttpRequest request;
    request.type = engine::network::HttpRequest::Type::Post;
    request.url = PlayFabSettings::urlFor(call);
    request.headers = {"Content-Type: application/json; charset=utf-8", "Accept: application/json",
                       std::string("X-PlayFabSDK: ") + PlayFabSettings::sdkVersion};
    for (auto& header : authHeaders) request.headers.push_back(std::move(header));
    request.body = std::move(body);
    request.tag = call;
    // The PendingCall is created on queueing, so calls still waiting are counted too.
    queue.push_back({std::move(request), std::make_shared<PendingCall>(), std::move(onSuccess), std::move(onError)});
    sendNext();
}

void PlayFabHttp::Reset() {
    // Destroying the queued calls lowers the pending count, but none of their callbacks runs.
    queue.clear();
    // Lets the next MakeApiCall send at once. With the HTTP client still running this could put a
    // second call beside the one on the wire.
    sending = false;
}

void PlayFabHttp::FailApiCall(const std::string& call, PlayFabError error, ErrorCallback onError) {
    // Counted from now until the posted callback has run. Since it does not pass through the
    // queue, it does not wait for calls made earlier.
    auto pending = std::make_shared<PendingCall>();
    reportFailure(call, error);
    engine::MainThreadQueue::instance().post(
        [pending, error = std::move(error), onError = std::move(onError)] {
            if (onError) onError(error);
            pending->finish();
        });
}

int PlayFabHttp::GetPendingCalls() {
    return pendingCalls.load();
}

} // namespace playfab
