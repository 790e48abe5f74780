/*
 * Sends admin calls, each signed with the developer secret key instead of a player's session
 * ticket.
 */
#include "playfab/PlayFabAdminAPI.h"

namespace playfab {

void PlayFabAdminAPI::UpdateUserTitleDisplayName(
    const AdminModels::UpdateUserTitleDisplayNameRequest& request,
    ResultCallback<AdminModels::UpdateUserTitleDisplayNameResult> onResult, ErrorCallback onError) {
    const char* call = "Admin/UpdateUserTitleDisplayName";
    std::vector<std::string> headers;
    // Must come before the moves below: it fills the headers and still needs onError intact. On
    // false nothing is sent.
    if (!secretKeyHeaders(call, headers, onError)) return;
    makeCall<AdminModels::UpdateUserTitleDisplayNameResult>(call, std::move(headers), request.ToJson(),
                                                            std::move(onResult), std::move(onError));
}

} // namespace playfab
