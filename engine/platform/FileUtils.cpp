/*
 * Turns names into paths by trying the search directories in order, and replaces files by renaming
 * a finished temporary one over them. Lookups by name meet in resolve, which gets each directory
 * from directoryOf and tests the candidate with hasKind; the readers build on its result. Writers
 * take a full path instead and meet in writeAtomically. The package root, the writable directory
 * and the search list are shared by all callers of the singleton and changed without locking, so
 * the setters must not overlap with lookups on another thread.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty string stays empty, since "/" would turn "no directory" into the root of the file
// system.
std::string withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Empty means the current directory. Normalising works on the text alone, so the directory need
// not exist: from /home/u, "../data" gives "/home/data/".
std::string absoluteDirectory(const std::string& dir) {
    std::error_code error;
    const fs::path absolute = fs::absolute(dir.empty() ? "." : dir, error);
    if (error) {
        log("FileUtils: cannot make %s absolute: %s", dir.c_str(), error.message().c_str());
        return withTrailingSlash(dir);
    }
    return withTrailingSlash(absolute.lexically_normal().string());
}

// The desktop's per-user data directory, as the XDG base directory rules place it.
std::string defaultWritablePath() {
    // An empty variable counts as unset; without the second test the result would be "tamberly/",
    // relative to the current directory.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return withTrailingSlash(dataHome) + "tamberly/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return withTrailingSlash(home) + ".local/share/tamberly/";
    }
    return absoluteDirectory("");
}

// With an error_code, a path that is missing or cannot be examined answers false instead of
// throwing. Symbolic links are followed.
bool hasKind(const std::string& path, bool wantDirectory) {
    std::error_code error;
    return wantDirectory ? fs::is_directory(path, error) : fs::is_regular_file(path, error);
}

// One write may take only part of the data, so the loop advances by what was accepted: if 4 of 10
// bytes went out, the next call offers the other 6. A call interrupted by a signal is repeated.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a rename inside the directory survive a power loss; failure only weakens that.
void syncDirectory(const fs::path& dir) {
    // An empty parent path means that the file lies in the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

// The default writable path is only worked out here; creating the directory is left to callers
// such as KeyValueStore::getInstance.
FileUtils::FileUtils()
    : packageRoot_(absoluteDirectory("")), writablePath_(defaultWritablePath()),
      searchPaths_{SearchPath{"", true}} {}

void FileUtils::setPackageRoot(const std::string& dir) {
    packageRoot_ = absoluteDirectory(dir);
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withTrailingSlash(dir);
    createDirectory(writablePath_);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& path : paths) searchPaths_.push_back(SearchPath{path});
    // Last place makes the package root the fallback: a file of the same name in a listed
    // directory wins over it.
    searchPaths_.push_back(SearchPath{"", true});
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), SearchPath{path});
    } else {
        searchPaths_.push_back(SearchPath{path});
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::vector<std::string> paths;
    for (const auto& entry : searchPaths_) {
        paths.push_back(entry.isPackageRoot ? packageRoot_ : entry.path);
    }
    return paths;
}

// The flag is tested first because the root's entry has an empty path too, which otherwise means
// no prefix at all. With the root at "/app/", "img" gives "/app/img/" and "/mnt/dl" gives
// "/mnt/dl/".
std::string FileUtils::directoryOf(const SearchPath& entry) const {
    if (entry.isPackageRoot) return packageRoot_;
    if (entry.path.empty()) return "";
    if (isAbsolutePath(entry.path)) return withTrailingSlash(entry.path);
    return packageRoot_ + withTrailingSlash(entry.path);
}

// The first match wins, so the order of the list is the priority. As the kind is tested too, a
// directory named like the wanted file is passed over and the search goes on.
std::string FileUtils::resolve(const std::string& name, bool wantDirectory) const {
    // An empty name would otherwise match a search directory itself when a directory is wanted.
    if (name.empty()) return "";
    if (isAbsolutePath(name)) return hasKind(name, wantDirectory) ? name : "";
    for (const auto& entry : searchPaths_) {
        std::string candidate = directoryOf(entry) + name;
        if (hasKind(candidate, wantDirectory)) return candidate;
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    return resolve(name, false);
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !resolve(name, false).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return !resolve(path, true).empty();
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path.front() == '/';
}

// An empty result can mean a missing file, a failed read or an empty file; of these only the
// failed read is logged.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return "";
    std::ifstream in(path, std::ios::binary);
    std::string contents;
    if (in) contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        log("FileUtils: cannot read %s", path.c_str());
        return "";
    }
    return contents;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string contents = getStringFromFile(name);
    return {contents.begin(), contents.end()};
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code error;
    fs::create_directories(path, error);
    // The state afterwards decides, because create_directories also returns false when the
    // directory was already there.
    if (hasKind(path, true)) return true;
    log("FileUtils: cannot create directory %s: %s", path.c_str(), error.message().c_str());
    return false;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code error;
    // An absent file gives false without setting the error, so only real failures are logged. An
    // empty directory would be removed as well.
    const bool removed = fs::remove(path, error);
    if (error) log("FileUtils: cannot remove %s: %s", path.c_str(), error.message().c_str());
    return removed;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeAtomically(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& fullPath) const {
    return writeAtomically(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

// The order of steps makes the replacement atomic: the data is written and synced under a
// temporary name, then one rename puts it in place. Renaming before the sync could leave a
// truncated file under the real name after a power loss. The target's directory must already
// exist.
bool FileUtils::writeAtomically(const char* data, std::size_t size, const std::string& fullPath) const {
    const fs::path target(fullPath);
    if (!target.has_filename()) {
        log("FileUtils: cannot write %s: not a file name", fullPath.c_str());
        return false;
    }
    // The temporary file sits beside the target so that the rename stays on one file system.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp fills in the six X's in place, so the string now names the opened file, which the
    // rename and the unlink rely on.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private to its owner; content files are ordinary ones.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    // The close stands first in the expression so that the descriptor is released even after a
    // failed step. Its own failure counts too, since it can report a late write error.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), fullPath.c_str()) == 0;
    if (!ok) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

} // namespace engine
