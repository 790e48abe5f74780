/*
 * Sends server calls, each signed with the developer secret key, along the same path as the admin
 * calls.
 */
#include "playfab/PlayFabServerAPI.h"

namespace playfab {

void PlayFabServerAPI::GetPlayersInSegment(const ServerModels::GetPlayersInSegmentRequest& request,
                                           ResultCallback<ServerModels::GetPlayersInSegmentResult> onResult,
                                           ErrorCallback onError) {
    const char* call = "Server/GetPlayersInSegment";
    std::vector<std::string> headers;
    // Fills the headers, or returns false so that nothing is sent. onError is moved only
    // afterwards, as this check needs it too.
    if (!secretKeyHeaders(call, headers, onError)) return;
    makeCall<ServerModels::GetPlayersInSegmentResult>(call, std::move(headers), request.ToJson(), std::move(onResult),
                                                      std::move(onError));
}

} // namespace playfab
