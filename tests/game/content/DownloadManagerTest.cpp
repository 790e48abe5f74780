/*
 * Drives story downloads end to end against a local server and checks the requests made, the
 * percentages passed and the files left on disk. The fixture fills the served folder with archives
 * for one story; a test then starts the manager and runs frames until the percentage reaches 100
 * or a toast reports failure. Percentage, toast, server faults and archive checks outlive an
 * attempt, so a test that tries twice has to put the relevant ones back in between. Failures are
 * provoked through server faults, a wrong digest or a file that is no zip.
 */
#include "game/content/ZipMaker.h"
#include "game/support/GameTest.h"
#include "support/EmptyScene.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/ServedFolder.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "content/DownloadManager.h"
#include "content/UpdateCheck.h"
#include "core/Language.h"
#include "core/Toast.h"

#include "engine/base/Sha256.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "engine/network/NetworkWorker.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using testing_support::ZipEntry;

namespace {

using testing_support::readFile;
using engine::sha256Hex;

constexpr int STORY = 9;
constexpr int COUNT = 2;

// Bytes that do not compress, so that every archive takes several progress steps.
std::string noise(int size, unsigned seed) {
    // The generator is seeded, so the same size and seed give the same bytes again. Tests rely on
    // this to compare an unpacked file with a fresh call instead of keeping the original.
    std::mt19937 random(seed);
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(random() & 0xff);
    return bytes;
}

using Base = testing_support::WithEmptyScene<testing_support::GameTest>;

// Story 9 with two sub-stories, its archives served by a real tamberly-serve.
class DownloadManagerTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        session().config().resourceDir = "resources-large";
        session().language().LoadGameSetting();
        // Frames are built, not drawn: cheap frames see each step of the percentage.
        engine::Director::getInstance()->setDrawsFrames(false);
        ASSERT_TRUE(served.service().ready());
        engine::Settings::getInstance()->setString(engine::Settings::CONTENT_SERVER_URL, served.url());
        // The percentage and the checks are cleared before a test as well as after it, because a
        // leftover 100 would make DownloadStory do nothing.
        manager()->setStoryDownloadpersent(STORY, 0);
        manager()->setArchiveChecks({});
        const fs::path folder = served.files().path();
        // Entry paths are relative to where the manager unpacks: 1/story.tmx ends up as
        // story9/1/story.tmx, page.png of the second resource archive as
        // story9/2/resources-large/page.png, and fa/Strings.json as story9/i18n/fa/Strings.json.
        ASSERT_TRUE(testing_support::writeZip((folder / "story9.zip").string(),
                                              {{"1/story.tmx", "<map>1</map>"}, {"2/story.tmx", "<map>2</map>"},
                                               {"1/sounds/music.mp3", noise(200000, 1)}}));
        for (int i = 1; i <= COUNT; ++i) {
            const std::string archive = ContentLayout::resourceArchive(STORY, i);
            // The seed is 1 + i, so archive 1 holds noise of seed 2 and archive 2 noise of seed 3;
            // seed 1 belongs to the music. Different seeds let a test tell whether a page landed
            // in the right sub-story.
            ASSERT_TRUE(testing_support::writeZip((folder / archive).string(), {{"page.png", noise(200000, 1 + i)}}));
        }
        for (const std::string language : {"fa", "en"}) {
            ASSERT_TRUE(testing_support::writeZip((folder / ContentLayout::languageArchive(STORY, language)).string(),
                                                  {{language + "/Strings.json", "{\"lang\": \"" + language + "\"}"},
                                                   {language + "/intro.mp3", noise(100000, 9)}}));
        }
    }

    void TearDown() override {
        // The stall timeout and the drawing switch are set through process-wide calls, so a value
        // lowered in one test would carry over into the next.
        engine::network::NetworkWorker::setStallTimeout(30);
        manager()->setArchiveChecks({});
        manager()->setStoryDownloadpersent(STORY, 0);
        engine::Settings::getInstance()->clear();
        engine::Director::getInstance()->setDrawsFrames(true);
        Base::TearDown();
    }

    DownloadManager* manager() { return &session().downloads(); }
    std::string writablePath() const { return writable().str(); }
    bool storyPresent() const { return fs::exists(writablePath() + ContentLayout::storyPresenceMark(STORY)); }
    bool languagePresent(const std::string& language) const {
        return fs::exists(writablePath() + ContentLayout::languagePresenceMark(STORY, language));
    }
    bool toastShown() const { return findFirst<Toast>() != nullptr; }

    // Runs frames until the percentage reaches 100 or the connection toast shows,
    // noting each new percentage.
    std::vector<int> runDownload() {
        std::vector<int> seen;
        runFramesUntil([&] {
            const int percent = manager()->getStoryDownloadpersent(STORY);
            // Repeats are dropped, so a percentage that holds for many frames appears once. A fall
            // would still be recorded, which is what makes the is_sorted checks meaningful.
            if (seen.empty() || seen.back() != percent) seen.push_back(percent);
            // Waiting for the transfers to drain as well keeps a late one from running on into the
            // next attempt or into the file checks that follow.
            return (percent >= 100 || toastShown()) && engine::network::transfersInFlight() == 0;
        });
        return seen;
    }

    // Writable directory emptied, as on a fresh device.
    void forgetDownloads() {
        // Files ending in .sqlite stay, so stored settings survive while archives, partial files
        // and unpacked stories go.
        for (const auto& entry : fs::directory_iterator(writable().path()))
            if (entry.path().filename() != "tamberly.sqlite" && entry.path().extension() != ".sqlite")
                fs::remove_all(entry.path());
    }

    std::vector<std::string> archiveRequests() const {
        std::vector<std::string> names;
        for (const auto& line : served.requests())
            if (line.rfind("GET ", 0) == 0) names.push_back(line.substr(4));
        return names;
    }

    // Slow enough that each archive takes many frames to arrive.
    testing_support::ServedFolder served{{"--rate", "1000000"}};
    testing_support::LogCapture log;
};

