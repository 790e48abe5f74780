// tamberly-check run as authors run it: a small clean story, then the same story with
// one fault per case, each found and named by file and object.
#include "support/FileContents.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;

// Shared by the tests, so they change only copies of it in a TempDir.
const fs::path CLEAN = fs::path(TAMBERLY_TEST_FIXTURES) / "check" / "story5";

struct CheckRun {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// runTool() passes its text through the shell; the single quotes keep a path with spaces one
// argument.
CheckRun runCheck(const std::string& argument) {
    const auto [status, output] = testing_support::runTool("tamberly-check", "'" + argument + "'");
    return {status, output};
}

void writeText(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool is run. An existing file is replaced whole.
    std::ofstream(file, std::ios::binary) << text;
}

// Replaces the first `from` in the file; the fixture must hold it.
void edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readFile(file);
    const std::size_t at = text.find(from);
    // A failed ASSERT leaves only this helper, not the test that called it: the failure is
    // recorded and the case goes on with the file unchanged.
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    writeText(file, text.replace(at, from.size(), to));
}

// The first 24 bytes of a PNG that declares its size, and no pixels.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end. The 16 bytes are the 8 of the signature, the chunk length 13 and the name IHDR.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t side : {width, height}) {
        // PNG stores numbers with the highest byte first: 8192 is 0x2000 and becomes 00 00 20 00.
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((side >> shift) & 0xff);
    }
    // Bit depth 8, colour type 6 (RGBA) and three zero bytes complete the 13 bytes of IHDR: 4 + 4
    // + 5.
    return header + std::string("\x08\x06\0\0\0", 5);
}

