#pragma once

#include "engine/platform/SoundStream.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays sounds (mp3, ogg, wav) decoded whole on mixer channels, and one sound streamed
// as it is decoded, and names every sound played by an id that is never reused within
// the process. Files are checked before they are decoded (SoundFileCheck). Everything
// here is main-thread
// state: a sound that ends is noticed on the mixer's thread, but its id only changes
// state, and its finish callback only runs, at the start of a later frame.
//
// Without a sound card, or after setHeadless(true), sounds play on a null device that
// still takes their real duration in wall-clock time.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    enum class AudioState { Error = -1, Initialising, Playing, Paused };

    using FinishCallback = std::function<void(int id, const std::string& file)>;

    // The device is opened by the first play or preload, not here.
    static AudioEngine* getInstance();
    // Takes effect when the device is next opened: before first use, or after end().
    static void setHeadless(bool headless);
    // Stops everything, frees the cache and closes the device; the next getInstance
    // starts afresh (ids still go on from where they were).
    static void end();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // `file` is found through FileUtils. INVALID_AUDIO_ID (logged) when the file is
    // missing or cannot be decoded, or no channel is free.
    int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    // Plays the file as it is decoded, a little at a time, instead of decoding it whole
    // first: for long music. One stream plays at a time; a new one stops the last. The
    // id works with every call below; the file is not cached.
    int playStream(const std::string& file, bool loop = false, float volume = 1.0f);
    // Plays the file once on a mixer channel of its own, decoded as the channel plays
    // (SoundStream) rather than whole: for long sounds that play beside the stream and
    // each other (narration). The id works with every call below; not cached.
    int playStreamOnChannel(const std::string& file, float volume = 1.0f);

    // Volumes are clamped to [0, 1]. Ids that are not playing or paused are ignored;
    // their volume reads as 0.
    void setVolume(int id, float volume);
    float getVolume(int id) const;
    // Error for an id that finished, was stopped or never existed.
    AudioState getState(int id) const;

    void pause(int id);
    void resume(int id);
    // A stopped sound does not call its finish callback.
    void stop(int id);
    void stopAll();
    void pauseAll();
    void resumeAll();

    // Decodes the file into the cache; false (logged) when that fails.
    bool preload(const std::string& file);
    // Stops the sounds that use the file's data, then frees it.
    void uncache(const std::string& file);
    void uncacheAll();
    // Stops and frees every sound except those whose file (by its full path, as
    // FileUtils finds it) the predicate keeps.
    void stopAndUncacheAllExcept(const std::function<bool(const std::string& fullPath)>& keep);

    // Runs on the main thread when the sound ends by itself.
    void setFinishCallback(int id, FinishCallback callback);

    // Plays the stretch of the file from `startSeconds` to `endSeconds` (clamped to the
    // sound) once, decoded whole and cached as play2d's sounds are. Its position runs
    // from `startSeconds`; it ends by itself at `endSeconds`.
    int playSpan(const std::string& file, double startSeconds, double endSeconds, float volume = 1.0f);
    // Where a playing or paused sound is, in seconds from the start of its file: what
    // the mixer has handed to the device, so it stands still while the sound is paused
    // and keeps pace with the device rather than with the frames. 0 for an id that is
    // not playing or paused.
    double getCurrentTime(int id) const;

private:
    struct Instance {
        int channel;
        std::string file;
        std::string fullPath;
        float volume;
        AudioState state;
        FinishCallback onFinish;
        // Where a span starts in its file, and the chunk over the cached sound's
        // samples that plays it (it owns no samples of its own).
        double startSeconds = 0;
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> span{nullptr, nullptr};
        // What feeds the channel of a sound played by playStreamOnChannel.
        std::unique_ptr<SoundStream> decoder = nullptr;
    };

    AudioEngine() = default;
    ~AudioEngine();

    bool open();
    // "" (logged) when the file is missing.
    std::string fullPathOf(const std::string& file) const;
    // From the cache, or decoded into it; null (logged) when it cannot be decoded.
    Mix_Chunk* chunkAt(const std::string& fullPath);
    // -1 when every channel is held.
    int freeChannel() const;
    // The stream has the channel number after the mixer's channels.
    static bool isStream(int channel);
    static void setChannelVolume(int channel, float volume);
    static void haltChannel(int channel);
    int startInstance(int channel, const std::string& file, const std::string& fullPath, float volume);
    // Counts, for getCurrentTime, what the mixer hands to the device from the channel's
    // next sound (mixBlock counts it); called before it plays.
    static void countPosition(int channel);
    void stopWhere(const std::function<bool(int id, const Instance&)>& matches);
    void releaseFinishedChannels();

    // Runs on the mixer's thread, or inside a halt on the main thread.
    static void onChannelFinished(int channel);
    static void onStreamFinished();
    // On the mixer's thread after each block: counts what every channel played and
    // writes the sound of those played by playStreamOnChannel.
    static void mixBlock(int channel, void* stream, int length, void*);
    // Halts the channels whose decoder has run out, so that they end as other sounds do.
    void haltRunOutChannels();

    bool opened_ = false;
    bool openFailed_ = false;
    bool usingNullDevice_ = false;
    std::unordered_map<std::string, Mix_Chunk*> cache_;
    // Files whose check or decoding failed, decoded whole or streamed (a sound too
    // long to decode whole may still stream): refused at once, with no new log line,
    // until they leave the cache with the sounds of their page.
    std::unordered_set<std::string> rejectedWhole_;
    std::unordered_set<std::string> rejectedStreams_;
    // Freed once its end has been seen, or when the next stream starts.
    Mix_Music* stream_ = nullptr;
    // The silence a channel fed by a SoundStream loops while its effect writes the sound.
    std::vector<std::uint8_t> silenceSamples_;
    Mix_Chunk* silence_ = nullptr;
    std::unordered_map<int, Instance> instances_;
    // The id that holds each channel. A channel stays held until its end has been
    // seen here, so that a late end can never be taken for a newer sound's.
    std::vector<int> channelIds_;
    // The ends releaseFinishedChannels takes from the mixer's thread, kept for their room.
    std::vector<int> endedChannels_;
    std::vector<int> endedStreams_;

    static AudioEngine* instance_;
    static bool headless_;
    static int nextId_;
};

} // namespace engine
