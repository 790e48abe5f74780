/*
 * Works out how long a sound lasts by walking its headers, without decoding a sample, and weighs
 * that against the budgets. The file's extension picks one of three parsers; each gives seconds,
 * or nothing when the signature or the headers are unusable, so one call settles both format and
 * length. mayDecode goes from file size to read, parser and, for a whole sound, decoded size,
 * logging the reason when it refuses. durationOf uses the same parsers but logs nothing. No state
 * is kept between calls.
 */
#include "engine/platform/SoundFileCheck.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr std::streamoff STREAM_HEADER_BYTES = 64 * 1024;

// What the mixer turns every sound into: 44.1 kHz, two channels of 16 bits.
constexpr double DECODED_BYTES_PER_SECOND = 44100.0 * 4;

// The caller makes sure that four bytes can be read at p.
std::uint32_t littleEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// Lower case and without the dot, so "A.MP3" gives "mp3"; a name with no dot gives an empty
// string, which matches no format.
std::string extensionOf(const std::string& name) {
    const auto dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

// Seconds of sound in an MPEG audio stream, from its frame headers; none when the
// data does not start (after an ID3v2 tag) with a frame.
std::optional<double> mp3Seconds(const std::vector<std::uint8_t>& data) {
    // Kilobits a second, by MPEG 1 or the later versions, then layer, then the header's index.
    // Index 15 has no column, so the loop below must reject it before the lookup.
    static constexpr int BITRATES[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr int RATES[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    std::size_t at = 0;
    if (data.size() >= 10 && std::memcmp(data.data(), "ID3", 3) == 0) {
        // Each size byte of the tag carries seven bits: 0, 0, 2, 1 gives 2 * 128 + 1 = 257, so the
        // first frame is looked for at 10 + 257 = 267, or at 277 when flag 0x10 announces a
        // footer.
        const std::size_t tag = (std::size_t{data[6]} & 0x7f) << 21 | (std::size_t{data[7]} & 0x7f) << 14 |
                                (std::size_t{data[8]} & 0x7f) << 7 | (std::size_t{data[9]} & 0x7f);
        at = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    }
    double seconds = 0;
    int frames = 0;
    while (at + 4 <= data.size()) {
        const std::uint8_t* h = data.data() + at;
        const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
        const int layer = 3 - ((h[1] >> 1) & 3);  // 0: I, 1: II, 2: III
        const int bitrateIndex = h[2] >> 4;
        const int rateIndex = (h[2] >> 2) & 3;
        // Whatever is not a usable frame header ends the count, a trailing tag for instance; the
        // frames before it still stand.
        if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0 || version == 1 || layer == 3 || bitrateIndex == 0 ||
            bitrateIndex == 15 || rateIndex == 3) {
            break;
        }
        const bool mpeg1 = version == 3;
        const int rate = RATES[mpeg1 ? 0 : version == 2 ? 1 : 2][rateIndex];
        const int bitrate = BITRATES[mpeg1 ? 0 : 1][layer][bitrateIndex] * 1000;
        const int padding = (h[2] >> 1) & 1;
        const int samples = layer == 0 ? 384 : (layer == 2 && !mpeg1) ? 576 : 1152;
        const std::size_t length = layer == 0 ? static_cast<std::size_t>((12 * bitrate / rate + padding) * 4)
                                              : static_cast<std::size_t>(samples / 8 * bitrate / rate + padding);
        seconds += static_cast<double>(samples) / rate;
        ++frames;
        at += std::max<std::size_t>(length, 4);
    }
    if (frames == 0) return std::nullopt;
    return seconds;
}

// Seconds of a WAVE file: its data chunk over the byte rate its format chunk's
// channels, sample rate and sample size make (the decoder goes by those).
std::optional<double> wavSeconds(const std::vector<std::uint8_t>& data) {
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    double byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= data.size()) {
        const std::uint32_t length = littleEndian32(data.data() + at + 4);
        if (std::memcmp(data.data() + at, "fmt ", 4) == 0 && length >= 16 && at + 24 <= data.size()) {
            const std::uint8_t* format = data.data() + at + 8;
            const int channels = format[2] | format[3] << 8;
            const int bits = format[14] | format[15] << 8;
            // 16-bit stereo at 44100 Hz makes 176400 bytes a second. Sample sizes below 8 bits
            // count as 8, so a size of zero cannot make the rate zero.
            byteRate = static_cast<double>(littleEndian32(format + 4)) * channels * std::max(bits, 8) / 8;
        }
        if (std::memcmp(data.data() + at, "data", 4) == 0) {
            // No format chunk with a usable rate came before the data, so there is nothing to
            // divide by.
            if (byteRate == 0) return std::nullopt;
            // A chunk length beyond the end of what was read counts only the bytes that are there.
            const std::size_t bytes = std::min<std::size_t>(length, data.size() - at - 8);
            return static_cast<double>(bytes) / byteRate;
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + std::size_t{length} + (length & 1);
    }
    return std::nullopt;
}

// Seconds of an Ogg Vorbis file: the last page's sample position over the rate in the
// identification header.
std::optional<double> oggSeconds(const std::vector<std::uint8_t>& data) {
    if (data.size() < 28 || std::memcmp(data.data(), "OggS", 4) != 0) return std::nullopt;
    const std::size_t segments = data[26];
    const std::size_t packet = 27 + segments;
    if (packet + 16 > data.size() || std::memcmp(data.data() + packet, "\x01vorbis", 7) != 0) return std::nullopt;
    const std::uint32_t rate = littleEndian32(data.data() + packet + 12);
    if (rate == 0) return std::nullopt;
    // Searched backwards, as the last page's position is the total: 441000 at 44100 Hz is 10 s.
    // Starting 14 bytes before the end keeps the position's eight bytes, at offsets 6 to 13,
    // inside the data.
    for (std::size_t at = data.size() - 14; at > 0; --at) {
        if (std::memcmp(data.data() + at, "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | data[at + 6 + static_cast<std::size_t>(i)];
        return static_cast<double>(granule) / rate;
    }
    return std::nullopt;
}

} // namespace

bool SoundFileCheck::mayDecode(const std::string& fullPath, bool whole, std::vector<std::uint8_t>* bytes) {
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) {
        log("SoundFileCheck: cannot read %s", fullPath.c_str());
        return false;
    }
    const std::streamoff size = in.tellg();
    // Tested before the buffer below is made, so the budget also bounds that allocation.
    if (size < 0 || static_cast<std::uint64_t>(size) > MAX_FILE_BYTES) {
        log("SoundFileCheck: %s is larger than the %zu bytes a sound file may have; not decoded", fullPath.c_str(),
            MAX_FILE_BYTES);
        return false;
    }
    // A streamed sound's headers are all that is checked, at its start.
    const std::streamoff wanted = whole ? size : std::min<std::streamoff>(size, STREAM_HEADER_BYTES);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(wanted));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), wanted)) {
        log("SoundFileCheck: cannot read %s", fullPath.c_str());
        return false;
    }
    const std::string extension = extensionOf(fullPath);
    std::optional<double> seconds;
    if (extension == "mp3") {
        seconds = mp3Seconds(data);
    } else if (extension == "wav") {
        seconds = wavSeconds(data);
    } else if (extension == "ogg") {
        seconds = oggSeconds(data);
    } else {
        log("SoundFileCheck: %s is named as no sound format the game plays; not decoded", fullPath.c_str());
        return false;
    }
    if (!seconds) {
        log("SoundFileCheck: %s is not a .%s file (its signature does not match); not decoded", fullPath.c_str(),
            extension.c_str());
        return false;
    }
    // At 176400 bytes a second, 180 s needs 31752000 bytes and passes, while 200 s needs 35280000,
    // over the 33554432 allowed. A streamed sound is left out, as its seconds may cover only the
    // part read.
    if (whole && *seconds * DECODED_BYTES_PER_SECOND > static_cast<double>(MAX_DECODED_BYTES)) {
        log("SoundFileCheck: %s would take %.0f bytes decoded, more than the %zu allowed; not decoded",
            fullPath.c_str(), *seconds * DECODED_BYTES_PER_SECOND, MAX_DECODED_BYTES);
        return false;
    }
    // The caller's vector is left untouched on a refusal and for a streamed sound.
    if (whole && bytes) *bytes = std::move(data);
    return true;
}

// Reads the whole file, since MP3 frames are counted to the last one and an Ogg file's length
// stands in its last page.
std::optional<double> SoundFileCheck::durationOf(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || static_cast<std::uint64_t>(size) > MAX_FILE_BYTES) return std::nullopt;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return std::nullopt;
    const std::string extension = extensionOf(fullPath);
    if (extension == "mp3") return mp3Seconds(data);
    if (extension == "wav") return wavSeconds(data);
    if (extension == "ogg") return oggSeconds(data);
    return std::nullopt;
}

} // namespace engine
