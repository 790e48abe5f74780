#pragma once

#include "playfab/ApiCall.h"
#include "playfab/ClientModels.h"

namespace playfab {

// The client calls, made as the signed-in player. Every callback runs on the main
// thread; exactly one of the two runs per call.
class PlayFabClientAPI {
public:
    // Remembers the session ticket for the calls that follow.
    static void LoginWithCustomID(const ClientModels::LoginWithCustomIDRequest& request,
                                  ResultCallback<ClientModels::LoginResult> onResult, ErrorCallback onError);
    static void UpdateUserTitleDisplayName(const ClientModels::UpdateUserTitleDisplayNameRequest& request,
                                           ResultCallback<ClientModels::UpdateUserTitleDisplayNameResult> onResult,
                                           ErrorCallback onError);
    static void AddOrUpdateContactEmail(const ClientModels::AddOrUpdateContactEmailRequest& request,
                                        ResultCallback<ClientModels::AddOrUpdateContactEmailResult> onResult,
                                        ErrorCallback onError);
    static void GetPlayerStatistics(const ClientModels::GetPlayerStatisticsRequest& request,
                                    ResultCallback<ClientModels::GetPlayerStatisticsResult> onResult,
                                    ErrorCallback onError);
    static void UpdatePlayerStatistics(const ClientModels::UpdatePlayerStatisticsRequest& request,
                                       ResultCallback<ClientModels::UpdatePlayerStatisticsResult> onResult,
                                       ErrorCallback onError);
    static void GetLeaderboard(const ClientModels::GetLeaderboardRequest& request,
                               ResultCallback<ClientModels::GetLeaderboardResult> onResult, ErrorCallback onError);

    // True once a sign-in has answered with a session ticket.
    static bool IsClientLoggedIn();
    // Forgets the session ticket.
    static void ForgetAllCredentials();
};

} // namespace playfab
