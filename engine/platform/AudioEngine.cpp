#include "engine/platform/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SoundFileCheck.h"
#include "engine/platform/SoundStream.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 32;
// The stream's place among the channel ids, after the mixer's channels.
constexpr int kStreamChannel = kChannels;
// About 23 ms at 44.1 kHz: short enough that an end is noticed within a frame or two.
constexpr int kChunkSamples = 1024;

// The only state the mixer's thread touches: the channels that ended since the main
// thread last looked.
std::mutex finishedMutex;
std::vector<int> finishedChannels;
// The streams that ended, by the generation they were started in: an end that arrives
// after a newer stream started belongs to the older one.
std::vector<int> finishedStreams;
std::atomic<int> streamGeneration{0};
// Bytes of each channel's sound the mixer has handed to the device since it started.
std::array<std::atomic<std::int64_t>, kChannels> mixedBytes;
// The decoders that write the channels played by playStreamOnChannel, at their
// volume, and a block to decode into; shared with the mixer's thread under fedMutex.
std::mutex fedMutex;
std::array<SoundStream*, kChannels> fedDecoders{};
std::array<int, kChannels> fedVolumes{};
std::vector<std::uint8_t> fedBlock;
Uint16 fedFormat = 0;

// Bytes of one sample frame of the device, and frames a second; 0 when closed.
std::pair<int, int> deviceFormat() {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return {0, 0};
    return {static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels, rate};
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSamples) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

AudioEngine* AudioEngine::instance_ = nullptr;
bool AudioEngine::headless_ = false;
int AudioEngine::nextId_ = 0;

AudioEngine* AudioEngine::getInstance() {
    if (!instance_) instance_ = new AudioEngine();
    return instance_;
}

void AudioEngine::setHeadless(bool headless) {
    headless_ = headless;
}

void AudioEngine::end() {
    delete instance_;
    instance_ = nullptr;
}

AudioEngine::~AudioEngine() {
    if (!opened_) return;
    stopAll();
    for (auto& [path, chunk] : cache_) Mix_FreeChunk(chunk);
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    if (silence_) Mix_FreeChunk(silence_);
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    if (stream_) Mix_FreeMusic(stream_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (usingNullDevice_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // The device is closed, so its thread is gone: ends still queued belong to no one.
    std::lock_guard lock(finishedMutex);
    finishedChannels.clear();
    finishedStreams.clear();
}

bool AudioEngine::open() {
    if (opened_) return true;
    if (openFailed_) return false;
    bool ok = false;
    if (!headless_) {
        ok = openDevice();
        if (!ok) log("AudioEngine: no audio device (%s); sounds go to a null device", SDL_GetError());
    }
    if (!ok) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        usingNullDevice_ = true;
        ok = openDevice();
    }
    if (!ok) {
        log("AudioEngine: cannot open the null audio device either: %s", SDL_GetError());
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        openFailed_ = true;
        return false;
    }
    const int decoders = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(decoders) & decoders) != decoders) log("AudioEngine: some decoders are missing: %s", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    channelIds_.assign(kChannels + 1, INVALID_AUDIO_ID);
    // Room for every channel's end before the main thread looks, so that the mixer's
    // thread never allocates; the main thread's copies keep room for as many.
    {
        std::lock_guard lock(finishedMutex);
        finishedChannels.reserve(2 * (kChannels + 1));
        finishedStreams.reserve(8);
    }
    endedChannels_.reserve(2 * (kChannels + 1) + 1);
    endedStreams_.reserve(8);
    Mix_ChannelFinished(&AudioEngine::onChannelFinished);
    Mix_HookMusicFinished(&AudioEngine::onStreamFinished);
    // One mixer block of silence in the device's format, whole frames of it.
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
        const auto frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
        silenceSamples_.assign(kChunkSamples * frameBytes, SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80);
        silence_ = Mix_QuickLoad_RAW(silenceSamples_.data(), static_cast<Uint32>(silenceSamples_.size()));
        std::lock_guard lock(fedMutex);
        fedFormat = format;
        fedBlock.assign(kChunkSamples * frameBytes, 0);
    }
    Mix_RegisterEffect(MIX_CHANNEL_POST, &AudioEngine::mixBlock, nullptr, nullptr);
    opened_ = true;
    return true;
}