// Both ends count, and one match is enough; a false result therefore means that no recorded
// percentage fell in the band.
bool within(const std::vector<int>& seen, int low, int high) {
    return std::any_of(seen.begin(), seen.end(), [&](int p) { return p >= low && p <= high; });
}

bool contains(const std::vector<int>& seen, int value) {
    return std::find(seen.begin(), seen.end(), value) != seen.end();
}

TEST_F(DownloadManagerTest, AFreshDeviceFetchesTheArchivesInOrderAndUnpacksThemAll) {
    EXPECT_EQ(manager()->getStoryDownloadpersent(STORY + 1), 0);
    manager()->DownloadStory(STORY, COUNT);
    const std::vector<int> seen = runDownload();

    EXPECT_EQ(archiveRequests(), (std::vector<std::string>{"/story9.zip", "/resources-large9-1.zip",
                                                           "/resources-large9-2.zip", "/story9fa.zip"}));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The story package fills 0 to 40, the resource archives share the next 40, and the language
    // pack follows from 80. With two sub-stories a resource archive is worth 20, which gives the
    // stops at 60 and 80.
    EXPECT_TRUE(within(seen, 10, 39));
    EXPECT_TRUE(within(seen, 41, 59));
    EXPECT_TRUE(within(seen, 61, 79));
    EXPECT_TRUE(within(seen, 81, 95));
    for (int passed : {40, 60, 80, 100}) EXPECT_TRUE(contains(seen, passed)) << passed;
    EXPECT_EQ(seen.back(), 100);

    EXPECT_TRUE(storyPresent());
    EXPECT_TRUE(languagePresent("fa"));
    EXPECT_EQ(readFile(writablePath() + "story9/2/story.tmx"), "<map>2</map>");
    EXPECT_EQ(readFile(writablePath() + "story9/2/resources-large/page.png"), noise(200000, 3));
    for (const std::string archive : {"story9.zip", "resources-large9-1.zip", "resources-large9-2.zip", "story9fa.zip"})
        EXPECT_FALSE(fs::exists(writablePath() + archive)) << archive;
    EXPECT_FALSE(toastShown());

    // Done is done, even with the files gone.
    fs::remove_all(writablePath() + "story9");
    // The percentage still stands at 100 and that alone decides: no fifth request is made although
    // the folder has been deleted.
    manager()->DownloadStory(STORY, COUNT);
    frames(3);
    EXPECT_EQ(engine::network::transfersInFlight(), 0);
    EXPECT_EQ(archiveRequests().size(), 4u);
}

