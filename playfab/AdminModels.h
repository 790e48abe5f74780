#pragma once

#include <rapidjson/document.h>

#include <string>

// Requests and results of the admin calls, with the service's field names.
namespace playfab::AdminModels {

struct UpdateUserTitleDisplayNameRequest {
    std::string PlayFabId;
    std::string DisplayName;  // 3 to 25 characters
    std::string ToJson() const;
};

struct UpdateUserTitleDisplayNameResult {
    std::string DisplayName;
    void FromJson(const rapidjson::Value& data);
};

} // namespace playfab::AdminModels
