/*
 * Builds the JSON body of a display name change and reads back the name in the service's answer,
 * both through the shared JSON field helpers.
 */
#include "playfab/AdminModels.h"

#include "playfab/JsonFields.h"

namespace playfab::AdminModels {

std::string UpdateUserTitleDisplayNameRequest::ToJson() const {
    rapidjson::StringBuffer buffer;
    json::Writer out(buffer);
    out.StartObject();
    json::write(out, "PlayFabId", PlayFabId);
    json::write(out, "DisplayName", DisplayName);
    out.EndObject();
    return buffer.GetString();
}

void UpdateUserTitleDisplayNameResult::FromJson(const rapidjson::Value& data) {
    DisplayName = json::getString(data, "DisplayName");
}

} // namespace playfab::AdminModels