std::string AudioEngine::fullPathOf(const std::string& file) const {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) log("AudioEngine: sound %s not found", file.c_str());
    return fullPath;
}

Mix_Chunk* AudioEngine::chunkAt(const std::string& fullPath) {
    if (const auto cached = cache_.find(fullPath); cached != cache_.end()) return cached->second;
    if (rejectedWhole_.contains(fullPath)) return nullptr;
    std::vector<std::uint8_t> bytes;
    if (!SoundFileCheck::mayDecode(fullPath, true, &bytes)) {
        rejectedWhole_.insert(fullPath);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        log("AudioEngine: cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
        rejectedWhole_.insert(fullPath);
        return nullptr;
    }
    cache_.emplace(fullPath, chunk);
    return chunk;
}

int AudioEngine::freeChannel() const {
    const auto end = channelIds_.begin() + kChannels;
    const auto free = std::find(channelIds_.begin(), end, INVALID_AUDIO_ID);
    return free == end ? -1 : static_cast<int>(free - channelIds_.begin());
}

bool AudioEngine::isStream(int channel) {
    return channel == kStreamChannel;
}

void AudioEngine::setChannelVolume(int channel, float volume) {
    if (isStream(channel)) {
        Mix_VolumeMusic(mixerVolume(volume));
        return;
    }
    Mix_Volume(channel, mixerVolume(volume));
    std::lock_guard lock(fedMutex);
    fedVolumes[static_cast<std::size_t>(channel)] = mixerVolume(volume);
}

void AudioEngine::haltChannel(int channel) {
    if (isStream(channel)) {
        Mix_HaltMusic();
        return;
    }
    {
        std::lock_guard lock(fedMutex);
        fedDecoders[static_cast<std::size_t>(channel)] = nullptr;
    }
    Mix_HaltChannel(channel);
}

int AudioEngine::startInstance(int channel, const std::string& file, const std::string& fullPath, float volume) {
    const int id = nextId_++;
    channelIds_[static_cast<std::size_t>(channel)] = id;
    instances_.emplace(id, Instance{channel, file, fullPath, volume, AudioState::Playing, {}});
    return id;
}

int AudioEngine::playStream(const std::string& file, bool loop, float volume) {
    if (!open()) {
        log("AudioEngine: no audio device to play %s", file.c_str());
        return INVALID_AUDIO_ID;
    }
    const std::string fullPath = fullPathOf(file);
    if (fullPath.empty() || rejectedStreams_.contains(fullPath)) return INVALID_AUDIO_ID;
    if (!SoundFileCheck::mayDecode(fullPath, false)) {
        rejectedStreams_.insert(fullPath);
        return INVALID_AUDIO_ID;
    }
    // The stream before ends here; its end, when it arrives, is known to be old.
    stopWhere([](int, const Instance& instance) { return isStream(instance.channel); });
    Mix_HaltMusic();
    if (stream_) Mix_FreeMusic(std::exchange(stream_, nullptr));
    channelIds_[kStreamChannel] = INVALID_AUDIO_ID;
    ++streamGeneration;
    stream_ = Mix_LoadMUS(fullPath.c_str());
    if (!stream_) {
        log("AudioEngine: cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
        rejectedStreams_.insert(fullPath);
        return INVALID_AUDIO_ID;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(volume));
    if (Mix_PlayMusic(stream_, loop ? -1 : 1) < 0) {
        log("AudioEngine: cannot play %s: %s", file.c_str(), Mix_GetError());
        Mix_FreeMusic(std::exchange(stream_, nullptr));
        return INVALID_AUDIO_ID;
    }
    return startInstance(kStreamChannel, file, fullPath, volume);
}

int AudioEngine::playStreamOnChannel(const std::string& file, float volume) {
    if (!open() || !silence_) {
        log("AudioEngine: no audio device to play %s", file.c_str());
        return INVALID_AUDIO_ID;
    }
    const std::string fullPath = fullPathOf(file);
    if (fullPath.empty() || !SoundFileCheck::mayDecode(fullPath, false)) return INVALID_AUDIO_ID;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return INVALID_AUDIO_ID;
    std::unique_ptr<SoundStream> decoder = SoundStream::open(fullPath, format, channels, rate);
    if (!decoder) return INVALID_AUDIO_ID;
    const int channel = freeChannel();
    if (channel < 0) {
        log("AudioEngine: all %d channels are busy, %s is not played", kChannels, file.c_str());
        return INVALID_AUDIO_ID;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    // The channel plays silence, over which mixBlock writes the decoder's sound until
    // the channel is halted (haltChannel lets go of the decoder first).
    setChannelVolume(channel, volume);
    {
        std::lock_guard lock(fedMutex);
        fedDecoders[static_cast<std::size_t>(channel)] = decoder.get();
    }
    countPosition(channel);
    if (Mix_PlayChannel(channel, silence_, -1) < 0) {
        log("AudioEngine: cannot play %s: %s", file.c_str(), Mix_GetError());
        std::lock_guard lock(fedMutex);
        fedDecoders[static_cast<std::size_t>(channel)] = nullptr;
        return INVALID_AUDIO_ID;
    }
    const int id = startInstance(channel, file, fullPath, volume);
    instances_.at(id).decoder = std::move(decoder);
    return id;
}

void AudioEngine::mixBlock(int, void* stream, int length, void*) {
    std::lock_guard lock(fedMutex);
    if (fedBlock.size() < static_cast<std::size_t>(length)) fedBlock.resize(static_cast<std::size_t>(length));
    bool ranOut = false;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!Mix_Playing(channel) || Mix_Paused(channel)) continue;
        mixedBytes[static_cast<std::size_t>(channel)] += length;
        SoundStream* decoder = fedDecoders[static_cast<std::size_t>(channel)];
        if (!decoder) continue;
        ranOut = decoder->fill(fedBlock.data(), length) || ranOut;
        SDL_MixAudioFormat(static_cast<Uint8*>(stream), fedBlock.data(), fedFormat, static_cast<Uint32>(length),
                           fedVolumes[static_cast<std::size_t>(channel)]);
    }
    if (!ranOut) return;
    MainThreadQueue::instance().post([] {
        if (instance_) instance_->haltRunOutChannels();
    });
}

void AudioEngine::haltRunOutChannels() {
    // The halt reports the end like any other; the entry, and its decoder, go when the
    // end is seen.
    for (const auto& [id, instance] : instances_) {
        if (instance.decoder && instance.decoder->ended()) haltChannel(instance.channel);
    }
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    if (!open()) {
        log("AudioEngine: no audio device to play %s", file.c_str());
        return INVALID_AUDIO_ID;
    }
    const std::string fullPath = fullPathOf(file);
    Mix_Chunk* chunk = fullPath.empty() ? nullptr : chunkAt(fullPath);
    if (!chunk) return INVALID_AUDIO_ID;
    const int channel = freeChannel();
    if (channel < 0) {
        log("AudioEngine: all %d channels are busy, %s is not played", kChannels, file.c_str());
        return INVALID_AUDIO_ID;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, mixerVolume(volume));
    countPosition(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("AudioEngine: cannot play %s: %s", file.c_str(), Mix_GetError());
        return INVALID_AUDIO_ID;
    }
    // Should the sound already have ended, its end waits in the queue for the main
    // thread, which will find the channel held by this id.
    return startInstance(channel, file, fullPath, volume);
}

void AudioEngine::setVolume(int id, float volume) {
    const auto found = instances_.find(id);
    if (found == instances_.end()) return;
    found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    setChannelVolume(found->second.channel, found->second.volume);
}

float AudioEngine::getVolume(int id) const {
    const auto found = instances_.find(id);
    return found == instances_.end() ? 0.0f : found->second.volume;
}

AudioEngine::AudioState AudioEngine::getState(int id) const {
    const auto found = instances_.find(id);
    return found == instances_.end() ? AudioState::Error : found->second.state;
}

void AudioEngine::pause(int id) {
    const auto found = instances_.find(id);
    if (found == instances_.end() || found->second.state != AudioState::Playing) return;
    if (isStream(found->second.channel)) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(found->second.channel);
    }
    found->second.state = AudioState::Paused;
}