// The files of `folder` below their prefix, leaving out the folders named in `skipped`.
void zipFolder(const fs::path& folder, const fs::path& archive, const std::string& prefix = "",
               const std::vector<std::string>& skipped = {}) {
    // The 0 creates a new archive rather than adding to one that exists.
    zipFile zip = zipOpen64(archive.string().c_str(), 0);
    ASSERT_NE(zip, nullptr);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), folder);
        // Compares whole path components at any depth, so "resources-large" leaves out
        // 1/resources-large/hero.png, but would not leave out a folder whose name merely begins
        // that way.
        const bool skip = std::any_of(relative.begin(), relative.end(), [&](const fs::path& part) {
            return std::find(skipped.begin(), skipped.end(), part.string()) != skipped.end();
        });
        if (skip) continue;
        // generic_string() gives the "/" that zip entry names use on every platform. With the
        // prefix "fa/", Strings.json is stored as fa/Strings.json.
        const std::string name = prefix + relative.generic_string();
        const std::string data = readFile(entry.path());
        zipOpenNewFileInZip64(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// A story without problems is silent: status 0 and nothing on either stream.
TEST(CheckTest, TheCleanFixtureAndEveryDemoStoryPass) {
    const CheckRun clean = runCheck(CLEAN.string());
    EXPECT_EQ(clean.status, 0) << clean.output;
    EXPECT_EQ(clean.output, "");
}

// One way to break a story: fault changes a fresh copy in place, and reported is text that the
// output must then contain.
struct FaultCase {
    const char* problem;
    std::function<void(const fs::path& story)> fault;
    const char* reported;  // the line names this file and object
};

TEST(CheckTest, EachClassOfProblemIsFoundAndNamed) {
    const auto map = [](const fs::path& story) { return story / "1" / "story.tmx"; };
    // Many cases change a name on one side only, so that a lookup fails: with the animation
    // renamed to "wave2" in hero.json, the map still asks for "wave". Others remove a file or put
    // a value out of range; the track 4000000000 does not fit a signed 32-bit integer and is
    // expected back as 4e+09. A new case needs text that the fixture really holds, since edit()
    // fails otherwise.
    const FaultCase cases[] = {
        {"an object group missing",
         [&](const fs::path& s) { edit(map(s), "name=\"touchPoints\"", "name=\"touchpoints\""); },
         "story5/1/story.tmx: map: has no object group \"touchPoints\""},
        {"a property of the wrong type",
         [&](const fs::path& s) { edit(map(s), "name=\"Layer\" type=\"int\" value='10'", "name=\"Layer\" value='deep'"); },
         "story5/1/story.tmx: SpineObjects object 1 \"hero\": \"Layer\" is not a number"},
        {"a JSON text that does not parse",
         [&](const fs::path& s) { edit(map(s), "{\"touches\": [\"wave\"]}", "{\"touches\": [\"wave\""); },
         "story5/1/story.tmx: touchPoints object 1 \"hero\": \"touches\" is not valid JSON"},
        {"a JSON text without one of its members",
         [&](const fs::path& s) { edit(map(s), "\"loop\": false, ", ""); },
         "story5/1/story.tmx: SpineObjects: action 1: no \"loop\""},
        {"an action whose animation no skeleton has",
         [&](const fs::path& s) { edit(s / "1" / "resources-large" / "hero.json", "\"wave\"", "\"wave2\""); },
         "story5/1/story.tmx: action \"wave\": no skeleton of the page has this animation"},
        {"a skin the skeleton does not have",
         [&](const fs::path& s) {
             // Adds a skin property before the first zorder one, which stays. The value is a list,
             // and the expected line names "cape/red" alone, not "default".
             edit(map(s), "<property name=\"zorder\"", "<property name=\"skin\" value='default, cape/red'/><property name=\"zorder\"");
         },
         "story5/1/story.tmx: SpineObjects object 1 \"hero\": \"skin\" \"cape/red\" is not a skin of "
         "story5/1/resources-large/hero.json"},
        {"a tileset the map names missing",
         [&](const fs::path& s) { edit(map(s), "<objectgroup", "<tileset firstgid=\"1\" source=\"ground.tsx\"/><objectgroup"); },
         "story5/1/story.tmx: map: tileset \"ground.tsx\" is missing or is not a tileset"},
        {"an image layer's picture missing",
         [&](const fs::path& s) {
             // Puts the new layer before the first object group; no sky.png is written, so the
             // picture cannot be found.
             edit(map(s), "<objectgroup", "<imagelayer name=\"sky\"><image source=\"sky.png\"/></imagelayer><objectgroup");
         },
         "story5/1/story.tmx: map: image layer \"sky\": picture \"sky.png\" is missing"},
        {"a skeleton's atlas missing", [](const fs::path& s) { fs::remove(s / "1" / "resources-large" / "hero.atlas"); },
         "story5/1/resources-large/hero.atlas: SpineObjects object 1 \"hero\": missing"},
        {"an atlas that lists no page",
         [](const fs::path& s) { writeText(s / "1" / "resources-large" / "hero.atlas", "\n\n"); },
         "story5/1/resources-large/hero.atlas: SpineObjects object 1 \"hero\": lists no picture page"},
        {"an atlas page picture missing",
         [](const fs::path& s) { fs::remove(s / "1" / "resources-large" / "hero.png"); },
         "story5/1/resources-large/hero.png: story5/1/resources-large/hero.atlas: missing"},
        {"an action's sound missing", [](const fs::path& s) { fs::remove(s / "1" / "sounds" / "wave.mp3"); },
         "story5/1/sounds/wave.mp3: action \"wave\": missing"},
        {"a narration missing", [](const fs::path& s) { fs::remove(s / "i18n" / "ar" / "5_1.mp3"); },
         "story5/i18n/ar/5_1.mp3: narration \"5_1_sound\": missing"},
        {"a picture choice missing", [](const fs::path& s) { fs::remove(s / "1" / "resources-large" / "s5_pic_moon.png"); },
         "story5/1/resources-large/s5_pic_moon.png: Gem object 2 \"quiz\" (picture choice): missing"},
        {"a language without a key the others have",
         [](const fs::path& s) { edit(s / "i18n" / "en" / "Strings.json", "\"s5_medal\": \"!\"", "\"s5_medals\": \"!\""); },
         "story5/i18n/en/Strings.json: \"question.s5_medal\": missing here, present in another language"},
        {"a question text missing",
         [](const fs::path& s) { edit(s / "i18n" / "fa" / "Strings.json", "\"s5_end_q\"", "\"s5_end\""); },
         "story5/i18n/fa/Strings.json: \"question\": no text for \"s5_end_q\""},
        {"a preload list naming a missing file",
         [](const fs::path& s) { edit(s / "1" / "resource.jsn", "\"wave.mp3\"", "\"waves.mp3\""); },
         "story5/1/sounds/waves.mp3: preload list \"sounds\": missing"},
        {"a gem of no known type", [&](const fs::path& s) { edit(map(s), "value='simin'", "value='golden'"); },
         "story5/1/story.tmx: Gem object 1 \"silver\": \"type\" \"golden\" is none of simin, blorin, question"},
        {"a quiz of no known kind",
         [&](const fs::path& s) { edit(map(s), "value='33'", "value='4'"); },
         "story5/1/story.tmx: Gem object 2 \"quiz\": \"choices\" 4 is none of 2, 3, 33"},
        {"a track number out of range", [&](const fs::path& s) { edit(map(s), "\"index\": 1", "\"index\": 4000000000"); },
         "story5/1/story.tmx: SpineObjects: action 1 \"wave\": track 4e+09 is outside 0..63"},
        {"a picture larger than the renderer takes",
         [](const fs::path& s) { writeText(s / "1" / "resources-large" / "hero.png", pngHeader(8192, 16)); },
         "story5/1/resources-large/hero.png: story5/1/resources-large/hero.atlas: 8192 x 16 pixels"},
        {"a picture that is not a PNG",
         [](const fs::path& s) { writeText(s / "1" / "resources-large" / "s5_pic_sun.png", "GIF89a......................"); },
         "story5/1/resources-large/s5_pic_sun.png: Gem object 2 \"quiz\" (picture choice): not a PNG picture"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.problem);
        TempDir scratch;
        // The copy must be called story5, because the expected lines begin with that folder name.
        const fs::path story = scratch.path() / "story5";
        fs::copy(CLEAN, story, fs::copy_options::recursive);
        c.fault(story);
        const CheckRun run = runCheck(story.string());
        // Status 1 means that problems were found in a readable story; input that cannot be
        // checked gives 2. EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(run.status, 1);
        // Searches for the line instead of comparing the whole output, so one fault may bring
        // further lines with it.
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    }
}

// Splits the fixture over five archives in one folder and gives the tool only story5.zip. A pass
// shows that it finds the other four by name.
TEST(CheckTest, AStoryPackageIsCheckedWithTheArchivesBesideIt) {
    TempDir server;
    // Holds neither texts nor pictures, so the check can pass only with the archives made below.
    zipFolder(CLEAN, server.path() / "story5.zip", "", {"i18n", "resources-large"});
    for (const char* language : {"fa", "ar", "en"}) {
        // Gives story5fa.zip, story5ar.zip and story5en.zip, whose entries lie below the
        // language's own folder, such as fa/Strings.json.
        zipFolder(CLEAN / "i18n" / language, server.path() / (std::string("story5") + language + ".zip"),
                  std::string(language) + "/");
    }
    // The name carries the story and the page, 5 and 1. The entries have no prefix, so hero.json
    // lies at the top of the archive.
    zipFolder(CLEAN / "1" / "resources-large", server.path() / "resources-large5-1.zip");
    const CheckRun packaged = runCheck((server.path() / "story5.zip").string());
    EXPECT_EQ(packaged.status, 0) << packaged.output;

    // Shows that the pass above depended on this archive. The missing file is named by its place
    // in the story, not by the archive.
    fs::remove(server.path() / "resources-large5-1.zip");
    const CheckRun withoutPictures = runCheck((server.path() / "story5.zip").string());
    EXPECT_EQ(withoutPictures.status, 1);
    EXPECT_NE(withoutPictures.output.find("story5/1/resources-large/hero.json: SpineObjects object 1 \"hero\": missing"),
              std::string::npos)
        << withoutPictures.output;
}

TEST(CheckTest, BadInputIsAClearErrorWithItsOwnStatus) {
    TempDir scratch;
    writeText(scratch.path() / "story5.zip", "not a zip");
    // Written by hand, because zipFolder() takes its entry names from files below a folder and so
    // makes none that climb out with "..".
    zipFile escaping = zipOpen64((scratch.path() / "story6.zip").string().c_str(), 0);
    ASSERT_NE(escaping, nullptr);
    zipOpenNewFileInZip64(escaping, "../../outside.txt", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
    zipWriteInFileInZip(escaping, "x", 1);
    zipCloseFileInZip(escaping);
    zipClose(escaping, nullptr);
    struct Case {
        // A string and not a pointer, since the paths are built as temporaries.
        std::string argument;
        const char* said;
    };
    const Case cases[] = {
        {(scratch.path() / "nowhere").string(), "no such folder or archive"},
        {(scratch.path() / "story5.zip").string(), "not a zip archive"},
        {(scratch.path() / "story6.zip").string(), "would be unpacked outside its folder"},
        {"--frobnicate", "usage: tamberly-check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const CheckRun run = runCheck(c.argument);
        // 2 keeps unusable input and wrong options apart from the 1 of a story with faults.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
    // An entry two levels up from a folder directly inside scratch would land here, beside
    // scratch. The error message alone would not show that nothing was written.
    EXPECT_FALSE(fs::exists(scratch.path().parent_path() / "outside.txt"));
    EXPECT_EQ(runCheck("--help").status, 0);
}

} // namespace

namespace {

// The English narration of page 1 with a text of four words, a real sound of 5.35 s
// and timings for every word.
const char* const TIMED_TEXT = "Two doves flew home.";
// from and to count characters from 0, with to just past the word: "doves" is 4..9. The last word
// ends at 19 of the text's 20 characters, leaving out the full stop. Times are in seconds.
const char* const CLEAN_TIMINGS = R"({"words": [
  {"from": 0, "to": 3, "start": 0.1, "end": 0.5},
  {"from": 4, "to": 9, "start": 0.6, "end": 1.0},
  {"from": 10, "to": 14, "start": 1.1, "end": 1.5},
  {"from": 15, "to": 19, "start": 1.6, "end": 2.0}
]})";

// Turns a copied story into one with timings. Sound, text and timings must change together, since
// the tool checks the ranges against the text and the times against the sound.
void timeNarration(const fs::path& story, const std::string& timings) {
    const fs::path english = story / "i18n" / "en";
    // Without overwrite_existing, copy_file throws when the target is already there.
    fs::copy_file(fs::path(TAMBERLY_TEST_FIXTURES) / "story" / "story9" / "i18n" / "en" / "9_3.mp3", english / "5_1.mp3",
                  fs::copy_options::overwrite_existing);
    edit(english / "Strings.json", "\"5_1\": \"p\"", std::string("\"5_1\": \"") + TIMED_TEXT + "\"");
    writeText(english / "5_1.timing.json", timings);
}

// Works on its own copy, so clean stays whole for the next case. Only the first match changes, and
// if there is none, find() gives npos and replace() throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

} // namespace

