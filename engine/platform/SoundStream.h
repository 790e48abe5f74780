#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _SDL_AudioStream;
typedef struct sf_private_tag SNDFILE;

namespace engine {

// A sound file decoded a little at a time, in the device's format, for one mixer
// channel: the mixer's thread asks for each block as it mixes the channel, so a long
// sound (narration) holds a few blocks instead of all its samples. Made and freed on
// the main thread; fill() runs on the mixer's thread, which never sees it after its
// channel has been halted.
class SoundStream {
public:
    // Null (logged) when the file cannot be decoded or converted to the device's
    // format (SDL's format code, channels, frames a second).
    static std::unique_ptr<SoundStream> open(const std::string& fullPath, std::uint16_t format, int channels, int rate);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // On the mixer's thread: the next `length` bytes of sound, silence once it has
    // run out. True the first time it runs out, so that its end is reported once.
    bool fill(std::uint8_t* out, int length);
    // Every sample has been handed out.
    bool ended() const { return ended_.load(std::memory_order_acquire); }

private:
    SoundStream() = default;

    SNDFILE* file_ = nullptr;
    _SDL_AudioStream* converter_ = nullptr;
    int fileChannels_ = 0;
    std::vector<float> block_;
    int silence_ = 0;
    bool decoded_ = false;
    std::atomic<bool> ended_{false};
};

} // namespace engine
