#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// What the build or the operator supplies rather than the player: server addresses,
// the leaderboard service's identifiers and the like. One flat JSON object of strings,
// numbers and booleans, read once at start-up; a key that is absent reads as the
// default. The service's secret key is never among them (see SecretKey in playfab/).
class Settings {
public:
    // Keys the game reads.
    static constexpr const char* CONTENT_SERVER_URL = "contentServerUrl";
    static constexpr const char* STORE_PAGE_URL = "storePageUrl";
    static constexpr const char* CONTACT_ENDPOINT = "contactEndpoint";
    static constexpr const char* PLAYFAB_TITLE_ID = "playfabTitleId";
    static constexpr const char* PLAYFAB_BASE_URL = "playfabBaseUrl";
    static constexpr const char* PLAYFAB_CONTACT_EMAIL = "playfabContactEmail";
    static constexpr const char* PLAYFAB_TITLE_INFO_EMAIL = "playfabTitleInfoEmail";
    static constexpr const char* PLAYFAB_SEGMENT_ID = "playfabSegmentId";
    static constexpr const char* PLAYFAB_SECRET_KEY_FILE = "playfabSecretKeyFile";
    static constexpr const char* GROWN_UP_GATE = "grownUpGate";
    static constexpr const char* HTTP_ANSWER_LIMIT = "httpAnswerLimitBytes";

    static Settings* getInstance();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Replaces every value with those of the file. False (and a log line naming the
    // file and the fault) when it cannot be read or is not a JSON object; the values
    // stay empty then. Members that are neither text, number nor boolean are skipped.
    bool loadFile(const std::string& path);
    // Forgets every value.
    void clear();

    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool getBool(const std::string& key, bool defaultValue) const;
    // A whole number above zero; anything else reads as the default.
    long long getPositive(const std::string& key, long long defaultValue) const;
    void setString(const std::string& key, const std::string& value);

private:
    Settings() = default;

    // Numbers and booleans are kept as their JSON text.
    std::unordered_map<std::string, std::string> values_;
};

} // namespace engine
