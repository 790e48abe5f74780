#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Finds content by relative name through an ordered list of directories over the
// application package, and reads and writes files. Lookups are never cached: files
// appear while the program runs, when downloads are unpacked.
class FileUtils {
public:
    static FileUtils* getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Both directories are kept ending in "/". The package root is made absolute;
    // the writable directory is created with its parents when missing.
    void setPackageRoot(const std::string& dir);
    const std::string& getPackageRoot() const { return packageRoot_; }
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writablePath_; }

    // Installs the list followed by the package root. A relative entry is a folder
    // inside the package, an absolute one is used as it is, and "" tries a name
    // unchanged. Duplicates are kept.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Goes behind everything installed so far, the package root included, unless `front`.
    void addSearchPath(const std::string& path, bool front = false);
    // The entries as given, the package root as its absolute path.
    std::vector<std::string> getSearchPaths() const;

    // The file in the first listed directory that holds it; "" when none does.
    // Absolute names bypass the list.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;

    // "" or empty when the name does not resolve.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

    // True when the directory exists afterwards.
    bool createDirectory(const std::string& path) const;
    // True when a file was removed; an absent file is not an error.
    bool removeFile(const std::string& path) const;
    // Replace the file atomically: readers see the old content or the new, never a
    // part, even if the process dies midway.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const;

private:
    // The package root is remembered as such rather than as its path, so that the
    // list follows a later change of root.
    struct SearchPath {
        std::string path;
        bool isPackageRoot = false;
    };

    FileUtils();
    std::string directoryOf(const SearchPath& entry) const;
    std::string resolve(const std::string& name, bool wantDirectory) const;
    bool writeAtomically(const char* data, std::size_t size, const std::string& fullPath) const;

    std::string packageRoot_;
    std::string writablePath_;
    std::vector<SearchPath> searchPaths_;
};

} // namespace engine
