#include "story/PageReader.h"

#include "engine/base/Json.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int RATE = 22050;
constexpr std::size_t FRAME_SAMPLES = 110;
// The frame's real length, a little under 5 ms.
constexpr double FRAME = double(FRAME_SAMPLES) / RATE;
// A frame is voiced at a loudness of 2% of the narration's loudest frame (-34 dB), the
// measure the content generator places words by.
constexpr double VOICED = 0.02;
// A word's onset can be told only where silence of at least this long comes before it.
constexpr double GAP = 0.04;
// How far from a timing's start an onset may lie and still be that word's.
constexpr double SEARCH = 0.15;
constexpr double TOLERANCE = 0.05;

// The decoded narration as the game's decoder gives it, mono at the voice's own rate.
class Decoder {
public:
    Decoder() {
        engine::AudioEngine::end();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(RATE, AUDIO_S16SYS, 1, 1024) == 0;
    }
    ~Decoder() {
        if (open_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    bool isOpen() const { return open_; }

    // The loudness of each frame.
    std::vector<double> loudness(const fs::path& file) const {
        std::vector<double> frames;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return frames;
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t count = chunk->alen / 2;
        const std::size_t step = FRAME_SAMPLES;
        for (std::size_t at = 0; at + step <= count; at += step) {
            double sum = 0;
            for (std::size_t i = at; i < at + step; ++i) sum += double(samples[i]) * samples[i];
            frames.push_back(std::sqrt(sum / step));
        }
        Mix_FreeChunk(chunk);
        return frames;
    }

private:
    bool open_ = false;
};

// Where voice starts after a silence of GAP or more, in seconds.
std::vector<double> onsetsAfterSilence(const std::vector<double>& loudness) {
    double loudest = 0;
    for (const double v : loudness) loudest = std::max(loudest, v);
    std::vector<double> onsets;
    std::size_t silent = 0;
    for (std::size_t i = 0; i < loudness.size(); ++i) {
        const bool voiced = loudness[i] >= VOICED * loudest;
        if (voiced && silent * FRAME >= GAP) onsets.push_back(i * FRAME);
        silent = voiced ? 0 : silent + 1;
    }
    return onsets;
}

// The demo's narrations: for a sample of words, those that follow a silence, the word
// is lit within 50 ms of the first voiced frame the MP3 has of it.
TEST(NarrationTimingAccuracyTest, LitWordsStartWithTheirVoiceInTheMp3s) {
    Decoder decoder;
    ASSERT_TRUE(decoder.isOpen()) << Mix_GetError();
    const fs::path package = TAMBERLY_PACKAGE_DIR;
    engine::FileUtils::getInstance()->setPackageRoot(package.string());
    int sampled = 0;
    int within = 0;
    double worst = 0;
    double total = 0;
    int narrations = 0;
    for (const char* language : {"fa", "ar", "en"}) {
        const fs::path folder = package / "story1" / "i18n" / language;
        std::ifstream in(folder / "Strings.json");
        const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rapidjson::Document document;
        ASSERT_TRUE(engine::parseJson(table, document, "Strings.json"));
        for (int page = 0; page <= 3; ++page) {
            const std::string key = "1_" + std::to_string(page);
            const std::string sound = document["narration"][(key + "_sound").c_str()].GetString();
            const std::string file = "story1/i18n/" + std::string(language) + "/" + PageReader::timingFileOf(sound);
            const NarrationTimings timings = PageReader::readTimings(file, document["narration"][key.c_str()].GetString());
            SCOPED_TRACE(file);
            ASSERT_TRUE(timings.problems.empty());
            ASSERT_FALSE(timings.words.empty());
            ++narrations;
            const std::vector<double> onsets = onsetsAfterSilence(decoder.loudness(folder / sound));
            ASSERT_FALSE(onsets.empty());
            // An onset inside a word's lit stretch is that word's (a final consonant
            // released after its closure); any other belongs to the word whose start is
            // nearest. A word with one onset of its own, near enough, is sampled.
            std::vector<std::vector<double>> own(timings.words.size());
            for (const double onset : onsets) {
                std::size_t owner = 0;
                for (std::size_t i = 1; i < timings.words.size(); ++i) {
                    if (std::abs(timings.words[i].start - onset) < std::abs(timings.words[owner].start - onset)) owner = i;
                }
                for (std::size_t i = 0; i < timings.words.size(); ++i) {
                    if (onset >= timings.words[i].start + FRAME && onset < timings.words[i].end) owner = i;
                }
                if (std::abs(timings.words[owner].start - onset) <= SEARCH) own[owner].push_back(onset);
            }
            for (std::size_t i = 0; i < timings.words.size(); ++i) {
                const WordTiming& word = timings.words[i];
                const std::vector<double>& near = own[i];
                if (near.size() != 1) continue;
                const double error = std::abs(near.front() - word.start);
                if (error > TOLERANCE) {
                    std::printf("  %s: the word at characters %zu..%zu is lit at %.3f s, its voice begins at %.3f s\n",
                                file.c_str(), word.from, word.to, word.start, near.front());
                } else {
                    ++within;
                }
                worst = std::max(worst, error);
                total += error;
                ++sampled;
            }
        }
    }
    EXPECT_EQ(narrations, 12);
    EXPECT_GE(sampled, 30) << "too few words follow a silence to tell";
    // Where a word's first sound is a faint voiced closure, or its last consonant is
    // released after a silence, loudness alone does not tell where it begins: a few
    // words may miss.
    EXPECT_GE(within, sampled * 95 / 100) << within << " of " << sampled << " within 50 ms";
    EXPECT_LE(total / std::max(sampled, 1), 0.01)
        << "lit late or early on the whole: an encoder delay unaccounted for, or the sound and its timings from "
           "different syntheses?";
    std::printf("narration timings: %d words of %d narrations sampled, %d lit within 50 ms of their voice, worst %.0f ms, "
                "mean %.1f ms\n",
                sampled, narrations, within, worst * 1000, sampled ? total / sampled * 1000 : 0.0);
}

} // namespace
