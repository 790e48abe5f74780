/*
 * Makes the player's calls and keeps the session ticket that signs them. LoginWithCustomID goes
 * out without a ticket and stores the one it gets back; the other calls pass through signedInCall,
 * which adds the ticket as a header or fails the call locally when there is none. So a sign-in
 * must have answered before the rest can be sent; making a call right after starting the sign-in
 * is too early.
 */
#include "playfab/PlayFabClientAPI.h"

#include "playfab/PlayFabSettings.h"

namespace playfab {

namespace {

// One ticket for the whole process, empty when signed out. It has no lock, so calls must be made
// on the same thread that runs the callbacks.
std::string sessionTicket;

// Headers of a signed-in call; false, with the call failed, before any sign-in.
bool sessionHeaders(const char* call, std::vector<std::string>& headers, const ErrorCallback& onError) {
    if (sessionTicket.empty()) {
        PlayFabHttp::FailApiCall(call, notAuthenticated("Must be logged in to call this method"), onError);
        return false;
    }
    // The ticket is copied into the header when the call is made, so a later sign-in or
    // ForgetAllCredentials does not change calls already waiting.
    headers = {"X-Authorization: " + sessionTicket};
    return true;
}

// Result is deduced from the type of onResult, which is why the methods below need not name it.
// onError is lent to sessionHeaders first and moved only once the call is sure to go out.
template <typename Request, typename Result>
void signedInCall(const char* call, const Request& request, ResultCallback<Result> onResult, ErrorCallback onError) {
    std::vector<std::string> headers;
    if (!sessionHeaders(call, headers, onError)) return;
    makeCall<Result>(call, std::move(headers), request.ToJson(), std::move(onResult), std::move(onError));
}

} // namespace

void PlayFabClientAPI::LoginWithCustomID(const ClientModels::LoginWithCustomIDRequest& request,
                                         ResultCallback<ClientModels::LoginResult> onResult, ErrorCallback onError) {
    // The request is const, so the title id is filled in on a copy; an id given by the caller wins
    // over the settings.
    ClientModels::LoginWithCustomIDRequest filled = request;
    if (filled.TitleId.empty()) filled.TitleId = PlayFabSettings::titleId;
    makeCall<ClientModels::LoginResult>(
        "Client/LoginWithCustomID", {}, filled.ToJson(), std::move(onResult), std::move(onError),
        [](const ClientModels::LoginResult& result) {
            // An answer without a ticket leaves the earlier one in place, so the player stays
            // signed in as before.
            if (!result.SessionTicket.empty()) sessionTicket = result.SessionTicket;
        });
}

void PlayFabClientAPI::UpdateUserTitleDisplayName(
    const ClientModels::UpdateUserTitleDisplayNameRequest& request,
    ResultCallback<ClientModels::UpdateUserTitleDisplayNameResult> onResult, ErrorCallback onError) {
    signedInCall("Client/UpdateUserTitleDisplayName", request, std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::AddOrUpdateContactEmail(const ClientModels::AddOrUpdateContactEmailRequest& request,
                                               ResultCallback<ClientModels::AddOrUpdateContactEmailResult> onResult,
                                               ErrorCallback onError) {
    signedInCall("Client/AddOrUpdateContactEmail", request, std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::GetPlayerStatistics(const ClientModels::GetPlayerStatisticsRequest& request,
                                           ResultCallback<ClientModels::GetPlayerStatisticsResult> onResult,
                                           ErrorCallback onError) {
    signedInCall("Client/GetPlayerStatistics", request, std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::UpdatePlayerStatistics(const ClientModels::UpdatePlayerStatisticsRequest& request,
                                              ResultCallback<ClientModels::UpdatePlayerStatisticsResult> onResult,
                                              ErrorCallback onError) {
    signedInCall("Client/UpdatePlayerStatistics", request, std::move(onResult), std::move(onError));
}

void PlayFabClientAPI::GetLeaderboard(const ClientModels::GetLeaderboardRequest& request,
                                      ResultCallback<ClientModels::GetLeaderboardResult> onResult,
                                      ErrorCallback onError) {
    signedInCall("Client/GetLeaderboard", request, std::move(onResult), std::move(onError));
}

// Looks only at the ticket held here and does not ask the service whether it still accepts it.
bool PlayFabClientAPI::IsClientLoggedIn() {
    return !sessionTicket.empty();
}

// Only the local ticket goes; the service is not told. A sign-in still under way stores a new
// ticket when it answers.
void PlayFabClientAPI::ForgetAllCredentials() {
    sessionTicket.clear();
}

} // namespace playfab
