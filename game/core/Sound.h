#pragma once

#include "core/SoundEffect.h"

#include <string>
#include <vector>

class GameSession;
class PageFiles;

// Plays page music, page effects, narration and the interface's own effects, under the
// "Music" and "Sound" settings, and remembers the ids it started so that they can be
// muted; part of the game session. Music and narration ids also go to its Config.
class Sound {
public:
    explicit Sound(GameSession& session) : session_(session) {}

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // A page's sounds are found where its files are (nothing plays for a page that is
    // not open). From "story%d/%d/sounds/".
    void playMusicStory(const PageFiles& page, const std::string& file);
    void playEffectStory(const PageFiles& page, const std::string& file);
    // From "story%d/i18n/<lang>/".
    void playNarration(const PageFiles& page, const std::string& file);
    // The stretch [start, end) seconds of a narration, on its own (a word the reader
    // tapped); its id, or INVALID_AUDIO_ID when effects and narration are off.
    int playNarrationSpan(const PageFiles& page, const std::string& file, double start, double end);
    // "sound/" + name + ".mp3"; not started again while the same effect still plays.
    void playStageSoundEffect(const std::string& name);

    void preloadSound(const PageFiles& page, const std::string& file);
    void preloadSoundOfLoading(const std::string& file);

    // Muting changes only the sounds already started.
    void MuteBackgound();
    void UnMuteBackground();
    void MuteEffect();
    void UnMuteEffect();

    // Stops every sound and empties the audio cache, except the interface's effects.
    void ClearSounds();
    // True when effects and narration are off.
    bool isMout() const;

    float MusicVolome = 1.0f;
    float SoundEffectVolume = 1.0f;
    float NarrationVolume = 1.0f;
    // Every id started, in order; ids of sounds that ended stay.
    std::vector<int> soundBackgroundIDS;
    std::vector<SoundEffect> soundEffectIDS;

private:
    // The music last asked for, whether or not music is on.
    std::string currentMusicPath_;
    // "sound/" paths of the interface effects played or preloaded so far.
    std::vector<std::string> interfaceSounds_;

    // "sound/" + file, remembered as an interface effect.
    std::string interfaceSoundPath(const std::string& file);
    bool settingIsOn(const char* key) const;
    // The page's "story%d/i18n/<language>/" + file.
    std::string narrationPath(const PageFiles& page, const std::string& file) const;

    GameSession& session_;
};
