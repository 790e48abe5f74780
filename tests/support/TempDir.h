#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh directory under the system's temporary folder, removed with its contents
// when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory as a string ending in "/", the form the file utility uses.
    std::string str() const { return path_.string() + "/"; }
    // Writes a file below the directory, creating its folders.
    void write(const std::string& relativeName, const std::string& contents) const;

private:
    std::filesystem::path path_;
};

} // namespace testing_support