TEST_F(DownloadManagerTest, ALanguagePackAlreadyOnDiskIsNotFetched) {
    // The pack is put where a finished download would lie. It is not requested, yet it still has
    // to be unpacked, as the language check at the end shows.
    fs::copy_file(served.files().path() / "story9fa.zip", writablePath() + "story9fa.zip");
    manager()->DownloadStory(STORY, COUNT);
    const std::vector<int> seen = runDownload();
    EXPECT_EQ(archiveRequests(),
              (std::vector<std::string>{"/story9.zip", "/resources-large9-1.zip", "/resources-large9-2.zip"}));
    EXPECT_EQ(seen.back(), 100);
    // With no bytes to wait for, the percentage jumps over the band that a language transfer would
    // fill.
    EXPECT_FALSE(within(seen, 81, 89));
    EXPECT_TRUE(languagePresent("fa"));
}

TEST_F(DownloadManagerTest, ALanguageAloneComesForAStoryThatIsThere) {
    manager()->DownloadStory(STORY, COUNT);
    ASSERT_EQ(runDownload().back(), 100);
    engine::KeyValueStore::getInstance()->setStringForKey("lang", "en");

    // Without this reset the 100 left by the first download would already meet the percentage
    // condition in runDownload.
    manager()->setStoryDownloadpersent(STORY, 0);
    manager()->justDownloadLanguage(STORY, COUNT);
    const std::vector<int> seen = runDownload();
    EXPECT_EQ(archiveRequests().back(), "/story9en.zip");
    EXPECT_EQ(archiveRequests().size(), 5u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // 0 to 90 while the pack arrives, then 100.
    EXPECT_TRUE(within(seen, 1, 90));
    EXPECT_FALSE(within(seen, 91, 99));
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(languagePresent("en"));
    EXPECT_TRUE(languagePresent("fa"));
    EXPECT_TRUE(storyPresent());
}

TEST_F(DownloadManagerTest, EachFaultEndsWithTheToastNoHalfStoryAndASecondAttemptCompletes) {
    engine::network::NetworkWorker::setStallTimeout(1);
    // This archive is second in the queue, so story9.zip has already arrived when the fault
    // strikes. The story must still not appear, which shows that unpacking waits for the rest.
    const std::string faulty = "resources-large9-1.zip";
    for (const std::string kind : {"reset", "truncate", "404", "500", "stall", "wrong-length"}) {
        SCOPED_TRACE(kind);
        forgetDownloads();
        // Removes the toast of the round before; if it stayed, runDownload could take it for a new
        // failure and stop early.
        scene->removeAllChildren();
        manager()->setStoryDownloadpersent(STORY, 0);
        served.setFault(faulty, kind);
        log.clear();

        manager()->DownloadStory(STORY, COUNT);
        runDownload();
        EXPECT_TRUE(toastShown());
        EXPECT_NE(manager()->getStoryDownloadpersent(STORY), 100);
        EXPECT_FALSE(storyPresent());
        // Some faults break the transfer and others may deliver a body that only fails on
        // unpacking, so either message is accepted.
        EXPECT_TRUE(log.count("Failed to download : ") == 1 || log.count("could not be unpacked") == 1);

        // The browser resets the percentage of a story that is not present; the next
        // tap starts the download again.
        served.setFault(faulty, "");
        scene->removeAllChildren();
        manager()->setStoryDownloadpersent(STORY, 0);
        manager()->DownloadStory(STORY, COUNT);
        EXPECT_EQ(runDownload().back(), 100);
        EXPECT_FALSE(toastShown());
        EXPECT_TRUE(storyPresent());
        EXPECT_EQ(readFile(writablePath() + "story9/1/resources-large/page.png"), noise(200000, 2));
    }
}

TEST_F(DownloadManagerTest, AResetStoryPackageResumesWithARangeRequest) {
    served.setFault("story9.zip", "reset");
    manager()->DownloadStory(STORY, COUNT);
    runDownload();
    ASSERT_TRUE(toastShown());
    const std::string part = engine::network::Downloader::partialPath(writablePath() + "story9.zip");
    ASSERT_TRUE(fs::exists(part));
    EXPECT_FALSE(fs::exists(writablePath() + "story9.zip"));
    // The size has to be read before the retry, which uses up the partial file. If 1000 bytes were
    // kept, offsets 0 to 999 are there and the request must ask for bytes=1000-.
    const auto kept = fs::file_size(part);

    served.setFault("story9.zip", "");
    manager()->setStoryDownloadpersent(STORY, 0);
    manager()->DownloadStory(STORY, COUNT);
    EXPECT_EQ(runDownload().back(), 100);
    EXPECT_EQ(archiveRequests()[1], "/story9.zip Range: bytes=" + std::to_string(kept) + "-");
    // Comparing the whole file proves that the kept part and the resumed part were joined without
    // a gap or overlap.
    EXPECT_EQ(readFile(writablePath() + "story9/1/sounds/music.mp3"), noise(200000, 1));
}

TEST_F(DownloadManagerTest, AnArchiveThatDoesNotMatchItsAnnouncedSha256Fails) {
    // The announced size is the true one and only the digest is wrong, so the refusal can come
    // from nothing but the digest.
    const std::string package = readFile(served.files().path() / "story9.zip");
    // The table comes with the update check's answer.
    served.files().write("info.json", R"({"currentversion": 18, "files": {"story9.zip": {"size": )" +
                                          std::to_string(package.size()) + R"(, "sha256": ")" + sha256Hex("other") +
                                          R"("}}})");
    UpdateCheck::sendGetRequest(session(), served.url() + "info.json", UpdateCheck::TAG);
    // The answer arrives over later frames; starting the download before it is in would run
    // without the table.
    ASSERT_TRUE(runFramesUntil([] { return engine::network::transfersInFlight() == 0; }));
    manager()->DownloadStory(STORY, COUNT);
    runDownload();
    EXPECT_TRUE(toastShown());
    EXPECT_FALSE(fs::exists(writablePath() + "story9.zip"));
    EXPECT_EQ(archiveRequests(), (std::vector<std::string>{"/info.json", "/story9.zip"}));

    scene->removeAllChildren();
    // This table lists the story package alone. The download still completes, so archives without
    // an entry are accepted unchecked.
    manager()->setArchiveChecks({{"story9.zip", {static_cast<std::int64_t>(package.size()), sha256Hex(package)}}});
    manager()->setStoryDownloadpersent(STORY, 0);
    manager()->DownloadStory(STORY, COUNT);
    EXPECT_EQ(runDownload().back(), 100);
    EXPECT_TRUE(storyPresent());
}

TEST_F(DownloadManagerTest, ABrokenArchiveIsDeletedAndTheStoryOfferedAgain) {
    // The file transfers without error and fails only when it is opened for unpacking.
    served.files().write("resources-large9-2.zip", "this is no zip");
    manager()->DownloadStory(STORY, COUNT);
    runDownload();
    EXPECT_TRUE(toastShown());
    // Here the manager itself puts the percentage back to 0, which is why the second attempt below
    // starts without a reset.
    EXPECT_EQ(manager()->getStoryDownloadpersent(STORY), 0);
    EXPECT_FALSE(storyPresent());
    // The bad copy has to go, or the next attempt could find it on disk and not fetch the repaired
    // one.
    EXPECT_FALSE(fs::exists(writablePath() + "resources-large9-2.zip"));

    ASSERT_TRUE(testing_support::writeZip((served.files().path() / "resources-large9-2.zip").string(),
                                          {{"page.png", "fixed"}}));
    scene->removeAllChildren();
    manager()->DownloadStory(STORY, COUNT);
    EXPECT_EQ(runDownload().back(), 100);
    EXPECT_EQ(readFile(writablePath() + "story9/2/resources-large/page.png"), "fixed");
}

} // namespace
