/*
 * Runs tamberly-timing on a small language pack and checks both what it writes and what it
 * refuses. A fixture keeps the pack, the labels and the resulting timing file in one temporary
 * folder, and each run replaces the labels. The accepted track is read back through PageReader,
 * the game's own reader, so tool and reader are tested against each other. The refused tracks must
 * give a message and leave no timing file.
 */
#include "story/PageReader.h"

#include "engine/platform/FileUtils.h"
#include "support/FileContents.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using testing_support::TempDir;

// Binary mode keeps the line ends exactly as the test wrote them. The stream is a temporary, so
// the file is flushed and closed before the function returns and the tool sees all of it.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A language pack whose narration 3_1 is read along in Persian: "the dove came back."
class TimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeText(folder_.path() / "Strings.json",
                  R"({"narration": {"3_1": "«کبوتر» برگشت، شاد!", "3_1_sound": "3_1.mp3"}})");
    }
    testing_support::ToolOutput run(const std::string& labels) {
        writeText(folder_.path() / "labels.txt", labels);
        return testing_support::runToolApart(
            "tamberly-timing", {(folder_.path() / "labels.txt").string(), (folder_.path() / "Strings.json").string(), "3_1",
                                (folder_.path() / "3_1.timing.json").string()});
    }
    fs::path timingFile() const { return folder_.path() / "3_1.timing.json"; }

    TempDir folder_;
};

TEST_F(TimingTest, ALabelTrackBecomesTimingsTheGameReadsWithoutFault) {
    // Audacity's export: region labels, a point label, a spectral line, Windows line ends.
    const auto result = run("0.120000\t0.610000\tکبوتر\r\n\\\t100.0\t4000.0\r\n0.700000\t1.250000\t\r\n1.400000\t1.400000\tشاد\r\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // The reader is given a bare file name and finds it through this root. FileUtils is a single
    // shared instance, so the setting outlasts this test.
    engine::FileUtils::getInstance()->setPackageRoot(folder_.path().string());
    const NarrationTimings timings =
        PageReader::readTimings("3_1.timing.json", "«کبوتر» برگشت، شاد!");
    EXPECT_TRUE(timings.problems.empty());
    ASSERT_EQ(timings.words.size(), 3u);
    // The words' characters without the quotation marks and commas around them.
    EXPECT_EQ(timings.words[0].from, 1u);
    // Offsets count characters, not UTF-8 bytes, and the end is exclusive. The opening quotation
    // mark is 0 and the five letters are 1 to 5, so the word ends at 6. The closing mark and the
    // space take 6 and 7, and the next word starts at 8.
    EXPECT_EQ(timings.words[0].to, 6u);
    EXPECT_EQ(timings.words[1].from, 8u);
    EXPECT_EQ(timings.words[1].to, 13u);
    EXPECT_DOUBLE_EQ(timings.words[0].start, 0.12);
    EXPECT_DOUBLE_EQ(timings.words[0].end, 0.61);
    EXPECT_DOUBLE_EQ(timings.words[1].start, 0.7);
    // The point label at the end lasts half a second.
    EXPECT_DOUBLE_EQ(timings.words[2].start, 1.4);
    EXPECT_DOUBLE_EQ(timings.words[2].end, 1.9);
}

TEST_F(TimingTest, LabelsThatDoNotFitTheTextAreRefusedByLine) {
    struct LabelCase {
        const char* problem;
        const char* labels;
        int status;
        const char* said;
    };
    // Labels that can be read but do not fit the text give status 1; a line that cannot be read as
    // a label gives 2. Messages about one label name its line, counted from 1.
    const LabelCase cases[] = {
        {"a label too few", "0.1\t0.6\t\n0.7\t1.2\t\n", 1, "2 labels for the 3 words of \"3_1\""},
        {"a label on the wrong word", "0.1\t0.6\t\n0.7\t1.2\tکبوتر\n1.4\t1.9\t\n", 1,
         "labels.txt:2: the label \"کبوتر\" stands where the text says \"برگشت\""},
        {"labels out of order", "0.1\t0.6\t\n0.05\t1.2\t\n1.4\t1.9\t\n", 1, "labels.txt:2: starts no later"},
        {"a line that is no label", "0.1\t0.6\t\nsoon\tlater\t\n1.4\t1.9\t\n", 2, "labels.txt:2: not a label"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.problem);
        // Removes any file an earlier case left, so the check at the end of the loop speaks for
        // this case alone. Removing a file that is not there is no error.
        fs::remove(timingFile());
        const auto result = run(c.labels);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(timingFile()));
    }
}

} // namespace