void AudioEngine::resume(int id) {
    const auto found = instances_.find(id);
    if (found == instances_.end() || found->second.state != AudioState::Paused) return;
    if (isStream(found->second.channel)) {
        Mix_ResumeMusic();
    } else {
        Mix_Resume(found->second.channel);
    }
    found->second.state = AudioState::Playing;
}

void AudioEngine::stop(int id) {
    stopWhere([id](int candidate, const Instance&) { return candidate == id; });
}

void AudioEngine::stopAll() {
    stopWhere([](int, const Instance&) { return true; });
}

void AudioEngine::pauseAll() {
    for (const auto& [id, instance] : instances_) pause(id);
}

void AudioEngine::resumeAll() {
    for (const auto& [id, instance] : instances_) resume(id);
}

void AudioEngine::stopWhere(const std::function<bool(int id, const Instance&)>& matches) {
    // The channels stay held: the halt queues their end like any other.
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (matches(it->first, it->second)) {
            haltChannel(it->second.channel);
            it = instances_.erase(it);
        } else {
            ++it;
        }
    }
}

bool AudioEngine::preload(const std::string& file) {
    if (!open()) {
        log("AudioEngine: no audio device to decode %s", file.c_str());
        return false;
    }
    const std::string fullPath = fullPathOf(file);
    return !fullPath.empty() && chunkAt(fullPath);
}

