#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Checks a sound file before it is decoded: it must be the format its name says (".mp3",
// ".ogg" or ".wav", by its signature), within a file size budget and, when it is to be
// decoded whole, within a budget of decoded memory worked out from its headers.
class SoundFileCheck {
public:
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{16} << 20;
    // About three minutes of 44.1 kHz stereo, 16 bits.
    static constexpr std::size_t MAX_DECODED_BYTES = std::size_t{32} << 20;

    // False (and a log line naming the file) when it may not be decoded. A streamed
    // sound is decoded a little at a time, so only its format and file size count. A
    // sound checked whole hands the bytes it read to `bytes`, when given, to be decoded
    // from there rather than read again.
    static bool mayDecode(const std::string& fullPath, bool whole, std::vector<std::uint8_t>* bytes = nullptr);
    // The seconds of sound a file within the size budget holds, from its headers (an
    // MP3's frames all count, its encoder's padding too, so it may be a little long);
    // none when it cannot be read or is not the format its name says.
    static std::optional<double> durationOf(const std::string& fullPath);
};

} // namespace engine
