/*
 * Stops a call that needs the secret key before it is sent: an empty key becomes a 401 error built
 * here and handed to PlayFabHttp::FailApiCall.
 */
#include "playfab/ApiCall.h"

#include "playfab/PlayFabSettings.h"

namespace playfab {

PlayFabError notAuthenticated(const char* message) {
    PlayFabError error;
    error.HttpCode = 401;
    error.HttpStatus = "Unauthorized";
    error.ErrorCode = 1074;
    error.ErrorName = "NotAuthenticated";
    error.ErrorMessage = message;
    return error;
}

bool secretKeyHeaders(const char* call, std::vector<std::string>& headers, const ErrorCallback& onError) {
    if (PlayFabSettings::developerSecretKey.empty()) {
        PlayFabHttp::FailApiCall(call, notAuthenticated("Must have a developer secret key set to call this method"),
                                 onError);
        return false;
    }
    // Replaces whatever the vector held, so a caller's own headers have to be added after this.
    headers = {"X-SecretKey: " + PlayFabSettings::developerSecretKey};
    return true;
}

} // namespace playfab
