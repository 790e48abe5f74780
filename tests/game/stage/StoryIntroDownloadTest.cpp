// The intro's download branches, its recovery after a failure and the unpack at
// launch, with story 2 (two pages on the demo map) fetched from a real tamberly-serve
// on loopback.
#include "game/stage/ServedStoryTest.h"

#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "core/ButtonTTF.h"
#include "app/GameSession.h"
#include "core/Language.h"

#include "engine/network/HttpClient.h"
#include "engine/network/NetworkWorker.h"
#include "engine/scene/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

class StoryIntroDownloadTest : public ServedStoryTest {
protected:
    StoryIntroDownloadTest() : ServedStoryTest(4000, {"fa", "en"}) {}

    void TearDown() override {
        engine::network::NetworkWorker::setStallTimeout(30);
        ServedStoryTest::TearDown();
    }

    ButtonTTF* button() const { return find<ButtonTTF>("IntroButton"); }
    std::string buttonState() const { return button() ? button()->titleLabel->getName() : ""; }
    // The translation shown under the button, empty when there is none.
    std::string message() const {
        const auto* text = find<engine::ui::Text>(StoryIntro::MESSAGE_NAME);
        return text ? text->getString() : "";
    }

    // Taps the intro's button and runs frames until nothing is under way; returns each
    // percentage the bar showed, in order.
    std::vector<float> tapAndDownload() {
        tap(worldCentre(button()));
        std::vector<float> shown;
        runFramesUntil([&] {
            if (const auto* bar = find<engine::ui::LoadingBar>("bar")) {
                if (shown.empty() || shown.back() != bar->getPercent()) shown.push_back(bar->getPercent());
            }
            return !catalogue().isBusy() && engine::network::transfersInFlight() == 0;
        });
        return shown;
    }

    std::vector<std::unique_ptr<GameSession>> runs;
};

TEST_F(StoryIntroDownloadTest, DownloadRunsTheBarUpAndEndsReadyToStart) {
    openMap();
    ASSERT_NE(openIntro(STORY), nullptr);
    EXPECT_EQ(buttonState(), "downloadStory");
    const std::vector<float> shown = tapAndDownload();
    EXPECT_EQ(buttonState(), "startStory");
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(findByName("bar"), nullptr) << "the bar goes once the story is in";
    EXPECT_EQ(message(), "");
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    EXPECT_TRUE(catalogue().isReady(STORY, "fa"));
    EXPECT_TRUE(fs::exists(writable().path() / "story2/i18n/fa/Strings.json"));
}

TEST_F(StoryIntroDownloadTest, AMissingLanguagePackIsFetchedAlone) {
    // Story 2 read in Persian by the version before, now in English.
    for (const char* file : {"story2/1/story.tmx", "story2/2/story.tmx"}) writable().write(file, "<map/>");
    for (const char* file : {"story2/1/resources-large/a.png", "story2/2/resources-large/a.png"}) writable().write(file, "p");
    writable().write("story2/i18n/fa/Strings.json", R"({"narration": {}})");
    store()->setStringForKey("lang", "en");
    store()->setBoolForKey("isRTL", false);
    store()->setBoolForKey("FirstLunch", false);
    openMap();
    ASSERT_NE(openIntro(STORY), nullptr);
    EXPECT_EQ(buttonState(), "downloadLanguage");
    EXPECT_NE(findByName("bar"), nullptr);
    const std::vector<float> shown = tapAndDownload();
    EXPECT_EQ(buttonState(), "startStory");
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.back(), 90) << "the pack runs the bar to 90 at most before it is unpacked";
    EXPECT_TRUE(fs::exists(writable().path() / "story2/i18n/en/Strings.json"));
    EXPECT_TRUE(catalogue().isReady(STORY, "fa"));
}

// The bar fills from where reading starts: from the right in Persian, the left in English.
TEST_F(StoryIntroDownloadTest, TheBarFillsTheReadingWay) {
    engine::network::NetworkWorker::setStallTimeout(2);
    served.setFault("/resources-large2-1.zip", "stall");
    for (const char* language : {"fa", "en"}) {
        SCOPED_TRACE(language);
        session().language().changeLanguage(language);
        session().language().LoadGameSetting();
        openMap();
        ASSERT_NE(openIntro(STORY), nullptr);
        const auto* bar = find<engine::ui::LoadingBar>("bar");
        ASSERT_NE(bar, nullptr);
        const bool rightToLeft = session().language().isRightToLeft();
        // A tenth of the bar in from its start and from its end, across its middle.
        auto at = [&](bool start) {
            const engine::Size size = bar->getContentSize();
            const float fraction = start != rightToLeft ? 0.1f : 0.9f;
            const engine::Vec2 point = bar->convertToWorldSpace({size.width * fraction, size.height * 0.5f});
            return pixel(point.x, point.y);
        };
        capture();
        const engine::Color4B emptyStart = at(true);
        const engine::Color4B emptyEnd = at(false);

        tap(worldCentre(button()));
        ASSERT_TRUE(runFramesUntil([&] { return bar->getPercent() >= 40; }));
        ASSERT_LT(bar->getPercent(), 85);
        capture();
        EXPECT_FALSE(near(at(true), emptyStart)) << "the start of the bar is filled";
        EXPECT_TRUE(near(at(false), emptyEnd)) << "its end is still empty";
        // The stalled transfer fails; the next language starts from an empty bar.
        ASSERT_TRUE(settle());
    }
}

