/*
 * Converts between these structs and the JSON of the segment listing call. ToJson writes its
 * members straight into a string buffer and leaves out the optional ones that were not set. The
 * FromJson methods read by member name, and the result's reader runs PlayerProfile::FromJson on
 * each listed player. Lists and maps are cleared before they are filled, so an object can be read
 * into again without keeping old entries.
 */
#include "playfab/ServerModels.h"

#include "playfab/JsonFields.h"

namespace playfab::ServerModels {

std::string GetPlayersInSegmentRequest::ToJson() const {
    rapidjson::StringBuffer buffer;
    json::Writer out(buffer);
    out.StartObject();
    json::write(out, "SegmentId", SegmentId);
    // Tests whether a value is present, not whether it is non-zero, so a batch size of 0 is still
    // written.
    if (MaxBatchSize) {
        out.Key("MaxBatchSize");
        out.Uint(*MaxBatchSize);
    }
    // A first request has no token, and the member is then left out instead of sent as an empty
    // string.
    if (!ContinuationToken.empty()) json::write(out, "ContinuationToken", ContinuationToken);
    if (SecondsToLive) {
        out.Key("SecondsToLive");
        out.Uint(*SecondsToLive);
    }
    out.EndObject();
    return buffer.GetString();
}

void PlayerProfile::FromJson(const rapidjson::Value& profile) {
    PlayerId = json::getString(profile, "PlayerId");
    TitleId = json::getString(profile, "TitleId");
    DisplayName = json::getString(profile, "DisplayName");
    Created = json::getString(profile, "Created");
    LastLogin = json::getString(profile, "LastLogin");
    LinkedAccounts.clear();
    if (const auto* accounts = json::getArray(profile, "LinkedAccounts")) {
        for (const auto& account : accounts->GetArray()) {
            LinkedAccounts.push_back({json::getString(account, "Platform"), json::getString(account, "PlatformUserId"),
                                      json::getString(account, "Username"), json::getString(account, "Email")});
        }
    }
    PlayerStatistics.clear();
    if (const auto* statistics = json::getArray(profile, "PlayerStatistics")) {
        for (const auto& statistic : statistics->GetArray()) {
            PlayerStatistics.push_back({json::getString(statistic, "Id"), json::getString(statistic, "Name"),
                                        json::getInt(statistic, "StatisticValue"),
                                        json::getInt(statistic, "StatisticVersion")});
        }
    }
    Statistics.clear();
    if (const auto* values = json::getObject(profile, "Statistics")) {
        for (const auto& value : values->GetObject()) {
            // Members that are not numbers are skipped, so such a name gets no map entry at all.
            if (value.value.IsNumber()) Statistics[value.name.GetString()] = json::getInt(*values, value.name.GetString());
        }
    }
}

void GetPlayersInSegmentResult::FromJson(const rapidjson::Value& data) {
    ProfilesInSegment = json::getInt(data, "ProfilesInSegment");
    ContinuationToken = json::getString(data, "ContinuationToken");
    PlayerProfiles.clear();
    if (const auto* profiles = json::getArray(data, "PlayerProfiles")) {
        for (const auto& item : profiles->GetArray()) {
            PlayerProfile profile;
            profile.FromJson(item);
            PlayerProfiles.push_back(std::move(profile));
        }
    }
}

} // namespace playfab::ServerModels
