/*
 * Keeps one 32-digit id in a file in the writable directory: a well-formed id found there is
 * returned, otherwise a new one is made and stored, or held in memory when the write fails.
 */
#include "engine/platform/DeviceId.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cctype>
#include <map>
#include <random>

namespace engine {

namespace {

bool wellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (const unsigned char c : id) {
        // isxdigit also accepts A to F, so uppercase needs its own refusal.
        if (!std::isxdigit(c) || std::isupper(c)) return false;
    }
    return true;
}

std::string newId() {
    std::random_device source;
    static const char* const DIGITS = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        // Four words of eight digits make the 32, lowest four bits first: 0x1234abcd gives
        // "dcba4321".
        std::uint32_t bits = source();
        for (int i = 0; i < 8; ++i, bits >>= 4) id += DIGITS[bits & 15];
    }
    return id;
}

} // namespace

std::string DeviceId::get() {
    // Ids that could not be written, by writable directory.
    static std::map<std::string, std::string> unsaved;

    auto* files = FileUtils::getInstance();
    const std::string folder = files->getWritablePath();
    const std::string path = folder + FILE_NAME;
    std::string id = files->getStringFromFile(path);
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    if (wellFormed(id)) return id;
    // Looked up after the file, so a well-formed id that appears there later replaces the one in
    // memory.
    if (const auto kept = unsaved.find(folder); kept != unsaved.end()) return kept->second;

    if (files->isFileExist(path)) log("device id: %s is not a device id; a new one is made", path.c_str());
    id = newId();
    if (!files->writeStringToFile(id + "\n", path)) {
        log("device id: cannot write %s; this run keeps its id in memory", path.c_str());
        unsaved[folder] = id;
    }
    return id;
}

} // namespace engine
