#pragma once

#include "engine/network/Downloader.h"

#include <cstdint>
#include <string>

namespace engine::network {

// Why the finished file at `path` is not what the task expects (its size, its
// SHA-256), or empty when it is. Shared by every downloader backend.
std::string downloadFault(const std::string& path, const DownloadTask& task);
// The same for a file already measured: its size, and its SHA-256 as lower-case hex
// (empty when it could not be read to the end).
std::string downloadFault(std::int64_t size, const std::string& sha256, const DownloadTask& task);

} // namespace engine::network