TEST(CheckTest, TimingFaultsAreFoundAndNamed) {
    const std::string clean = CLEAN_TIMINGS;
    struct TimingCase {
        const char* problem;
        std::string timings;
        const char* reported;  // empty: the story is clean
    };
    // Each case spoils one thing in the clean timings, and messages count words from 1. Word 3
    // starting at 0.6 only equals the start of word 2, so equal starts are refused too. An end of
    // 9.5 lies past the 5.35 s of sound, and 40 past the 20 characters. Dropping the second entry
    // leaves "doves" without a time, hence characters 4..9.
    const TimingCase cases[] = {
        {"timings for every word", clean, ""},
        {"a start that does not increase", replaced(clean, "\"start\": 1.1", "\"start\": 0.6"),
         "story5/i18n/en/5_1.timing.json: word 3: does not follow the word before"},
        {"ranges that go backwards", replaced(clean, "\"from\": 10, \"to\": 14", "\"from\": 2, \"to\": 3"),
         "story5/i18n/en/5_1.timing.json: word 3: does not follow the word before"},
        {"an end before the start", replaced(clean, "\"end\": 1.5", "\"end\": 1.0"),
         "story5/i18n/en/5_1.timing.json: word 3: the time 1.1..1 s is not a stretch"},
        {"a word past the sound's length", replaced(clean, "\"start\": 1.6, \"end\": 2.0", "\"start\": 1.6, \"end\": 9.5"),
         "story5/i18n/en/5_1.timing.json: word 4: ends at 9.500 s, past the sound's"},
        {"a range outside the text", replaced(clean, "\"from\": 15, \"to\": 19", "\"from\": 15, \"to\": 40"),
         "story5/i18n/en/5_1.timing.json: word 4: characters 15..40 are not a range inside the text's 20"},
        {"a word without its timing", replaced(clean, "  {\"from\": 4, \"to\": 9, \"start\": 0.6, \"end\": 1.0},\n", ""),
         "story5/i18n/en/5_1.timing.json: timings: 1 of the text's words have none, the first at characters 4..9"},
        {"an entry without its numbers", replaced(clean, "\"end\": 0.5", "\"stop\": 0.5"),
         "story5/i18n/en/5_1.timing.json: word 1: needs the numbers"},
        {"not a timing file", "[1, 2]", "story5/i18n/en/5_1.timing.json: timings: not an object with a list \"words\""},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.problem);
        TempDir scratch;
        const fs::path story = scratch.path() / "story5";
        fs::copy(CLEAN, story, fs::copy_options::recursive);
        // Runs for the clean case as well, which shows that the sound, text and timings pass
        // before any of them is spoiled.
        timeNarration(story, c.timings);
        const CheckRun run = runCheck(story.string());
        // An empty string has its end mark as first character; such a case must pass in silence.
        if (*c.reported == '\0') {
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(run.output, "");
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
        }
    }
}