void AudioEngine::uncache(const std::string& file) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    rejectedWhole_.erase(fullPath);
    rejectedStreams_.erase(fullPath);
    const auto cached = cache_.find(fullPath);
    if (cached == cache_.end()) return;
    // Freeing a chunk silences its channels without reporting their end.
    stopWhere([&](int, const Instance& instance) { return instance.fullPath == cached->first; });
    Mix_FreeChunk(cached->second);
    cache_.erase(cached);
}

void AudioEngine::uncacheAll() {
    stopAll();
    for (auto& [path, chunk] : cache_) Mix_FreeChunk(chunk);
    cache_.clear();
    rejectedWhole_.clear();
    rejectedStreams_.clear();
}

void AudioEngine::stopAndUncacheAllExcept(const std::function<bool(const std::string& fullPath)>& keep) {
    stopWhere([&](int, const Instance& instance) { return !keep(instance.fullPath); });
    for (auto* rejected : {&rejectedWhole_, &rejectedStreams_})
        std::erase_if(*rejected, [&](const std::string& fullPath) { return !keep(fullPath); });
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (keep(it->first)) {
            ++it;
        } else {
            Mix_FreeChunk(it->second);
            it = cache_.erase(it);
        }
    }
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    const auto found = instances_.find(id);
    if (found != instances_.end()) found->second.onFinish = std::move(callback);
}

