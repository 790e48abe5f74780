/*
 * Keeps a flat map from key to text, filled by loadFile or setString, and converts the text at
 * each read. loadFile replaces the whole map, so values set by hand must come after it. A missing
 * key, or text that does not fit the type asked for, gives the caller's default.
 */
#include "engine/platform/Settings.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

Settings* Settings::getInstance() {
    static Settings instance;
    return &instance;
}

bool Settings::loadFile(const std::string& path) {
    // Cleared before the file is opened, so a failed load leaves no values instead of the old
    // ones.
    values_.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log("Settings: cannot read %s", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    rapidjson::Document document;
    if (!parseJson(text.str(), document, path.c_str())) return false;
    if (!document.IsObject()) {
        log("Settings: %s is not a JSON object", path.c_str());
        return false;
    }
    // Nulls, arrays and nested objects are skipped without a log line.
    for (const auto& member : document.GetObject()) {
        const std::string key = member.name.GetString();
        if (member.value.IsString()) {
            values_[key] = member.value.GetString();
        } else if (member.value.IsNumber() || member.value.IsBool()) {
            // Written back as JSON, true becomes "true" and 30 becomes "30", the forms that the
            // getters parse.
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            member.value.Accept(writer);
            values_[key] = buffer.GetString();
        }
    }
    return true;
}

void Settings::clear() {
    values_.clear();
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

bool Settings::getBool(const std::string& key, bool defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // Only these exact spellings count; "True" or "yes" gives the default.
    if (found->second == "true" || found->second == "1") return true;
    if (found->second == "false" || found->second == "0") return false;
    return defaultValue;
}

long long Settings::getPositive(const std::string& key, long long defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    long long value = 0;
    const char* end = found->second.data() + found->second.size();
    const auto [stop, error] = std::from_chars(found->second.data(), end, value);
    // The whole text must be a positive integer: "30" is taken, while "30s", "0", "-5" and a
    // number too large for long long give the default.
    return error == std::errc{} && stop == end && value > 0 ? value : defaultValue;
}

void Settings::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

} // namespace engine