// After each kind of failure the intro offers "try again" at once, says what
// happened, still does after closing and reopening, and one more tap completes.
TEST_F(StoryIntroDownloadTest, AFailedDownloadOffersTryAgainAndSaysWhatHappened) {
    engine::network::NetworkWorker::setStallTimeout(1);
    const std::string resources = ContentLayout::resourceArchive(STORY, 1);
    const std::string original = readFile(served.files().path() / resources);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> mend;
        const char* message;
    };
    const Case cases[] = {
        {"reset", [&] { served.setFault("/" + resources, "reset"); }, [&] { served.setFault("/" + resources, ""); },
         "conection_error"},
        {"stall", [&] { served.setFault("/story2.zip", "stall"); }, [&] { served.setFault("/story2.zip", ""); },
         "conection_error"},
        {"truncate", [&] { served.setFault("/story2fa.zip", "truncate"); },
         [&] { served.setFault("/story2fa.zip", ""); }, "conection_error"},
        {"wrong length", [&] { served.setFault("/" + resources, "wrong-length"); },
         [&] { served.setFault("/" + resources, ""); }, "download_damaged"},
        {"an archive that does not unpack",
         [&] {
             served.files().write(resources, "not a zip");
             writeTable();
         },
         [&] {
             served.files().write(resources, original);
             writeTable();
         },
         "download_damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        openMap();
        ASSERT_NE(openIntro(STORY), nullptr);
        tapAndDownload();
        const std::string said = session().language().ui_getTranslate(c.message);
        EXPECT_EQ(buttonState(), "tryAgain");
        EXPECT_TRUE(button()->isEnabled());
        EXPECT_EQ(message(), said);
        EXPECT_FALSE(fs::exists(writable().path() / "story2")) << "no half story";
        EXPECT_TRUE(inputOn());

        keyBack();
        wait(StoryIntro::FLY_SECONDS + 0.2f);
        ASSERT_NE(openIntro(STORY), nullptr);
        EXPECT_EQ(buttonState(), "tryAgain");
        EXPECT_EQ(message(), said);

        c.mend();
        tapAndDownload();
        EXPECT_EQ(buttonState(), "startStory");
        EXPECT_EQ(message(), "");
        EXPECT_TRUE(catalogue().isReady(STORY, "fa"));

        // Start over for the next case.
        fs::remove_all(writable().path() / "story2");
        store()->setStringForKey("catalogue_story2", "absent");
        store()->setStringForKey("catalogue_story2_fa", "absent");
    }
}

TEST_F(StoryIntroDownloadTest, WithoutAnyArchiveTableTheDownloadIsRefusedAndNothingUnpacked) {
    served.setFault("/info.json", "404");
    served.setFault("/" + ContentLayout::storyArchive(STORY), "wrong-length");
    openMap();
    ASSERT_NE(openIntro(STORY), nullptr);
    tapAndDownload();
    EXPECT_EQ(buttonState(), "tryAgain");
    EXPECT_EQ(message(), session().language().ui_getTranslate("download_refused"));
    EXPECT_GE(log.count("the archive is refused"), 1);
    for (const std::string& line : served.requests()) EXPECT_EQ(line.find(".zip"), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(writable().path() / "story2"));
    EXPECT_FALSE(fs::exists(writable().path() / ContentLayout::storyArchive(STORY)));
}

// A data folder in which a download ended before its archives were unpacked: the map
// finishes or clears the story before the intro opens, never showing it half there.
TEST_F(StoryIntroDownloadTest, ArchivesWaitingAtLaunchAreFinishedOrOfferedAgain) {
    struct Case {
        const char* name;
        bool whole;
        bool lastArchive = true;  // the second page's archive is there too
    };
    const Case cases[] = {{"whole archives", true},
                          {"a truncated resource archive", false},
                          {"a truncated resource archive, the next one not yet come", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = writable().path();
        fs::remove_all(folder / "story2");
        store()->setStringForKey("catalogue_story2", "");
        store()->setStringForKey("catalogue_story2_fa", "");
        // What an earlier version left: its packages and texts written, not its pictures.
        writable().write("story2/1/story.tmx", "<map/>");
        writable().write("story2/i18n/fa/Strings.json", "{}");
        for (const std::string& archive :
             {ContentLayout::storyArchive(STORY), ContentLayout::languageArchive(STORY, "fa"),
              ContentLayout::resourceArchive(STORY, 1), ContentLayout::resourceArchive(STORY, 2)})
            fs::copy_file(served.files().path() / archive, folder / archive, fs::copy_options::overwrite_existing);
        if (!c.whole) fs::resize_file(folder / ContentLayout::resourceArchive(STORY, 1), 100);
        if (!c.lastArchive) fs::remove(folder / ContentLayout::resourceArchive(STORY, 2));

        // The next start of the program.
        runs.push_back(std::make_unique<GameSession>());
        useSession(*runs.back());
        openMap();
        ASSERT_TRUE(settle());
        ASSERT_NE(openIntro(STORY), nullptr);
        EXPECT_TRUE(inputOn()) << "the map stays usable";
        if (c.whole) {
            EXPECT_EQ(buttonState(), "startStory");
            EXPECT_TRUE(fs::exists(folder / "story2/2/resources-large/whale.png"));
        } else {
            // Damaged when it was to be unpacked; simply not there when its story was not complete.
            EXPECT_EQ(buttonState(), c.lastArchive ? "tryAgain" : "downloadStory");
            EXPECT_EQ(message(), c.lastArchive ? session().language().ui_getTranslate("download_damaged") : "");
            EXPECT_FALSE(fs::exists(folder / "story2")) << "no story shown with its pictures missing";
            tapAndDownload();
            EXPECT_EQ(buttonState(), "startStory");
            EXPECT_TRUE(fs::exists(folder / "story2/1/resources-large/whale.png"));
        }
        EXPECT_FALSE(fs::exists(folder / ContentLayout::storyArchive(STORY))) << "the archive is gone either way";
        keyBack();
        wait(StoryIntro::FLY_SECONDS + 0.2f);
    }
}

} // namespace
