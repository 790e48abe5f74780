#pragma once

#include "playfab/PlayFabError.h"

#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

namespace playfab {

// Sends the calls over the engine's HTTP client and reads the service's envelope.
// Calls go out one at a time in the order they are made; their callbacks run on the
// main thread in that order.
class PlayFabHttp {
public:
    using SuccessCallback = std::function<void(const rapidjson::Value& data)>;
    using ErrorCallback = std::function<void(const PlayFabError& error)>;

    // POSTs `body` to the call (such as "Client/LoginWithCustomID") with the standard
    // headers and `authHeaders`. Success is the envelope's "code" 200: `data` is then
    // its "data" object. A transport failure reports code 408 (or the status that came)
    // and "Failed to contact server"; an answer that is not JSON, "Failed to parse
    // PlayFab response".
    static void MakeApiCall(const std::string& call, std::vector<std::string> authHeaders, std::string body,
                            SuccessCallback onSuccess, ErrorCallback onError);
    // Fails the call on the main thread, as a later frame would, without sending it.
    static void FailApiCall(const std::string& call, PlayFabError error, ErrorCallback onError);

    // Calls made whose callback has not yet been delivered (or dropped).
    static int GetPendingCalls();
    // Forgets the calls not yet sent, for when the HTTP client has been stopped and
    // will deliver nothing more.
    static void Reset();
};

} // namespace playfab
