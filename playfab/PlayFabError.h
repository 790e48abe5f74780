#pragma once

#include <string>
#include <utility>
#include <vector>

namespace playfab {

// Why a call failed: the service's error envelope, or what the client made of a
// transport failure or an answer it could not read.
struct PlayFabError {
    static constexpr const char* CONTACT_FAILED = "Failed to contact server";
    static constexpr const char* PARSE_FAILED = "Failed to parse PlayFab response";

    int HttpCode = 0;
    std::string HttpStatus;
    int ErrorCode = 0;
    std::string ErrorName;
    std::string ErrorMessage;
    // Field name and its messages, in the order the service gave them.
    std::vector<std::pair<std::string, std::vector<std::string>>> ErrorDetails;
    std::string RequestId;

    // The message, then "\n" + field + ": " + its messages joined by ", " for each
    // detail, then " \n RequestId: " + id + "\n" when the service named the request.
    std::string GenerateErrorReport() const;
};

} // namespace playfab
