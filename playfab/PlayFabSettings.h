#pragma once

#include <string>

namespace playfab {

// Where and as whom the client talks to the service. Written by the game at set-up.
class PlayFabSettings {
public:
    static constexpr const char* sdkVersion = "TamberlyPlayFab/1.0";

    // The title's short hexadecimal id.
    static std::string titleId;
    // Where the calls go, ending in "/"; empty means the title's own service address.
    static std::string baseUrl;
    // Needed by server and admin calls only; never logged (see SecretKey).
    static std::string developerSecretKey;

    // The address of one call, such as "Client/LoginWithCustomID".
    static std::string urlFor(const std::string& call);
};

} // namespace playfab
