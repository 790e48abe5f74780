#pragma once

#include "core/SoundEffect.h"

#include <string>
#include <vector>

// Plays page music, page effects, narration and the interface's own effects, under the
// "Music" and "Sound" settings, and remembers the ids it started so that they can be
// muted. Music and narration ids also go to Config.
class Sound {
public:
    // From "story%d/%d/sounds/".
    static void playMusicStory(int story, int page, const std::string& file);
    static void playEffectStory(int story, int page, const std::string& file);
    // From "story%d/i18n/<lang>/".
    static void playNarration(int story, const std::string& file);
    // The stretch [start, end) seconds of a narration, on its own (a word the reader
    // tapped); its id, or INVALID_AUDIO_ID when effects and narration are off.
    static int playNarrationSpan(int story, const std::string& file, double start, double end);
    // "sound/" + name + ".mp3"; not started again while the same effect still plays.
    static void playStageSoundEffect(const std::string& name);

    static void preloadSound(int story, int page, const std::string& file);
    static void preloadSoundOfLoading(const std::string& file);

    // Muting changes only the sounds already started.
    static void MuteBackgound();
    static void UnMuteBackground();
    static void MuteEffect();
    static void UnMuteEffect();

    // Stops every sound and empties the audio cache, except the interface's effects.
    static void ClearSounds();
    // True when effects and narration are off.
    static bool isMout();

    inline static float MusicVolome = 1.0f;
    inline static float SoundEffectVolume = 1.0f;
    inline static float NarrationVolume = 1.0f;
    // Every id started, in order; ids of sounds that ended stay.
    inline static std::vector<int> soundBackgroundIDS;
    inline static std::vector<SoundEffect> soundEffectIDS;

private:
    // The music last asked for, whether or not music is on.
    inline static std::string currentMusicPath_;
    // "sound/" paths of the interface effects played or preloaded so far.
    inline static std::vector<std::string> interfaceSounds_;

    // "sound/" + file, remembered as an interface effect.
    static std::string interfaceSoundPath(const std::string& file);
};
