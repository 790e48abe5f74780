#pragma once

#include "engine/network/Downloader.h"

#include <string>

namespace engine::network {

// Why the finished file at `path` is not what the task expects (its size, its
// SHA-256), or empty when it is. Shared by every downloader backend.
std::string downloadFault(const std::string& path, const DownloadTask& task);

} // namespace engine::network
