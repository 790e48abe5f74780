/*
 * Drives the audio engine through its singleton: a test starts sounds, keeps the ids it gets back,
 * runs frames and then checks state, volume, position, finish callbacks and log lines. A sound
 * that was stopped, uncached or has run out is recognised by its id reading State::Error, so most
 * waits here are loops of frames until that state or a callback shows up. Finish callbacks are
 * expected on the thread that runs the frames, which lets them write plain local variables.
 * Positions are different: they follow the audio device, and one test sleeps without frames to
 * show it.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AudioEngine;
using State = AudioEngine::AudioState;

constexpr const char* kShort = "sound/click.mp3";  // 0.3 s
constexpr const char* kLong = "story1/1/sounds/music.mp3";  // 2 s

class AudioEngineTest : public testing_support::EngineTest {
protected:
    std::string packageFixture() const override { return "audio"; }

    // Asked for anew on each call, so no test holds a pointer across AudioEngine::end(), after
    // which the next play goes on with a new device.
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    int linesMentioning(const std::string& text) const { return log.count(text); }

    // Must stay declared before `logged`: members are built in order of declaration, and the
    // reference below is bound by calling lines() on this object.
    testing_support::LogCapture log;
    const std::vector<std::string>& logged = log.lines();
};

TEST_F(AudioEngineTest, EverySoundPlayedGetsAnIdNeverGivenBefore) {
    // Kept across both rounds, so an id handed out before end() and again after it makes the
    // insert fail. Three sounds a round give six different ids.
    std::set<int> ids;
    for (int round = 0; round < 2; ++round) {
        for (const char* file : {kShort, kShort, kLong}) {
            const int id = audio()->play2d(file);
            ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
            EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
        }
        audio()->stopAll();
        frames(1);
        // A new device starts no new count.
        AudioEngine::end();
    }
}

TEST_F(AudioEngineTest, PausingAndResumingMoveASoundBetweenPlayingAndPaused) {
    const int first = audio()->play2d(kLong);
    const int second = audio()->play2d(kLong, true);
    EXPECT_EQ(audio()->getState(first), State::Playing);

    // One sound is paused on its own first, to show that the other is left alone, before the calls
    // that act on both.
    audio()->pause(first);
    EXPECT_EQ(audio()->getState(first), State::Paused);
    EXPECT_EQ(audio()->getState(second), State::Playing);
    audio()->resume(first);
    EXPECT_EQ(audio()->getState(first), State::Playing);

    audio()->pauseAll();
    EXPECT_EQ(audio()->getState(first), State::Paused);
    EXPECT_EQ(audio()->getState(second), State::Paused);
    audio()->resumeAll();
    EXPECT_EQ(audio()->getState(first), State::Playing);
    EXPECT_EQ(audio()->getState(second), State::Playing);
}

TEST_F(AudioEngineTest, AStoppedSoundIsNotPlayingAndNeverReportsAnEnd) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        const int id = audio()->play2d(kShort);
        bool finished = false;
        // Set before the stop, so a report that did come would be caught. The flag lives for one
        // pass of the loop, and the wait for the marker below ends within that pass.
        audio()->setFinishCallback(id, [&](int, const std::string&) { finished = true; });
        if (paused) audio()->pause(id);

        audio()->stop(id);
        EXPECT_EQ(audio()->getState(id), State::Error);
        // Long enough for the sound to have ended had it gone on.
        const int marker = audio()->play2d(kShort);
        // The marker is the same file started after the stop, so its end comes later than the end
        // the stopped sound would have had.
        ASSERT_TRUE(runFramesUntil([&] { return audio()->getState(marker) == State::Error; }));
        EXPECT_FALSE(finished);
    }
}

TEST_F(AudioEngineTest, ASoundThatEndsReportsItOnTheMainThread) {
    const int id = audio()->play2d(kShort);
    ASSERT_EQ(audio()->getState(id), State::Playing);
    struct Report {
        int id;
        std::string file;
        std::thread::id thread;
        State stateSeen;
    };
    std::vector<Report> reports;
    audio()->setFinishCallback(id, [&](int finishedId, const std::string& file) {
        // The state is read inside the callback, because by then the id must already count as
        // ended: a callback that asks about its own sound sees Error, not Playing.
        reports.push_back({finishedId, file, std::this_thread::get_id(), audio()->getState(finishedId)});
    });

    ASSERT_TRUE(runFramesUntil([&] { return !reports.empty(); }));
    // Three more frames give a second report of the same end the chance to arrive before the count
    // is checked.
    frames(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, id);
    EXPECT_EQ(reports[0].file, kShort);
    EXPECT_EQ(reports[0].thread, std::this_thread::get_id());
    EXPECT_EQ(reports[0].stateSeen, State::Error);
    EXPECT_EQ(audio()->getState(id), State::Error);
}

TEST_F(AudioEngineTest, TheEndOfASoundIsNeverTakenForTheSoundThatPlaysNextOnItsChannel) {
    // Stopped, or ended by itself: either way the next sound may get the same channel.
    const int stopped = audio()->play2d(kLong);
    audio()->stop(stopped);
    const int afterStop = audio()->play2d(kLong);

    const int ended = audio()->play2d(kShort);
    ASSERT_TRUE(runFramesUntil([&] { return audio()->getState(ended) == State::Error; }));
    const int afterEnd = audio()->play2d(kLong);

    // Both followers share one flag, as neither may finish. A late notice of the stopped or ended
    // sound, matched by channel alone, would run a follower's callback and set it.
    bool followerFinished = false;
    for (const int id : {afterStop, afterEnd}) {
        audio()->setFinishCallback(id, [&](int, const std::string&) { followerFinished = true; });
    }
    // Ten rounds of 10 ms make about 0.1 s. Even with the 0.3 s wait above, that is far less than
    // the 2 s of either follower, so an end seen here could not be its own.
    for (int i = 0; i < 10; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(audio()->getState(afterStop), State::Playing);
    EXPECT_EQ(audio()->getState(afterEnd), State::Playing);
    EXPECT_FALSE(followerFinished);
}

// A missing file is named each time it is asked for; a file refused by its check or
// its decoder is named once decoded whole and once streamed, and refused at once
// until the sounds are uncached (as a change of page does), when it is checked again.
TEST_F(AudioEngineTest, MissingOrUndecodableFilesAreLoggedAndGiveNoId) {
    struct Case {
        std::string file;
        // Counts the lines after play2d, preload and playStream. For corrupt.mp3, play2d logs one,
        // preload is refused without a line and playStream logs the second, giving 2; for none.mp3
        // each of the three logs, giving 3. The play after uncacheAll() then adds one more in
        // every case.
        int linesAfterThreeTries;
    };
    for (const Case& c : {Case{"sound/none.mp3", 3}, Case{"broken/corrupt.mp3", 2}, Case{"broken/empty.mp3", 2},
                          Case{"/no/such/dir/a.mp3", 3}}) {
        SCOPED_TRACE(c.file);
        // Each case counts from zero; the totals below hold only for lines logged since this
        // point.
        log.clear();
        EXPECT_EQ(audio()->play2d(c.file), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(linesMentioning(c.file), 1);
        EXPECT_FALSE(audio()->preload(c.file));
        EXPECT_EQ(audio()->playStream(c.file, false), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(linesMentioning(c.file), c.linesAfterThreeTries);
        audio()->uncacheAll();
        EXPECT_EQ(audio()->play2d(c.file), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(linesMentioning(c.file), c.linesAfterThreeTries + 1);
    }
    // The refusals must not leave the engine unable to play a good file.
    EXPECT_NE(audio()->play2d(kShort), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, DecodesMp3OggAndWavByRelativeOrAbsoluteName) {
    const std::string root = engine::FileUtils::getInstance()->getPackageRoot();
    for (const std::string file : {"formats/beep.mp3", "formats/beep.ogg", "formats/beep.wav"}) {
        // The package root is kept with a trailing slash, so joining the two strings gives the
        // absolute name of the same file.
        for (const std::string& name : {file, root + file}) {
            SCOPED_TRACE(name);
            const int id = audio()->play2d(name);
            ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
            EXPECT_EQ(audio()->getState(id), State::Playing);
        }
    }
    // Covers all six plays, three formats by two names each: a sound that plays must not log
    // anything.
    EXPECT_TRUE(logged.empty());
}

TEST_F(AudioEngineTest, VolumeIsKeptPerSoundWithinZeroToOne) {
    struct Case {
        float given;
        float kept;
    };
    // Values outside the range are clamped, not refused: -1 is kept as 0 and 3 as 1. Each value is
    // tried both as an argument of play2d and through setVolume. All the kept numbers are exact in
    // binary, so comparing floats for equality works.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{0, 0}, Case{-1, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.given);
        const int startedAt = audio()->play2d(kLong, false, c.given);
        EXPECT_EQ(audio()->getVolume(startedAt), c.kept);
        const int changed = audio()->play2d(kLong);
        audio()->setVolume(changed, c.given);
        EXPECT_EQ(audio()->getVolume(changed), c.kept);
        EXPECT_EQ(audio()->getVolume(startedAt), c.kept);
    }
    // An id whose sound is gone has no volume: setting one is ignored and reading it gives 0, not
    // the 0.5 just given.
    const int stopped = audio()->play2d(kLong);
    audio()->stop(stopped);
    audio()->setVolume(stopped, 0.5f);
    EXPECT_EQ(audio()->getVolume(stopped), 0);
}

TEST_F(AudioEngineTest, UncachingWhilePlayingStopsTheSoundsOfThatDataAndItDecodesAgain) {
    const int music = audio()->play2d(kLong, true);
    const int click = audio()->play2d(kShort);
    bool clickFinished = false;
    audio()->setFinishCallback(click, [&](int, const std::string&) { clickFinished = true; });

    // Uncaching one file ends the sounds that play its data and no others, so the click stops
    // while the music goes on. uncacheAll() below then ends the music too.
    audio()->uncache(kShort);
    EXPECT_EQ(audio()->getState(click), State::Error);
    EXPECT_EQ(audio()->getState(music), State::Playing);

    audio()->uncacheAll();
    EXPECT_EQ(audio()->getState(music), State::Error);
    // Thirty rounds of at least 10 ms last as long as the 0.3 s click, so its callback would have
    // run by now if uncaching counted as an end.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(clickFinished);

    // The file was dropped from the cache, so this play has to load it once more; running on to
    // its end shows that the new data is whole.
    const int again = audio()->play2d(kShort);
    EXPECT_EQ(audio()->getState(again), State::Playing);
    EXPECT_TRUE(runFramesUntil([&] { return audio()->getState(again) == State::Error; }));
}

TEST_F(AudioEngineTest, WhenEveryChannelIsBusyPlayFailsUntilOneIsFreed) {
    std::vector<int> playing;
    // The limit keeps the loop finite should play2d never refuse. The ASSERT_LT below tells a real
    // refusal from a loop that merely ran into the limit.
    while (playing.size() < 1000) {
        const int id = audio()->play2d(kLong, true);
        if (id == AudioEngine::INVALID_AUDIO_ID) break;
        playing.push_back(id);
    }
    ASSERT_FALSE(playing.empty());
    ASSERT_LT(playing.size(), 1000u);
    // Of all these plays only the refused one logs, and its line names the file.
    EXPECT_EQ(linesMentioning(kLong), 1);

    audio()->stop(playing.front());
    frames(1);
    EXPECT_NE(audio()->play2d(kLong), AudioEngine::INVALID_AUDIO_ID);
    // Starts at 1 because the first sound was stopped above. The others must still play: the new
    // sound takes the freed channel and pushes none of them out.
    for (std::size_t i = 1; i < playing.size(); ++i) EXPECT_EQ(audio()->getState(playing[i]), State::Playing);
}

TEST_F(AudioEngineTest, WithoutASoundCardSoundsGoToANullDeviceAfterOneLogLine) {
    // A driver that cannot exist stands in for a machine with no sound card.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the text that getenv pointed to. Afterwards
    // `previous` is only tested for null, to tell a variable that was unset from one that was
    // empty.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Both settings are changed before this test first plays a sound. After the plays, end()
    // closes the engine before they are put back, so later tests do not inherit the device opened
    // here.
    AudioEngine::setHeadless(false);

    const int id = audio()->play2d(kShort);
    const State state = audio()->getState(id);
    // A second sound on the same device must not log the fallback again; the count at the end
    // stays 1.
    audio()->play2d(kLong);
    AudioEngine::end();
    AudioEngine::setHeadless(true);
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }

    EXPECT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(state, State::Playing);
    EXPECT_EQ(linesMentioning("null device"), 1);
}

} // namespace

// Narration's way: decoded as its channel plays, beside the music stream and other
// sounds, each in its own format.
TEST_F(AudioEngineTest, ASoundStreamedOnAChannelPlaysBesideOthersAndEndsOnceByItself) {
    // The music and the effect are started first and must outlive the four streamed sounds. The
    // effect lasts 2 s, so the streamed ones, started together, have to be over before that.
    const int music = audio()->playStream(kLong, true);
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    const int effect = audio()->play2d(kLong);
    std::vector<int> streamed;
    std::vector<std::pair<int, std::thread::id>> ends;
    for (const char* file : {"formats/beep.mp3", "formats/beep.ogg", "formats/beep.wav", kShort}) {
        SCOPED_TRACE(file);
        const int id = audio()->playStreamOnChannel(file);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(audio()->getState(id), State::Playing);
        audio()->setFinishCallback(id, [&](int finished, const std::string&) {
            ends.emplace_back(finished, std::this_thread::get_id());
        });
        streamed.push_back(id);
    }
    ASSERT_TRUE(runFramesUntil([&] { return ends.size() == streamed.size(); }));
    // The wait above stops as soon as there are four ends; these frames let a repeated one show up
    // as a fifth.
    frames(3);
    ASSERT_EQ(ends.size(), streamed.size()) << "a streamed sound ended twice";
    for (const auto& [id, thread] : ends) {
        EXPECT_NE(std::find(streamed.begin(), streamed.end(), id), streamed.end());
        EXPECT_EQ(thread, std::this_thread::get_id());
        EXPECT_EQ(audio()->getState(id), State::Error);
    }
    EXPECT_EQ(audio()->getState(music), State::Playing);
    EXPECT_EQ(audio()->getState(effect), State::Playing);
    EXPECT_TRUE(logged.empty());
}

TEST_F(AudioEngineTest, AStreamedSoundKeepsItsPlaceThroughAPauseAndAStopEndsItSilently) {
    const int id = audio()->playStreamOnChannel(kLong);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    bool finished = false;
    audio()->setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // Runs frames while the time passes instead of sleeping through it, measured on the steady
    // clock so a change of the system time cannot stretch or cut the wait.
    const auto wait = [&](int milliseconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    wait(400);
    const double played = audio()->getCurrentTime(id);
    // About 0.4 s should have played. The wide bounds leave room for the device's buffering and
    // for a slow machine, and still rule out a position stuck at 0 or already near the end.
    EXPECT_GT(played, 0.1);
    EXPECT_LT(played, 1.5);
    audio()->pause(id);
    const double paused = audio()->getCurrentTime(id);
    wait(200);
    // The small tolerance allows a little movement after the pause, far less than the 0.2 s just
    // waited.
    EXPECT_NEAR(audio()->getCurrentTime(id), paused, 0.05) << "the position ran on while paused";
    audio()->resume(id);
    wait(200);
    EXPECT_GT(audio()->getCurrentTime(id), paused + 0.05);

    audio()->stop(id);
    EXPECT_EQ(audio()->getState(id), State::Error);
    // Its channel is free again and plays the next sound.
    const int next = audio()->playStreamOnChannel(kShort);
    ASSERT_TRUE(runFramesUntil([&] { return audio()->getState(next) == State::Error; }));
    // Checked only after another sound has started and ended, so neither the stop nor that later
    // end may have run the callback of the stopped id.
    EXPECT_FALSE(finished);
}

TEST_F(AudioEngineTest, AStreamedSoundIsCheckedAsAnyOtherAndAFaultGivesNoId) {
    for (const std::string file : {"sound/none.mp3", "broken/corrupt.mp3", "broken/empty.mp3"}) {
        SCOPED_TRACE(file);
        log.clear();
        EXPECT_EQ(audio()->playStreamOnChannel(file), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(linesMentioning(file), 1);
    }
    EXPECT_NE(audio()->playStreamOnChannel(kShort), AudioEngine::INVALID_AUDIO_ID);
}

// What reaches the device: the loudest sample the mixer handed out while the sound
// played, decoded whole or streamed.
std::atomic<int> loudest{0};
// SDL_mixer calls this from its audio thread, hence the atomic. The length is in bytes and a
// sample takes two, so 4096 bytes are 2048 samples. Each is widened to int before abs, as 32768
// does not fit a 16-bit sample. Load and store are separate steps, which is enough while this
// function is the only writer.
void listen(void*, Uint8* stream, int length) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    for (int i = 0; i < length / 2; ++i) loudest = std::max(loudest.load(), std::abs(static_cast<int>(samples[i])));
}

TEST_F(AudioEngineTest, AStreamedSoundReachesTheDeviceAsLoudAsTheSameSoundDecodedWhole) {
    for (const char* file : {"formats/beep.mp3", "formats/beep.ogg", "formats/beep.wav"}) {
        SCOPED_TRACE(file);
        // Indexed by the bool of the loop: 0 holds the peak of the sound decoded whole, 1 that of
        // the streamed one.
        int peaks[2] = {};
        for (const bool streamed : {false, true}) {
            const int id = streamed ? audio()->playStreamOnChannel(file) : audio()->play2d(file);
            ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
            // Cleared before the listener is installed, so the peak of the previous run does not
            // carry over and no block is lost to the reset.
            loudest = 0;
            Mix_SetPostMix(&listen, nullptr);
            ASSERT_TRUE(runFramesUntil([&] { return audio()->getState(id) == State::Error; }));
            // Removed before the peak is read, so nothing mixed later can change it.
            Mix_SetPostMix(nullptr, nullptr);
            peaks[streamed] = loudest.load();
        }
        // Needed beside the comparison below, which two silent runs would also pass.
        EXPECT_GT(peaks[0], 1000) << "the sound is silent";
        // Allows a tenth either way: for a peak of 10000 the streamed one may lie between 9000 and
        // 11000.
        EXPECT_NEAR(peaks[1], peaks[0], peaks[0] / 10);
    }
}
namespace {

// Blocks the thread without running a frame, unlike the wait used for the streamed sound above.
void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

TEST_F(AudioEngineTest, TheCurrentTimeIsWhatTheDeviceHasPlayedAndStandsStillWhilePaused) {
    const int id = audio()->play2d(kLong);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    // Frames play no part: the position moves with the device, here the null one.
    sleepFor(0.4);
    const double playing = audio()->getCurrentTime(id);
    EXPECT_GT(playing, 0.1);
    EXPECT_LT(playing, 2.0);

    audio()->pause(id);
    sleepFor(0.1);  // a block being mixed as it paused
    const double paused = audio()->getCurrentTime(id);
    sleepFor(0.3);
    frames(30);
    // Compared exactly: the position was read 0.1 s after the pause, so neither the further 0.3 s
    // nor the thirty frames may move it at all.
    EXPECT_EQ(audio()->getCurrentTime(id), paused);

    audio()->resume(id);
    sleepFor(0.3);
    EXPECT_GT(audio()->getCurrentTime(id), paused);
    audio()->stop(id);
    // A stopped sound has no position and reads 0, not the place where it stopped.
    EXPECT_EQ(audio()->getCurrentTime(id), 0);
}

TEST_F(AudioEngineTest, ASpanPlaysFromItsStartToItsEndAndEndsByItself) {
    // Start and end are in seconds, so 0.4 s of the 2 s file is played.
    const int id = audio()->playSpan(kLong, 0.5, 0.9);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    double first = audio()->getCurrentTime(id);
    EXPECT_NEAR(first, 0.5, 1e-3);
    double last = first;
    ASSERT_TRUE(runFramesUntil([&] {
        // The state has to be asked first: a sound that is gone reads as time 0, which would fail
        // the check that the position never runs backwards.
        if (audio()->getState(id) == State::Error) return true;
        const double now = audio()->getCurrentTime(id);
        EXPECT_GE(now, last);
        EXPECT_LE(now, 0.9 + 1e-3);
        last = now;
        return false;
    }));
    // The last block seen ends at most one block before the span's end.
    EXPECT_GT(last, 0.8);

    // A span clamped to nothing plays nothing.
    EXPECT_EQ(audio()->playSpan(kLong, 5, 6), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(linesMentioning("holds no sound"), 1);
}

} // namespace
