// Streamed sounds in the browser build, decoded by dr_mp3 (the MP3 decoder SDL_mixer
// ships) instead of libsndfile, which the browser build does not have; the content's
// streamed sounds are MP3. The rest is the native stream's: blocks converted by SDL
// into the device's format as the mixer asks for them.
#include "engine/platform/SoundStream.h"

#include "engine/base/Log.h"

#include <SDL2/SDL.h>

#define DRMP3_API static
#define DR_MP3_IMPLEMENTATION
#include <dr_libs/dr_mp3.h>

#include <cstring>

// The stream's file handle, completed here as the decoder's state.
struct sf_private_tag {
    drmp3 decoder;
};

namespace engine {

namespace {
// Frames decoded at a time: about 23 ms at 44.1 kHz, the mixer's own block.
constexpr int BLOCK_FRAMES = 1024;
} // namespace

std::unique_ptr<SoundStream> SoundStream::open(const std::string& fullPath, std::uint16_t format, int channels,
                                               int rate) {
    std::unique_ptr<SoundStream> stream(new SoundStream());
    auto file = std::make_unique<sf_private_tag>();
    if (!drmp3_init_file(&file->decoder, fullPath.c_str(), nullptr)) {
        log("SoundStream: cannot decode %s", fullPath.c_str());
        return nullptr;
    }
    stream->file_ = file.release();
    const drmp3& decoder = stream->file_->decoder;
    if (decoder.channels == 0 || decoder.channels > 8 || decoder.sampleRate == 0) {
        log("SoundStream: %s has %u channels at %u Hz", fullPath.c_str(), decoder.channels, decoder.sampleRate);
        return nullptr;
    }
    stream->converter_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(decoder.channels),
                                            static_cast<int>(decoder.sampleRate), format, static_cast<Uint8>(channels),
                                            rate);
    if (!stream->converter_) {
        log("SoundStream: cannot convert %s for the device: %s", fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    stream->fileChannels_ = static_cast<int>(decoder.channels);
    stream->silence_ = SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80;
    stream->block_.resize(static_cast<std::size_t>(BLOCK_FRAMES * stream->fileChannels_));
    return stream;
}

SoundStream::~SoundStream() {
    if (converter_) SDL_FreeAudioStream(converter_);
    if (file_) {
        drmp3_uninit(&file_->decoder);
        delete file_;
    }
}

bool SoundStream::fill(std::uint8_t* out, int length) {
    while (!decoded_ && SDL_AudioStreamAvailable(converter_) < length) {
        const drmp3_uint64 frames = drmp3_read_pcm_frames_f32(&file_->decoder, BLOCK_FRAMES, block_.data());
        if (frames > 0) {
            const auto bytes = static_cast<int>(frames * static_cast<drmp3_uint64>(fileChannels_) * sizeof(float));
            if (SDL_AudioStreamPut(converter_, block_.data(), bytes) == 0) continue;
        }
        // The file's end, or a fault reading it: what has been converted still plays.
        decoded_ = true;
        SDL_AudioStreamFlush(converter_);
    }
    const int got = SDL_AudioStreamGet(converter_, out, length);
    const int written = got > 0 ? got : 0;
    if (written < length) std::memset(out + written, silence_, static_cast<std::size_t>(length - written));
    if (ended() || !decoded_ || SDL_AudioStreamAvailable(converter_) > 0) return false;
    ended_.store(true, std::memory_order_release);
    return true;
}

} // namespace engine
