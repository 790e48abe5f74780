#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include <rapidjson/document.h>

namespace pack {

struct FileDigest {
    std::uintmax_t size = 0;
    std::string sha256;   // lower-case hex
};

FileDigest digestOf(const std::filesystem::path& file);

// The server's "info.json": its other members are kept as they are; only the "files"
// table (archive name -> {"size", "sha256"}) is changed.
class ServerIndex {
public:
    // Reads `path` when it exists; throws std::runtime_error when it is not a JSON object.
    explicit ServerIndex(std::filesystem::path path);

    std::map<std::string, FileDigest>& files() { return files_; }
    // Writes the descriptor through a temporary file; the same contents give the same bytes.
    void save() const;

private:
    std::filesystem::path path_;
    rapidjson::Document document_;   // the descriptor as read (an empty object when new)
    std::map<std::string, FileDigest> files_;
};

} // namespace pack
