// What a child sees of story 2 after each thing that can happen to its download, on
// both screens: the intro's button and its line, the browser's cover, and what is on
// disk. Story 2 (two pages on the demo map) comes from a real tamberly-serve.
#include "game/stage/ServedStoryTest.h"

#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "core/ButtonTTF.h"
#include "core/Language.h"
#include "stage/Shortcut.h"
#include "stage/TumbnailStory.h"

#include "engine/network/HttpClient.h"
#include "engine/network/NetworkWorker.h"
#include "engine/ui/Text.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Runs both tests with Persian as the only served language, so availability is asked for "fa"
// throughout.
class StoryAvailabilityTableTest : public ServedStoryTest {
protected:
    StoryAvailabilityTableTest() : ServedStoryTest(150000, {"fa"}) {}

    // The stall timeout is static and outlives a test, so it is put back here, which also happens
    // when an ASSERT ends the test early.
    void TearDown() override {
        engine::network::NetworkWorker::setStallTimeout(30);
        ServedStoryTest::TearDown();
    }

    ButtonTTF* button() const { return find<ButtonTTF>("IntroButton"); }
    // Reads the label's name rather than its text, so the expected states don't depend on the
    // language. No button gives an empty string.
    std::string buttonState() const { return button() ? button()->titleLabel->getName() : ""; }
    std::string message() const {
        const auto* text = find<engine::ui::Text>(StoryIntro::MESSAGE_NAME);
        return text ? text->getString() : "";
    }
    // An empty key skips the translation and gives "", which is also what message() returns when
    // there is no line. A row with an empty line therefore checks that nothing is said.
    std::string said(const char* key) { return key[0] ? session().language().ui_getTranslate(key) : ""; }

    TumbnailStory* thumbnail() const {
        auto* browser = find<Shortcut>(Shortcut::NAME);
        // Thumbnails are indexed from 0 and stories from 1, so story 2 is at index 1.
        return browser ? browser->getThumbnails()[STORY - 1] : nullptr;
    }
    // A cover that is missing, detached from its parent or hidden counts as not shown.
    static bool shows(const engine::Node* node) { return node && node->getParent() && node->isVisible(); }

    // Owns the sessions handed to useSession by reference, so that they outlive the loop pass that
    // made them. The pointers keep each session at its address when the vector grows.
    std::vector<std::unique_ptr<GameSession>> runs;
};

