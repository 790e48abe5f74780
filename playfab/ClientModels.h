#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <vector>

// Requests and results of the client calls, with the service's field names. Requests
// write themselves as JSON; results read what they need and ignore the rest.
namespace playfab::ClientModels {

struct LoginWithCustomIDRequest {
    std::string TitleId;  // the settings' title id when empty
    std::string CustomId;
    bool CreateAccount = false;
    std::string ToJson() const;
};

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
    std::string LastLoginTime;
    void FromJson(const rapidjson::Value& data);
};

struct UpdateUserTitleDisplayNameRequest {
    std::string DisplayName;
    std::string ToJson() const;
};

struct UpdateUserTitleDisplayNameResult {
    std::string DisplayName;
    void FromJson(const rapidjson::Value& data);
};

struct AddOrUpdateContactEmailRequest {
    std::string EmailAddress;
    std::string ToJson() const;
};

struct AddOrUpdateContactEmailResult {
    void FromJson(const rapidjson::Value&) {}
};

struct StatisticValue {
    std::string StatisticName;
    int Value = 0;
    unsigned Version = 0;
};

struct GetPlayerStatisticsRequest {
    std::vector<std::string> StatisticNames;  // none: every statistic
    std::string ToJson() const;
};

struct GetPlayerStatisticsResult {
    std::vector<StatisticValue> Statistics;
    void FromJson(const rapidjson::Value& data);
};

struct StatisticUpdate {
    std::string StatisticName;
    int Value = 0;
    std::optional<unsigned> Version;
};

struct UpdatePlayerStatisticsRequest {
    std::vector<StatisticUpdate> Statistics;
    std::string ToJson() const;
};

struct UpdatePlayerStatisticsResult {
    void FromJson(const rapidjson::Value&) {}
};

// Which fields of other players' profiles an answer shows. A client may ask only for
// those the title allows (by default the display name); asking for more fails the call.
struct PlayerProfileViewConstraints {
    bool ShowDisplayName = false;
    bool ShowLinkedAccounts = false;
    bool ShowStatistics = false;
};

struct GetLeaderboardRequest {
    std::string StatisticName;
    int StartPosition = 0;
    std::optional<int> MaxResultsCount;  // up to 100
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
    std::string ToJson() const;
};

struct LinkedPlatformAccountModel {
    std::string Platform;
    std::string PlatformUserId;
    std::string Username;
    std::string Email;
};

struct StatisticModel {
    std::string Name;
    int Value = 0;
    int Version = 0;
};

struct PlayerProfileModel {
    std::string PlayerId;
    std::string DisplayName;
    std::vector<LinkedPlatformAccountModel> LinkedAccounts;
    std::vector<StatisticModel> Statistics;
};

struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::string DisplayName;
    int StatValue = 0;
    int Position = 0;
    std::optional<PlayerProfileModel> Profile;
};

struct GetLeaderboardResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    int Version = 0;
    void FromJson(const rapidjson::Value& data);
};

} // namespace playfab::ClientModels
