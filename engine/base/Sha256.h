#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// SHA-256 digests as lower-case hexadecimal, the form the content server's index and
// the downloader compare.
std::string sha256Hex(const std::string& bytes);
// The digest of a file's contents read in blocks; empty when the file cannot be read.
std::string fileSha256Hex(const std::string& path);

// A digest taken piece by piece, for bytes that arrive over time.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(const void* data, std::size_t size);
    // The digest of every byte added, as lower-case hex (empty when the digest failed);
    // nothing may be added after it.
    std::string finishHex();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