TEST_F(StoryAvailabilityTableTest, EachEventLeadsToItsStateOnDiskInTheIntroAndInTheBrowser) {
    engine::network::NetworkWorker::setStallTimeout(1);
    // The leading slash is for setFault, which takes a request path; substr(1) drops it where the
    // same archive is named as a file.
    const std::string resources = "/" + ContentLayout::resourceArchive(STORY, 1);
    const fs::path served_ = served.files().path();
    const std::string original = readFile(served_ / resources.substr(1));
    struct rlimit unlimited;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    // By default SIGXFSZ ends the process when a write passes the file size limit. Ignored, the
    // write fails with an error instead, which the disk full row needs.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);

    struct Row {
        const char* event;
        std::function<void()> arrange;  // before the tap
        std::function<void()> during;   // after the tap, before the download settles
        // Undoes arrange once both screens are checked, so that the second attempt can succeed.
        std::function<void()> mend;
        StoryState state;               // once settled
        const char* intro;              // the intro's button
        const char* line;               // the line under it
        bool covered;                   // the browser's cover
    };
    const std::function<void()> none = [] {};
    // Captures by copy because the returned function runs long after the path and kind passed in
    // are gone. An empty kind clears the fault.
    auto fault = [&](const std::string& path, const std::string& kind) { return [=, this] { served.setFault(path, kind); }; };
    const Row rows[] = {
        {"bytes arrive", none, none, none, StoryState::Ready, "startStory", "", false},
        {"stall", fault(resources, "stall"), none, fault(resources, ""), StoryState::Failed, "tryAgain",
         "conection_error", true},
        {"reset", fault(resources, "reset"), none, fault(resources, ""), StoryState::Failed, "tryAgain",
         "conection_error", true},
        {"wrong length", fault(resources, "wrong-length"), none, fault(resources, ""), StoryState::Failed, "tryAgain",
         "download_damaged", true},
        {"wrong digest",
         [&] { served.files().write(resources.substr(1), original.substr(0, original.size() - 1) + "?"); },
         none, [&] { served.files().write(resources.substr(1), original); }, StoryState::Failed, "tryAgain",
         "download_damaged", true},
        {"truncated archive", fault(resources, "truncate"), none, fault(resources, ""), StoryState::Failed,
         "tryAgain", "conection_error", true},
        {"unpack error",
         [&] {
             // The table is rewritten after the bad bytes so that it describes them and the
             // failure comes at the unpacking. The wrong digest row changes one byte, keeps the
             // length and leaves the table alone.
             served.files().write(resources.substr(1), "no zip at all");
             writeTable();
         },
         none,
         [&] {
             served.files().write(resources.substr(1), original);
             writeTable();
         },
         StoryState::Failed, "tryAgain", "download_damaged", true},
        {"disk full",
         [&] {
             // Lowers only the soft limit, since an unprivileged process can't raise its hard
             // limit again. It caps the size of a single file at 100000 bytes, so the row relies
             // on an archive larger than that.
             struct rlimit lower = unlimited;
             lower.rlim_cur = 100000;
             setrlimit(RLIMIT_FSIZE, &lower);
         },
         none, [&] { setrlimit(RLIMIT_FSIZE, &unlimited); }, StoryState::Failed, "tryAgain", "no_space", true},
        {"cancel", fault(resources, "stall"),
         [&] {
             // Waits for the second archive, the stalled one, so that the cancel lands in the
             // middle of the download. The result is Absent with no line, not Failed.
             ASSERT_TRUE(runFramesUntil([&] { return catalogue().availability(STORY, "fa").archive == 2; }));
             catalogue().cancel(STORY);
         },
         fault(resources, ""), StoryState::Absent, "downloadStory", "", true},
    };
    // Rows share one server, folder and store, so each has to end with its fault mended and story
    // 2 absent, or the next doesn't start at "downloadStory".
    for (const Row& row : rows) {
        SCOPED_TRACE(row.event);
        row.arrange();
        openMap();
        ASSERT_NE(openIntro(STORY), nullptr);
        ASSERT_EQ(buttonState(), "downloadStory");
        tap(worldCentre(button()));
        EXPECT_EQ(buttonState(), "downloading");
        EXPECT_FALSE(button()->isEnabled());
        row.during();
        ASSERT_TRUE(settle());
        // Lifts the limit as soon as the download has settled, so the rest of the row can write
        // files freely. For rows that never lowered it, this sets the same value again.
        setrlimit(RLIMIT_FSIZE, &unlimited);

        EXPECT_EQ(catalogue().availability(STORY, "fa").state, row.state);
        EXPECT_EQ(buttonState(), row.intro);
        EXPECT_TRUE(button()->isEnabled());
        EXPECT_EQ(message(), said(row.line));
        // Only a ready story may leave its folder behind; after a failure or a cancel neither it
        // nor the staging folder may remain.
        EXPECT_EQ(fs::exists(writable().path() / "story2"), row.state == StoryState::Ready);
        EXPECT_FALSE(fs::exists(writable().path() / ".staging/story2"));
        // The intro has to fly out before the tap on QuickAccess, and the browser gets its own
        // wait before its thumbnails are read.
        keyBack();
        wait(StoryIntro::FLY_SECONDS + 0.2f);
        tap(worldCentre(find<engine::Node>("QuickAccess")));
        wait(1.2f);
        ASSERT_NE(thumbnail(), nullptr);
        EXPECT_EQ(shows(thumbnail()->getProgressCover()), row.covered);
        EXPECT_TRUE(thumbnail()->isTouchEnabled()) << "offered again at once, or ready";

        // One more tap on the thumbnail brings the story.
        row.mend();
        // The retry goes through the browser, not the intro, so both screens are shown to start a
        // download. The ready row has nothing left to fetch.
        if (row.state != StoryState::Ready) {
            tap(worldCentre(thumbnail()));
            ASSERT_TRUE(settle());
            EXPECT_TRUE(catalogue().isReady(STORY, "fa"));
            EXPECT_FALSE(shows(thumbnail()->getProgressCover()));
        }
        // Looks in page 2, whose archive comes after the faulty one, to show that the retry went
        // on to the end.
        EXPECT_TRUE(fs::exists(writable().path() / "story2/2/resources-large/whale.png"));

        // Start over for the next row.
        fs::remove_all(writable().path() / "story2");
        // The story and its language pack have separate states, and both outlast the deleted
        // folder. The new session is made after they are reset, so it starts from them.
        store()->setStringForKey("catalogue_story2", "absent");
        store()->setStringForKey("catalogue_story2_fa", "absent");
        runs.push_back(std::make_unique<GameSession>());
        useSession(*runs.back());
    }
    std::signal(SIGXFSZ, previousSignal);
}

