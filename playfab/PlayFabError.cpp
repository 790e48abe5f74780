/*
 * Joins a failed call's message, field details and request id into one readable text.
 */
#include "playfab/PlayFabError.h"

namespace playfab {

std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ErrorMessage;
    for (const auto& [field, messages] : ErrorDetails) {
        report += "\n" + field + ": ";
        // Messages "too short" and "taken" of the field Name come out as "Name: too short, taken".
        for (std::size_t i = 0; i < messages.size(); ++i) {
            if (i > 0) report += ", ";
            report += messages[i];
        }
    }
    if (!RequestId.empty()) report += " \n RequestId: " + RequestId + "\n";
    return report;
}

} // namespace playfab
