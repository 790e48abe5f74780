#include "core/Sound.h"

#include "app/Config.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "game/support/FreshGameState.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

using engine::AudioEngine;
using engine::KeyValueStore;
using State = AudioEngine::AudioState;

class SoundTest : public testing_support::FreshGameState<testing_support::EngineTest> {
protected:
    std::string packageFixture() const override { return "audio"; }

    void SetUp() override {
        FreshGameState::SetUp();
        Sound::soundBackgroundIDS.clear();
        Sound::soundEffectIDS.clear();
    }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    static void set(const char* key, int value) { KeyValueStore::getInstance()->setIntegerForKey(key, value); }

};

TEST_F(SoundTest, EffectsAndNarrationNeedSoundToBeOne) {
    // Absent reads as off: nothing here gives the key a default.
    for (const int sound : {-1, 0, 2, 1}) {
        SCOPED_TRACE(sound);
        if (sound != -1) set("Sound", sound);
        Sound::soundEffectIDS.clear();
        Config::getInstance()->narrationId = 42;

        Sound::playEffectStory(1, 1, "door.mp3");
        Sound::playNarration(1, "intro_fa.mp3");
        Sound::playStageSoundEffect("click");

        EXPECT_EQ(Sound::isMout(), sound != 1);
        if (sound == 1) {
            ASSERT_EQ(Sound::soundEffectIDS.size(), 3u);
            for (const SoundEffect& effect : Sound::soundEffectIDS) {
                EXPECT_EQ(audio()->getState(effect.audioId), State::Playing) << effect.fileName;
            }
            EXPECT_EQ(Sound::soundEffectIDS[1].audioId, Config::getInstance()->narrationId);
        } else {
            EXPECT_TRUE(Sound::soundEffectIDS.empty());
            EXPECT_EQ(Config::getInstance()->narrationId, 42);
        }
        Sound::ClearSounds();
    }
}

TEST_F(SoundTest, EffectsAreRecordedUnderTheNameTheCallerGave) {
    set("Sound", 1);
    Sound::playEffectStory(1, 1, "door.mp3");
    Sound::playStageSoundEffect("click");
    ASSERT_EQ(Sound::soundEffectIDS.size(), 2u);
    EXPECT_EQ(Sound::soundEffectIDS[0].fileName, "door.mp3");
    EXPECT_EQ(Sound::soundEffectIDS[1].fileName, "click");
}

TEST_F(SoundTest, AnInterfaceEffectIsNotStackedWhileItPlaysButPlaysAgainOnceItEnded) {
    set("Sound", 1);
    Sound::playStageSoundEffect("click");
    Sound::playStageSoundEffect("click");
    ASSERT_EQ(Sound::soundEffectIDS.size(), 1u);
    const int first = Sound::soundEffectIDS[0].audioId;

    // A page effect does not hold back an interface effect of another name.
    Sound::playEffectStory(1, 1, "door.mp3");
    EXPECT_EQ(Sound::soundEffectIDS.size(), 2u);

    ASSERT_TRUE(runFramesUntil([&] { return audio()->getState(first) == State::Error; }));
    Sound::playStageSoundEffect("click");
    ASSERT_EQ(Sound::soundEffectIDS.size(), 3u);
    EXPECT_NE(Sound::soundEffectIDS[2].audioId, first);
    EXPECT_EQ(audio()->getState(Sound::soundEffectIDS[2].audioId), State::Playing);
}

TEST_F(SoundTest, NarrationComesFromTheFolderOfTheStoredLanguage) {
    set("Sound", 1);
    struct Case {
        const char* lang;  // null: never stored
        const char* file;
        bool found;
    };
    const Case cases[] = {
        {nullptr, "intro_fa.mp3", true},
        {nullptr, "intro_en.mp3", false},
        {"en", "intro_en.mp3", true},
        {"en", "intro_fa.mp3", false},
        {"fa", "intro_fa.mp3", true},
    };
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        const std::string folder = std::string("story1/i18n/") + (c.lang ? c.lang : "fa") + "/";
        SCOPED_TRACE(folder + c.file);
        if (c.lang) KeyValueStore::getInstance()->setStringForKey("lang", c.lang);
        log.clear();
        Sound::playNarration(1, c.file);
        const int id = Config::getInstance()->narrationId;
        EXPECT_EQ(id != AudioEngine::INVALID_AUDIO_ID, c.found);
        EXPECT_EQ(Sound::soundEffectIDS.back().audioId, id);
        const bool missingLogged = log.count(folder + c.file) > 0;
        EXPECT_EQ(missingLogged, !c.found);
        Sound::ClearSounds();
    }
}

