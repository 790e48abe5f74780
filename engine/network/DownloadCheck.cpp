/*
 * Checks size before digest, so the path overload hashes a file only when its size cannot already
 * refuse it.
 */
#include "engine/network/DownloadCheck.h"

#include "engine/base/Sha256.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine::network {

std::string downloadFault(const std::string& path, const DownloadTask& task) {
    std::error_code error;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
    if (error) return "cannot read " + path;
    // A file of the wrong size is refused without reading it.
    const bool needsDigest = !task.sha256.empty() && (task.expectedSize < 0 || size == task.expectedSize);
    // A digest skipped for a wrong size is never compared: the size test returns first.
    return downloadFault(size, needsDigest ? fileSha256Hex(path) : "", task);
}

std::string downloadFault(std::int64_t size, const std::string& sha256, const DownloadTask& task) {
    // A negative expectedSize accepts any size, while 0 demands an empty file.
    if (task.expectedSize >= 0 && size != task.expectedSize)
        return "size " + std::to_string(size) + " instead of " + std::to_string(task.expectedSize);
    // Only the task's digest is lowered, so "AB" matches "ab" but a caller's upper-case sha256
    // fails.
    std::string expected = task.sha256;
    std::transform(expected.begin(), expected.end(), expected.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!expected.empty() && (sha256.empty() || sha256 != expected)) return "SHA-256 does not match";
    return "";
}

} // namespace engine::network