void AudioEngine::countPosition(int channel) {
    // Before the channel plays, so that no block goes uncounted.
    mixedBytes[static_cast<std::size_t>(channel)] = 0;
}
int AudioEngine::playSpan(const std::string& file, double startSeconds, double endSeconds, float volume) {
    if (!open()) {
        log("AudioEngine: no audio device to play %s", file.c_str());
        return INVALID_AUDIO_ID;
    }
    const std::string fullPath = fullPathOf(file);
    Mix_Chunk* whole = fullPath.empty() ? nullptr : chunkAt(fullPath);
    if (!whole) return INVALID_AUDIO_ID;
    // Plain names rather than a structured binding: the lambda below captures them.
    const std::pair<int, int> format = deviceFormat();
    const int frameBytes = format.first;
    const int rate = format.second;
    if (frameBytes <= 0 || rate <= 0) return INVALID_AUDIO_ID;
    const auto frames = static_cast<double>(whole->alen / static_cast<Uint32>(frameBytes));
    // A copy, since clang before 16 cannot capture a structured binding.
    const double framesPerSecond = rate;
    const auto frameAt = [&](double seconds) {
        return static_cast<Uint32>(std::clamp(std::floor(seconds * framesPerSecond), 0.0, frames));
    };
    const Uint32 first = frameAt(startSeconds);
    const Uint32 last = frameAt(endSeconds);
    if (last <= first) {
        log("AudioEngine: the span %g..%g s of %s holds no sound", startSeconds, endSeconds, file.c_str());
        return INVALID_AUDIO_ID;
    }
    const int channel = freeChannel();
    if (channel < 0) {
        log("AudioEngine: all %d channels are busy, %s is not played", kChannels, file.c_str());
        return INVALID_AUDIO_ID;
    }
    // A chunk over the cached samples: freeing it leaves them alone, and the cached sound
    // outlives it, as uncaching stops the sounds of a file before freeing its samples.
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> span(
        Mix_QuickLoad_RAW(whole->abuf + static_cast<std::size_t>(first) * frameBytes, (last - first) * frameBytes),
        &Mix_FreeChunk);
    if (!span) return INVALID_AUDIO_ID;
    volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, mixerVolume(volume));
    countPosition(channel);
    if (Mix_PlayChannel(channel, span.get(), 0) < 0) {
        log("AudioEngine: cannot play %s: %s", file.c_str(), Mix_GetError());
        return INVALID_AUDIO_ID;
    }
    const int id = startInstance(channel, file, fullPath, volume);
    Instance& instance = instances_.at(id);
    instance.startSeconds = static_cast<double>(first) / rate;
    instance.span = std::move(span);
    return id;
}

double AudioEngine::getCurrentTime(int id) const {
    const auto found = instances_.find(id);
    if (found == instances_.end()) return 0;
    const Instance& instance = found->second;
    if (isStream(instance.channel)) return std::max(0.0, Mix_GetMusicPosition(stream_));
    const auto [frameBytes, rate] = deviceFormat();
    if (frameBytes <= 0 || rate <= 0) return instance.startSeconds;
    const auto bytes = mixedBytes[static_cast<std::size_t>(instance.channel)].load();
    return instance.startSeconds + static_cast<double>(bytes / frameBytes) / rate;
}

void AudioEngine::onChannelFinished(int channel) {
    {
        std::lock_guard lock(finishedMutex);
        finishedChannels.push_back(channel);
    }
    MainThreadQueue::instance().post([] {
        if (instance_) instance_->releaseFinishedChannels();
    });
}

void AudioEngine::onStreamFinished() {
    {
        std::lock_guard lock(finishedMutex);
        finishedStreams.push_back(streamGeneration.load());
    }
    MainThreadQueue::instance().post([] {
        if (instance_) instance_->releaseFinishedChannels();
    });
}

void AudioEngine::releaseFinishedChannels() {
    // Copied into lists that keep their room, so that a sound's end allocates nothing.
    {
        std::lock_guard lock(finishedMutex);
        endedChannels_.assign(finishedChannels.begin(), finishedChannels.end());
        endedStreams_.assign(finishedStreams.begin(), finishedStreams.end());
        finishedChannels.clear();
        finishedStreams.clear();
    }
    if (std::ranges::find(endedStreams_, streamGeneration.load()) != endedStreams_.end()) {
        endedChannels_.push_back(kStreamChannel);
        if (stream_) Mix_FreeMusic(std::exchange(stream_, nullptr));
    }
    // A channel ends once before it is seen here, so there are at most as many as
    // channels; the sounds leave the table before any callback runs.
    std::array<decltype(instances_)::node_type, kChannels + 1> finished;
    std::size_t count = 0;
    for (const int channel : endedChannels_) {
        const int id = std::exchange(channelIds_[static_cast<std::size_t>(channel)], INVALID_AUDIO_ID);
        if (auto node = instances_.extract(id); node && count < finished.size()) finished[count++] = std::move(node);
    }
    // Callbacks run last: they may play, stop or even end the engine. The sounds they
    // name live in their own nodes until the end of this call.
    for (std::size_t i = 0; i < count; ++i) {
        const Instance& instance = finished[i].mapped();
        if (instance.onFinish) instance.onFinish(finished[i].key(), instance.file);
    }
}

} // namespace engine
