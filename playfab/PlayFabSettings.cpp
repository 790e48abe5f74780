/*
 * Holds the settings shared by the calls and builds each call's address from them.
 */
#include "playfab/PlayFabSettings.h"

namespace playfab {

std::string PlayFabSettings::titleId;
std::string PlayFabSettings::baseUrl;
std::string PlayFabSettings::developerSecretKey;

std::string PlayFabSettings::urlFor(const std::string& call) {
    std::string base = baseUrl.empty() ? "https://" + titleId + ".playfabapi.com/" : baseUrl;
    // base cannot be empty here, so back() is valid; a baseUrl given without its closing slash
    // gets one.
    if (base.back() != '/') base += '/';
    return base + call;
}

} // namespace playfab
