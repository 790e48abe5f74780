#pragma once

#include "playfab/PlayFabHttp.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace playfab {

template <typename Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = PlayFabHttp::ErrorCallback;

// One call whose answer is read into `Result`; `onRead` sees it before the caller does.
template <typename Result>
void makeCall(const char* call, std::vector<std::string> authHeaders, std::string body,
              ResultCallback<Result> onResult, ErrorCallback onError,
              std::function<void(const Result&)> onRead = {}) {
    PlayFabHttp::MakeApiCall(
        call, std::move(authHeaders), std::move(body),
        [onResult = std::move(onResult), onRead = std::move(onRead)](const rapidjson::Value& data) {
            Result result;
            result.FromJson(data);
            if (onRead) onRead(result);
            if (onResult) onResult(result);
        },
        std::move(onError));
}

// The error of a call the client refuses to send.
PlayFabError notAuthenticated(const char* message);

// Headers of server and admin calls; false, with the call failed, when there is no key.
bool secretKeyHeaders(const char* call, std::vector<std::string>& headers, const ErrorCallback& onError);

} // namespace playfab
