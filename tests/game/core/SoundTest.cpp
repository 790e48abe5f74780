#include "core/Sound.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/PageFiles.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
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

    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    static void set(const char* key, int value) { KeyValueStore::getInstance()->setIntegerForKey(key, value); }
    // Page 1 of story 1, where the package holds it.
    static PageFiles page() {
        const std::string& package = engine::FileUtils::getInstance()->getPackageRoot();
        return PageFiles(1, 1, {package + "story1/1/resources-large/", package + "story1/1/", package});
    }

};

TEST_F(SoundTest, EffectsAndNarrationNeedSoundToBeOne) {
    // A new player's session starts with sound on; only 1 is on.
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("Sound", -1), 1);
    for (const int sound : {0, 2, 1}) {
        SCOPED_TRACE(sound);
        set("Sound", sound);
        session().sound().soundEffectIDS.clear();
        session().config().narrationId = 42;

        session().sound().playEffectStory(page(), "door.mp3");
        session().sound().playNarration(page(), "intro_fa.mp3");
        session().sound().playStageSoundEffect("click");

        EXPECT_EQ(session().sound().isMout(), sound != 1);
        if (sound == 1) {
            ASSERT_EQ(session().sound().soundEffectIDS.size(), 3u);
            for (const SoundEffect& effect : session().sound().soundEffectIDS) {
                EXPECT_EQ(audio()->getState(effect.audioId), State::Playing) << effect.fileName;
            }
            EXPECT_EQ(session().sound().soundEffectIDS[1].audioId, session().config().narrationId);
        } else {
            EXPECT_TRUE(session().sound().soundEffectIDS.empty());
            EXPECT_EQ(session().config().narrationId, 42);
        }
        session().sound().ClearSounds();
    }
}

TEST_F(SoundTest, EffectsAreRecordedUnderTheNameTheCallerGave) {
    set("Sound", 1);
    session().sound().playEffectStory(page(), "door.mp3");
    session().sound().playStageSoundEffect("click");
    ASSERT_EQ(session().sound().soundEffectIDS.size(), 2u);
    EXPECT_EQ(session().sound().soundEffectIDS[0].fileName, "door.mp3");
    EXPECT_EQ(session().sound().soundEffectIDS[1].fileName, "click");
}

TEST_F(SoundTest, AnInterfaceEffectIsNotStackedWhileItPlaysButPlaysAgainOnceItEnded) {
    set("Sound", 1);
    session().sound().playStageSoundEffect("click");
    session().sound().playStageSoundEffect("click");
    ASSERT_EQ(session().sound().soundEffectIDS.size(), 1u);
    const int first = session().sound().soundEffectIDS[0].audioId;

    // A page effect does not hold back an interface effect of another name.
    session().sound().playEffectStory(page(), "door.mp3");
    EXPECT_EQ(session().sound().soundEffectIDS.size(), 2u);

    ASSERT_TRUE(runFramesUntil([&] { return audio()->getState(first) == State::Error; }));
    session().sound().playStageSoundEffect("click");
    ASSERT_EQ(session().sound().soundEffectIDS.size(), 3u);
    EXPECT_NE(session().sound().soundEffectIDS[2].audioId, first);
    EXPECT_EQ(audio()->getState(session().sound().soundEffectIDS[2].audioId), State::Playing);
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
        session().sound().playNarration(page(), c.file);
        const int id = session().config().narrationId;
        EXPECT_EQ(id != AudioEngine::INVALID_AUDIO_ID, c.found);
        EXPECT_EQ(session().sound().soundEffectIDS.back().audioId, id);
        const bool missingLogged = log.count(folder + c.file) > 0;
        EXPECT_EQ(missingLogged, !c.found);
        session().sound().ClearSounds();
    }
}

