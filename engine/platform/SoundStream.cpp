/*
 * Pulls a sound through two stages: libsndfile decodes blocks of float samples, and an SDL audio
 * stream converts them to the device's format and rate. open sets up both stages, and fill then
 * decodes only as much as the block asked for needs. The decoder running dry and the converter
 * running empty are separate moments, and the sound has ended only after both.
 */
#include "engine/platform/SoundStream.h"

#include "engine/base/Log.h"

#include <SDL2/SDL.h>
#include <sndfile.h>

#include <cstring>

namespace engine {

namespace {
// Frames decoded at a time: about 23 ms at 44.1 kHz, the mixer's own block.
constexpr int BLOCK_FRAMES = 1024;
} // namespace

std::unique_ptr<SoundStream> SoundStream::open(const std::string& fullPath, std::uint16_t format, int channels,
                                               int rate) {
    // Owned from the start, so each early return below frees what was opened so far through the
    // destructor.
    std::unique_ptr<SoundStream> stream(new SoundStream());
    SF_INFO info{};
    stream->file_ = sf_open(fullPath.c_str(), SFM_READ, &info);
    if (!stream->file_) {
        log("SoundStream: cannot decode %s: %s", fullPath.c_str(), sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels <= 0 || info.channels > 8 || info.samplerate <= 0) {
        log("SoundStream: %s has %d channels at %d Hz", fullPath.c_str(), info.channels, info.samplerate);
        return nullptr;
    }
    stream->converter_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels), info.samplerate, format,
                                            static_cast<Uint8>(channels), rate);
    if (!stream->converter_) {
        log("SoundStream: cannot convert %s for the device: %s", fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    stream->fileChannels_ = info.channels;
    // The byte that fills a silent block: zero for signed samples, the midpoint for unsigned ones.
    stream->silence_ = SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80;
    stream->block_.resize(static_cast<std::size_t>(BLOCK_FRAMES * info.channels));
    return stream;
}

SoundStream::~SoundStream() {
    if (converter_) SDL_FreeAudioStream(converter_);
    if (file_) sf_close(file_);
}

bool SoundStream::fill(std::uint8_t* out, int length) {
    while (!decoded_ && SDL_AudioStreamAvailable(converter_) < length) {
        const sf_count_t frames = sf_readf_float(file_, block_.data(), BLOCK_FRAMES);
        if (frames > 0) {
            const auto bytes = static_cast<int>(frames * fileChannels_ * static_cast<sf_count_t>(sizeof(float)));
            if (SDL_AudioStreamPut(converter_, block_.data(), bytes) == 0) continue;
        }
        // The file's end, or a fault reading it: what has been converted still plays.
        decoded_ = true;
        // The converter may hold back samples while it waits for more input; flushing releases
        // them.
        SDL_AudioStreamFlush(converter_);
    }
    const int got = SDL_AudioStreamGet(converter_, out, length);
    const int written = got > 0 ? got : 0;
    if (written < length) std::memset(out + written, silence_, static_cast<std::size_t>(length - written));
    // If the last bytes fill a block exactly before the file's end was seen, the next call finds
    // it, hands out silence and returns true.
    if (ended() || !decoded_ || SDL_AudioStreamAvailable(converter_) > 0) return false;
    ended_.store(true, std::memory_order_release);
    return true;
}

} // namespace engine