// A run killed while story 2 arrives, and the next start on the same folder.
TEST_F(StoryAvailabilityTableTest, AfterAKillTheNextStartShowsTheStoryWholeOrOffered) {
    struct Row {
        const char* moment;
        std::vector<std::string> archivesOnDisk;
        const char* intro;
    };
    // Listed in the order of fetching, so all[0] by itself is a run that was killed during the
    // second archive.
    const std::vector<std::string> all = {ContentLayout::storyArchive(STORY), ContentLayout::resourceArchive(STORY, 1),
                                          ContentLayout::resourceArchive(STORY, 2),
                                          ContentLayout::languageArchive(STORY, "fa")};
    const Row rows[] = {
        {"while the second archive arrives", {all[0]}, "downloadStory"},
        {"with every archive on disk, before the unpacking", all, "startStory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.moment);
        fs::remove_all(writable().path() / "story2");
        // Clears what the row before left; copy_file without an overwrite option fails when the
        // target exists.
        for (const std::string& archive : all) fs::remove(writable().path() / archive);
        for (const std::string& archive : row.archivesOnDisk)
            fs::copy_file(served.files().path() / archive, writable().path() / archive);
        // Both rows store the same interrupted state, so the different outcomes come from the
        // archives on disk alone.
        store()->setStringForKey("catalogue_story2", "fetching 2");
        store()->setStringForKey("catalogue_story2_fa", "fetching");
        // A page the killed run had begun to unpack. It must not be taken for a finished one, and
        // the whole staging folder is expected to be gone later.
        writable().write(".staging/story2/1/story.tmx", "<map/>");
        runs.push_back(std::make_unique<GameSession>());
        useSession(*runs.back());
        openMap();
        // Lets the work begun at the start finish before the intro opens: with four archives the
        // story is unpacked, with one it is offered again.
        ASSERT_TRUE(settle());
        ASSERT_NE(openIntro(STORY), nullptr);
        EXPECT_EQ(buttonState(), row.intro);
        EXPECT_EQ(message(), "");
        EXPECT_FALSE(fs::exists(writable().path() / ".staging"));
        // Only the first row gets here. Its story must be wholly absent, and one tap must then
        // bring it; the second row is ready without a download.
        if (buttonState() != "startStory") {
            EXPECT_FALSE(fs::exists(writable().path() / "story2"));
            tap(worldCentre(button()));
            ASSERT_TRUE(settle());
            EXPECT_EQ(buttonState(), "startStory");
        }
        EXPECT_TRUE(fs::exists(writable().path() / "story2/2/resources-large/whale.png"));
        keyBack();
        wait(StoryIntro::FLY_SECONDS + 0.2f);
    }
}

} // namespace