TEST_F(SoundTest, PageMusicNeedsMusicToBeOneAndThenLoops) {
    session().config().backgroundMusicId = 42;
    for (const int music : {0, 2}) {
        set("Music", music);
        session().sound().playMusicStory(page(), "music.mp3");
        EXPECT_TRUE(session().sound().soundBackgroundIDS.empty());
        EXPECT_EQ(session().config().backgroundMusicId, 42);
    }

    set("Music", 1);
    session().sound().playMusicStory(page(), "music.mp3");
    ASSERT_EQ(session().sound().soundBackgroundIDS.size(), 1u);
    const int id = session().sound().soundBackgroundIDS[0];
    EXPECT_EQ(session().config().backgroundMusicId, id);
    EXPECT_EQ(audio()->getVolume(id), session().sound().MusicVolome);

    // The fixture lasts 2 s: a sound that plays on past that loops.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(runFramesUntil([&] { return std::chrono::steady_clock::now() - started > std::chrono::seconds(3); }));
    EXPECT_EQ(audio()->getState(id), State::Playing);
}

TEST_F(SoundTest, MutingChangesOnlyTheSoundsAlreadyStarted) {
    set("Sound", 1);
    set("Music", 1);
    session().sound().playMusicStory(page(), "music.mp3");
    session().sound().playEffectStory(page(), "door.mp3");
    session().sound().playNarration(page(), "intro_fa.mp3");
    const int music = session().sound().soundBackgroundIDS[0];

    session().sound().MuteEffect();
    for (const SoundEffect& effect : session().sound().soundEffectIDS) EXPECT_EQ(audio()->getVolume(effect.audioId), 0);
    EXPECT_EQ(audio()->getVolume(music), 1);

    session().sound().playEffectStory(page(), "door.mp3");
    EXPECT_EQ(audio()->getVolume(session().sound().soundEffectIDS.back().audioId), 1);

    session().sound().MuteBackgound();
    EXPECT_EQ(audio()->getVolume(music), 0);
    session().sound().playMusicStory(page(), "music.mp3");
    EXPECT_EQ(audio()->getVolume(session().sound().soundBackgroundIDS.back()), 1);

    session().sound().SoundEffectVolume = 0.5f;
    session().sound().MusicVolome = 0.75f;
    session().sound().UnMuteEffect();
    session().sound().UnMuteBackground();
    session().sound().SoundEffectVolume = 1;
    session().sound().MusicVolome = 1;
    for (const SoundEffect& effect : session().sound().soundEffectIDS) EXPECT_EQ(audio()->getVolume(effect.audioId), 0.5f);
    // Page music is one stream: the music started second ended the first.
    EXPECT_EQ(audio()->getState(music), State::Error);
    EXPECT_EQ(audio()->getVolume(session().sound().soundBackgroundIDS.back()), 0.75f);
}

TEST_F(SoundTest, ClearSoundsStopsThePageSoundsAndKeepsTheInterfaceEffectsAndTheLists) {
    set("Sound", 1);
    set("Music", 1);
    session().sound().preloadSound(page(), "door.mp3");
    session().sound().preloadSoundOfLoading("click.mp3");
    session().sound().playMusicStory(page(), "music.mp3");
    session().sound().playEffectStory(page(), "door.mp3");
    session().sound().playStageSoundEffect("click");

    testing_support::LogCapture log;
    session().sound().ClearSounds();
    EXPECT_EQ(audio()->getState(session().sound().soundBackgroundIDS[0]), State::Error);
    ASSERT_EQ(session().sound().soundEffectIDS.size(), 2u);
    EXPECT_EQ(audio()->getState(session().sound().soundEffectIDS[0].audioId), State::Error);
    // The click of the button that turned the page plays on, and is not stacked.
    EXPECT_EQ(audio()->getState(session().sound().soundEffectIDS[1].audioId), State::Playing);
    session().sound().playStageSoundEffect("click");
    EXPECT_EQ(session().sound().soundEffectIDS.size(), 2u);

    // The page's effect is decoded again, the click stays decoded: a play that fails
    // would log.
    session().sound().playEffectStory(page(), "door.mp3");
    EXPECT_EQ(audio()->getState(session().sound().soundEffectIDS.back().audioId), State::Playing);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
