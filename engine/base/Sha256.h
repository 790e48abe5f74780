#pragma once

#include <string>

namespace engine {

// SHA-256 digests as lower-case hexadecimal, the form the content server's index and
// the downloader compare.
std::string sha256Hex(const std::string& bytes);
// The digest of a file's contents read in blocks; empty when the file cannot be read.
std::string fileSha256Hex(const std::string& path);

} // namespace engine
