// SHA-256 (FIPS 180-4) for the browser build, which has no OpenSSL; the digests match
// the native build's.
#include "engine/base/Sha256.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

namespace {

// One constant for each of the 64 rounds of compress(), picked by the round number.
constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Rotates right. n must stay between 1 and 31, because with 0 the left shift would be by 32, which
// is undefined for a 32-bit value; the calls below use 2 to 25.
constexpr std::uint32_t rotate(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Gathers bytes into 64-byte blocks and folds each full block into the eight words of state_.
// update() may be called as often as needed, but finish() just once, since its padding goes
// through the same buffer and state.
class Digest {
public:
    void update(const unsigned char* data, std::size_t size) {
        length_ += size;
        while (size > 0) {
            // Takes no more than the block has room for: with 60 bytes waiting, 10 new ones go in
            // as 4, then a compress(), then 6.
            const std::size_t take = std::min(size, block_.size() - filled_);
            std::copy(data, data + take, block_.begin() + static_cast<std::ptrdiff_t>(filled_));
            filled_ += take;
            data += take;
            size -= take;
            if (filled_ == block_.size()) {
                compress();
                // Keeps filled_ below 64 between passes, so take is at least 1 and the loop ends.
                filled_ = 0;
            }
        }
    }

    std::string finish() {
        // Read before the padding, because update() adds the padding bytes to length_ as well.
        const std::uint64_t bits = length_ * 8;
        // A single one bit, then zeros up to byte 56, leave exactly 8 bytes for the length. A
        // message of 3 bytes gets 52 zeros; one of 60 is already past byte 56, so its zeros fill
        // that block and run on into the next.
        const unsigned char one = 0x80;
        update(&one, 1);
        const unsigned char zero = 0;
        while (filled_ != 56) update(&zero, 1);
        unsigned char size[8];
        // Highest byte first: a length of 24 bits gives seven zero bytes and then 0x18.
        for (int i = 0; i < 8; ++i) size[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
        // These 8 bytes complete the block, so update() compresses it and state_ then holds the
        // result.
        update(size, 8);
        static const char* const digits = "0123456789abcdef";
        std::string text;
        for (std::uint32_t word : state_) {
            for (int shift = 28; shift >= 0; shift -= 4) text += digits[(word >> shift) & 0xf];
        }
        return text;
    }

private:
    void compress() {
        std::array<std::uint32_t, 64> w{};
        // The words are read highest byte first whatever the machine's own order. The casts are
        // needed because a byte promoted to int could overflow when shifted by 24.
        for (int i = 0; i < 16; ++i) {
            w[i] = static_cast<std::uint32_t>(block_[4 * i]) << 24 | static_cast<std::uint32_t>(block_[4 * i + 1]) << 16 |
                   static_cast<std::uint32_t>(block_[4 * i + 2]) << 8 | block_[4 * i + 3];
        }
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotate(w[i - 15], 7) ^ rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotate(w[i - 2], 17) ^ rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The bindings name a copy, so state_ keeps its old values for the addition at the end.
        auto [a, b, c, d, e, f, g, h] = state_;
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = h + (rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            const std::uint32_t t2 = (rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // Each value is passed on before it is overwritten, so this order must stay; t1 and t2
            // were taken from the old values.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        const std::array<std::uint32_t, 8> add = {a, b, c, d, e, f, g, h};
        for (int i = 0; i < 8; ++i) state_[i] += add[i];
    }

    std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, 64> block_{};
    std::size_t filled_ = 0;
    std::uint64_t length_ = 0;
};

} // namespace

struct Sha256::State {
    Digest digest;
    // Set by the first finishHex(); from then on add() ignores its bytes and another finishHex()
    // returns an empty string, as in the native build.
    bool finished = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}

Sha256::~Sha256() = default;

void Sha256::add(const void* data, std::size_t size) {
    if (!state_->finished) state_->digest.update(static_cast<const unsigned char*>(data), size);
}

std::string Sha256::finishHex() {
    if (state_->finished) return "";
    state_->finished = true;
    return state_->digest.finish();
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
    // A read error ends the loop too, and the digest of a partial read must not pass for the
    // file's.
    if (std::ferror(file.get())) return "";
    return digest.finishHex();
}

} // namespace engine
