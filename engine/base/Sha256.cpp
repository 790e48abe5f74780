/*
 * Computes SHA-256 digests through OpenSSL's EVP interface, for whole strings, for files read in
 * blocks and for bytes added piece by piece. A null context marks both a failure and a finished
 * digest: add() then does nothing and finishHex() returns an empty string.
 */
#include "engine/base/Sha256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <vector>

namespace engine {

struct Sha256::State {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    if (state_->context && EVP_DigestInit_ex(state_->context.get(), EVP_sha256(), nullptr) != 1)
        state_->context.reset();
}

Sha256::~Sha256() = default;

void Sha256::add(const void* data, std::size_t size) {
    if (state_->context && EVP_DigestUpdate(state_->context.get(), data, size) != 1) state_->context.reset();
}

std::string Sha256::finishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool done = state_->context && EVP_DigestFinal_ex(state_->context.get(), digest, &length) == 1;
    // Dropped after the final step, so a second call returns an empty string instead of finalising
    // twice.
    state_->context.reset();
    if (!done) return "";
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

std::string sha256Hex(const std::string& bytes) {
    Sha256 digest;
    digest.add(bytes.data(), bytes.size());
    return digest.finishHex();
}

std::string fileSha256Hex(const std::string& path) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return "";
    Sha256 digest;
    std::vector<unsigned char> block(1 << 16);
    std::size_t read = 0;
    while ((read = std::fread(block.data(), 1, block.size(), file.get())) > 0) digest.add(block.data(), read);
    // fread returns 0 at the end of the file and on an error alike; without this test a file read
    // in part would yield the digest of that part.
    if (std::ferror(file.get())) return "";
    return digest.finishHex();
}

} // namespace engine
