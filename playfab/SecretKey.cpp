/*
 * Finds the developer secret key, first in an environment variable and then in a file, and returns
 * an empty string when neither yields one.
 */
#include "playfab/SecretKey.h"

#include "engine/base/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace playfab {

namespace {

std::string trimmed(const std::string& text) {
    // Strips blanks and line ends at both ends only, so the newline many editors add to a file
    // does not become part of the key.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::string SecretKey::load(const std::string& keyFile) {
    if (const char* fromEnvironment = std::getenv(ENVIRONMENT_VARIABLE)) {
        const std::string key = trimmed(fromEnvironment);
        // A variable that is set but blank counts as unset, and the file is tried next.
        if (!key.empty()) return key;
    }
    if (keyFile.empty()) return "";

    struct stat info {};
    if (stat(keyFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::log("playfab: the secret key file %s cannot be read; no secret key", keyFile.c_str());
        return "";
    }
    // The file must belong to the effective user and grant nothing to group or others: mode 600
    // passes, 640 is refused.
    if (info.st_uid != geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        engine::log("playfab: the secret key file %s is open to other users (mode %03o); refused, chmod 600 it",
                    keyFile.c_str(), static_cast<unsigned>(info.st_mode & 0777));
        return "";
    }
    std::ifstream in(keyFile, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    const std::string key = trimmed(contents.str());
    if (key.empty()) engine::log("playfab: the secret key file %s is empty; no secret key", keyFile.c_str());
    return key;
}

} // namespace playfab