TEST_F(SoundTest, PageMusicNeedsMusicToBeOneAndThenLoops) {
    Config::getInstance()->backgroundMusicId = 42;
    for (const int music : {0, 2}) {
        set("Music", music);
        Sound::playMusicStory(1, 1, "music.mp3");
        EXPECT_TRUE(Sound::soundBackgroundIDS.empty());
        EXPECT_EQ(Config::getInstance()->backgroundMusicId, 42);
    }

    set("Music", 1);
    Sound::playMusicStory(1, 1, "music.mp3");
    ASSERT_EQ(Sound::soundBackgroundIDS.size(), 1u);
    const int id = Sound::soundBackgroundIDS[0];
    EXPECT_EQ(Config::getInstance()->backgroundMusicId, id);
    EXPECT_EQ(audio()->getVolume(id), Sound::MusicVolome);

    // The fixture lasts 2 s: a sound that plays on past that loops.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(runFramesUntil([&] { return std::chrono::steady_clock::now() - started > std::chrono::seconds(3); }));
    EXPECT_EQ(audio()->getState(id), State::Playing);
}

TEST_F(SoundTest, MutingChangesOnlyTheSoundsAlreadyStarted) {
    set("Sound", 1);
    set("Music", 1);
    Sound::playMusicStory(1, 1, "music.mp3");
    Sound::playEffectStory(1, 1, "door.mp3");
    Sound::playNarration(1, "intro_fa.mp3");
    const int music = Sound::soundBackgroundIDS[0];

    Sound::MuteEffect();
    for (const SoundEffect& effect : Sound::soundEffectIDS) EXPECT_EQ(audio()->getVolume(effect.audioId), 0);
    EXPECT_EQ(audio()->getVolume(music), 1);

    Sound::playEffectStory(1, 1, "door.mp3");
    EXPECT_EQ(audio()->getVolume(Sound::soundEffectIDS.back().audioId), 1);

    Sound::MuteBackgound();
    EXPECT_EQ(audio()->getVolume(music), 0);
    Sound::playMusicStory(1, 1, "music.mp3");
    EXPECT_EQ(audio()->getVolume(Sound::soundBackgroundIDS.back()), 1);

    Sound::SoundEffectVolume = 0.5f;
    Sound::MusicVolome = 0.75f;
    Sound::UnMuteEffect();
    Sound::UnMuteBackground();
    Sound::SoundEffectVolume = 1;
    Sound::MusicVolome = 1;
    for (const SoundEffect& effect : Sound::soundEffectIDS) EXPECT_EQ(audio()->getVolume(effect.audioId), 0.5f);
    // Page music is one stream: the music started second ended the first.
    EXPECT_EQ(audio()->getState(music), State::Error);
    EXPECT_EQ(audio()->getVolume(Sound::soundBackgroundIDS.back()), 0.75f);
}

TEST_F(SoundTest, ClearSoundsStopsThePageSoundsAndKeepsTheInterfaceEffectsAndTheLists) {
    set("Sound", 1);
    set("Music", 1);
    Sound::preloadSound(1, 1, "door.mp3");
    Sound::preloadSoundOfLoading("click.mp3");
    Sound::playMusicStory(1, 1, "music.mp3");
    Sound::playEffectStory(1, 1, "door.mp3");
    Sound::playStageSoundEffect("click");

    testing_support::LogCapture log;
    Sound::ClearSounds();
    EXPECT_EQ(audio()->getState(Sound::soundBackgroundIDS[0]), State::Error);
    ASSERT_EQ(Sound::soundEffectIDS.size(), 2u);
    EXPECT_EQ(audio()->getState(Sound::soundEffectIDS[0].audioId), State::Error);
    // The click of the button that turned the page plays on, and is not stacked.
    EXPECT_EQ(audio()->getState(Sound::soundEffectIDS[1].audioId), State::Playing);
    Sound::playStageSoundEffect("click");
    EXPECT_EQ(Sound::soundEffectIDS.size(), 2u);

    // The page's effect is decoded again, the click stays decoded: a play that fails
    // would log.
    Sound::playEffectStory(1, 1, "door.mp3");
    EXPECT_EQ(audio()->getState(Sound::soundEffectIDS.back().audioId), State::Playing);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
