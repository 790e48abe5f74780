/*
 * Writes request structs out as JSON text and fills result structs from a parsed JSON value. Each
 * ToJson builds one object in a local buffer and returns its text as a string. Each FromJson reads
 * its fields through the json helpers, so a missing or mistyped field becomes an empty string,
 * zero, false or an empty list, and the caller is not told. Neither direction checks the values
 * themselves.
 */
#include "playfab/ClientModels.h"

#include "playfab/JsonFields.h"

namespace playfab::ClientModels {

using json::Writer;

// TitleId goes out exactly as held, even when empty; PlayFabClientAPI::LoginWithCustomID puts the
// settings' id into its own copy before calling this. CreateAccount is written even when false.
std::string LoginWithCustomIDRequest::ToJson() const {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    json::write(out, "TitleId", TitleId);
    json::write(out, "CustomId", CustomId);
    out.Key("CreateAccount");
    out.Bool(CreateAccount);
    out.EndObject();
    // The writer escapes control characters, NUL included, so the text has no inner NUL and
    // building the string from the C pointer keeps all of it.
    return buffer.GetString();
}

void LoginResult::FromJson(const rapidjson::Value& data) {
    PlayFabId = json::getString(data, "PlayFabId");
    SessionTicket = json::getString(data, "SessionTicket");
    NewlyCreated = json::getBool(data, "NewlyCreated");
    LastLoginTime = json::getString(data, "LastLoginTime");
}

std::string UpdateUserTitleDisplayNameRequest::ToJson() const {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    json::write(out, "DisplayName", DisplayName);
    out.EndObject();
    return buffer.GetString();
}

void UpdateUserTitleDisplayNameResult::FromJson(const rapidjson::Value& data) {
    DisplayName = json::getString(data, "DisplayName");
}

std::string AddOrUpdateContactEmailRequest::ToJson() const {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    json::write(out, "EmailAddress", EmailAddress);
    out.EndObject();
    return buffer.GetString();
}

std::string GetPlayerStatisticsRequest::ToJson() const {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    // With no names the key is left out and the body is {}, rather than holding an empty array.
    if (!StatisticNames.empty()) {
        out.Key("StatisticNames");
        out.StartArray();
        for (const auto& name : StatisticNames) out.String(name.c_str());
        out.EndArray();
    }
    out.EndObject();
    return buffer.GetString();
}

void GetPlayerStatisticsResult::FromJson(const rapidjson::Value& data) {
    // Cleared before the lookup, so a reused struct does not keep entries of an earlier answer
    // even when the new one has no list.
    Statistics.clear();
    if (const auto* list = json::getArray(data, "Statistics")) {
        for (const auto& entry : list->GetArray()) {
            // The braces fill StatisticValue by position, so this order must follow its
            // declaration. An entry that is not an object still adds an element, with an empty
            // name and zeros.
            Statistics.push_back({json::getString(entry, "StatisticName"), json::getInt(entry, "Value"),
                                  static_cast<unsigned>(json::getInt(entry, "Version"))});
        }
    }
}

std::string UpdatePlayerStatisticsRequest::ToJson() const {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    // Unlike StatisticNames above, this array is written even when empty, giving
    // {"Statistics":[]}.
    out.Key("Statistics");
    out.StartArray();
    for (const auto& statistic : Statistics) {
        out.StartObject();
        json::write(out, "StatisticName", statistic.StatisticName);
        out.Key("Value");
        out.Int(statistic.Value);
        // Tests whether the optional is set, not its number: a Version of 0 is sent as
        // "Version":0, while an unset one leaves the key out.
        if (statistic.Version) {
            out.Key("Version");
            out.Uint(*statistic.Version);
        }
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return buffer.GetString();
}

std::string GetLeaderboardRequest::ToJson() const {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    json::write(out, "StatisticName", StatisticName);
    out.Key("StartPosition");
    out.Int(StartPosition);
    // As with Version above, a set value of 0 is still written and only an unset one is omitted.
    if (MaxResultsCount) {
        out.Key("MaxResultsCount");
        out.Int(*MaxResultsCount);
    }
    // Once the constraints are set all three flags are written, false ones too; when unset, the
    // whole object is missing from the body.
    if (ProfileConstraints) {
        out.Key("ProfileConstraints");
        out.StartObject();
        out.Key("ShowDisplayName");
        out.Bool(ProfileConstraints->ShowDisplayName);
        out.Key("ShowLinkedAccounts");
        out.Bool(ProfileConstraints->ShowLinkedAccounts);
        out.Key("ShowStatistics");
        out.Bool(ProfileConstraints->ShowStatistics);
        out.EndObject();
    }
    out.EndObject();
    return buffer.GetString();
}

void GetLeaderboardResult::FromJson(const rapidjson::Value& data) {
    Leaderboard.clear();
    // Read before the list is looked up, so Version is filled in even when the return below leaves
    // Leaderboard empty.
    Version = json::getInt(data, "Version");
    const auto* list = json::getArray(data, "Leaderboard");
    if (!list) return;
    for (const auto& item : list->GetArray()) {
        PlayerLeaderboardEntry entry;
        entry.PlayFabId = json::getString(item, "PlayFabId");
        entry.DisplayName = json::getString(item, "DisplayName");
        entry.StatValue = json::getInt(item, "StatValue");
        entry.Position = json::getInt(item, "Position");
        // entry.Profile stays unset unless "Profile" is an object, so users of the entry must test
        // it first. An empty object does set it, with empty fields.
        if (const auto* profile = json::getObject(item, "Profile")) {
            PlayerProfileModel model;
            model.PlayerId = json::getString(*profile, "PlayerId");
            model.DisplayName = json::getString(*profile, "DisplayName");
            if (const auto* accounts = json::getArray(*profile, "LinkedAccounts")) {
                for (const auto& account : accounts->GetArray()) {
                    // Filled by position. All four members are strings, so swapping two of them
                    // would still compile and put values in the wrong fields.
                    model.LinkedAccounts.push_back({json::getString(account, "Platform"),
                                                    json::getString(account, "PlatformUserId"),
                                                    json::getString(account, "Username"),
                                                    json::getString(account, "Email")});
                }
            }
            if (const auto* statistics = json::getArray(*profile, "Statistics")) {
                for (const auto& statistic : statistics->GetArray()) {
                    // The name's key is "Name" here, not "StatisticName" as in
                    // GetPlayerStatisticsResult.
                    model.Statistics.push_back({json::getString(statistic, "Name"), json::getInt(statistic, "Value"),
                                                json::getInt(statistic, "Version")});
                }
            }
            entry.Profile = std::move(model);
        }
        Leaderboard.push_back(std::move(entry));
    }
}

} // namespace playfab::ClientModels
