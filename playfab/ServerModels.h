/*
 * Plain data carriers for listing the players of a segment: the request turns itself into a JSON
 * body, and the result fills itself and its profiles from the reply. The ContinuationToken of one
 * result goes into the next request to fetch the following batch.
 */
#pragma once

#include <rapidjson/document.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Requests and results of the server calls, with the service's field names.
namespace playfab::ServerModels {

struct GetPlayersInSegmentRequest {
    std::string SegmentId;
    std::optional<unsigned> MaxBatchSize;  // up to 10,000; the service's default is 1,000
    std::string ContinuationToken;
    // Unset and 0 differ: an unset value is left out of the body, while 0 is sent.
    std::optional<unsigned> SecondsToLive;
    std::string ToJson() const;
};

struct PlayerLinkedAccount {
    std::string Platform;
    std::string PlatformUserId;
    std::string Username;
    std::string Email;
};

struct PlayerStatistic {
    std::string Id;
    std::string Name;
    int StatisticValue = 0;
    int StatisticVersion = 0;
};

struct PlayerProfile {
    std::string PlayerId;
    std::string TitleId;
    std::string DisplayName;
    std::string Created;
    std::string LastLogin;
    std::vector<PlayerLinkedAccount> LinkedAccounts;
    std::vector<PlayerStatistic> PlayerStatistics;
    std::map<std::string, int> Statistics;
    void FromJson(const rapidjson::Value& profile);
};

struct GetPlayersInSegmentResult {
    int ProfilesInSegment = 0;
    std::string ContinuationToken;  // empty at the end
    std::vector<PlayerProfile> PlayerProfiles;
    void FromJson(const rapidjson::Value& data);
};

} // namespace playfab::ServerModels
