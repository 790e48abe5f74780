// The quick-access browser over the demo stage map, as a child meets it: opened from
// the map's button, turning its pages, opening story 1, and fetching story 2 (two
// pages on the demo map) from a real tamberly-serve on loopback.
#include "game/stage/ServedStoryTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "core/Language.h"
#include "core/Toast.h"
#include "stage/Shortcut.h"
#include "stage/TumbnailStory.h"
#include "story/StoryScene.h"

#include "engine/network/HttpClient.h"
#include "engine/network/NetworkWorker.h"
#include "engine/scene/Label.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Every helper looks its node up afresh, by name or through the open browser, so a test may close
// and reopen the browser without holding stale pointers. Story 2 passes through openBrowser(),
// tapAndDownload() and archiveRequests(): put it on screen, follow its download, then compare what
// the server was asked for.
class ShortcutTest : public ServedStoryTest {
protected:
    // Each page archive holds one picture of 40,000 bytes and the one language pack served is
    // Persian, so fetching story 2 in full takes four archives: the story, page 1, page 2 and the
    // pack.
    ShortcutTest() : ServedStoryTest(40000, {"fa"}) {}

    void TearDown() override {
        // The timeout is set through a static call and so outlives the test object. The test that
        // lowers it to 2 would otherwise shorten the patience of the tests that run after it.
        engine::network::NetworkWorker::setStallTimeout(30);
        ServedStoryTest::TearDown();
    }

    // Asks the catalogue and not a thumbnail, so it gives an answer with or without an open
    // browser.
    int percent() { return catalogue().availability(STORY, "fa").percent(); }

    // The map, then the browser from its quick-access button, its opening motion over.
    Shortcut* openBrowser() {
        // A map that is already up is kept, with its scroll position. A test that needs a fresh
        // map, for a changed key or language, has to call openMap() itself first.
        if (!map()) openMap();
        tap(worldCentre(find<engine::Node>("QuickAccess")));
        wait(1.2f);
        // Null when the tap opened nothing, which is why the tests assert on the result before
        // using it.
        return find<Shortcut>(Shortcut::NAME);
    }

    TumbnailStory* thumbnail(int story) const {
        auto* browser = find<Shortcut>(Shortcut::NAME);
        // Stories count from 1 and the list from 0, so story 2 is entry 1. Without a browser the
        // result is null; the story number itself is not checked here, so keep it within 1 to 7.
        return browser ? browser->getThumbnails()[static_cast<std::size_t>(story - 1)] : nullptr;
    }

    // A missing node, one taken out of its parent and one merely hidden all count as not shown, so
    // the tests do not depend on which way a cover or icon is put away.
    static bool shows(const engine::Node* node) { return node && node->getParent() && node->isVisible(); }

    // Taps a thumbnail and runs frames until its download has ended one way or the
    // other; returns each percentage the cover showed as done, in order.
    std::vector<float> tapAndDownload(int story) {
        tap(worldCentre(thumbnail(story)));
        std::vector<float> shown;
        runFramesUntil([&] {
            const float done = thumbnail(story)->getShownPercentage();
            // Repeated values are dropped: frames showing 0, 0, 30, 30, 100 give 0, 30, 100. The
            // length of the result is therefore the number of visible changes, not of frames.
            if (shown.empty() || shown.back() != done) shown.push_back(done);
            // A full cover or a toast ends the wait only once the catalogue is idle and no
            // transfer is left, so callers can look at the disk and the request log straight away.
            return (done >= 100 || findFirst<Toast>()) && !catalogue().isBusy() &&
                   engine::network::transfersInFlight() == 0;
        });
        return shown;
    }

    std::vector<std::string> archiveRequests() const {
        std::vector<std::string> names;
        for (const std::string& line : served.requests()) {
            // Keeps the GET lines that name an archive and cuts the five characters of "GET /", so
            // "GET /story2.zip" becomes "story2.zip". Requests for "info.json" drop out, which
            // lets a test expect an empty list although the table was fetched.
            if (line.rfind("GET /", 0) == 0 && line.find(".zip") != std::string::npos) names.push_back(line.substr(5));
        }
        return names;
    }

};

TEST_F(ShortcutTest, OpensFromTheMapWithSevenStoriesOnTwoPages) {
    Shortcut* browser = openBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->getParent(), map());
    EXPECT_EQ(browser->getLocalZOrder(), 1001);
    EXPECT_TRUE(browser->getBackdrop()->isVisible());
    // Four thumbnails fit on a page, so seven stories need two pages: 1 to 4, then 5 to 7.
    EXPECT_EQ(browser->getPageView()->getItems().size(), 2u);
    ASSERT_EQ(browser->getThumbnails().size(), 7u);
    for (int story = 1; story <= 7; ++story) {
        ASSERT_NE(thumbnail(story), nullptr) << story;
        EXPECT_EQ(thumbnail(story)->getTag(), story);
    }
    // Story 1 ships with the game; the others wait under a full cover.
    EXPECT_FALSE(shows(thumbnail(1)->getProgressCover()));
    EXPECT_FALSE(shows(thumbnail(1)->getDownloadIcon()));
    EXPECT_TRUE(thumbnail(1)->isTouchEnabled());
    // Stops at 6 because story 7 depends on its release key and has a test of its own.
    for (int story = 2; story <= 6; ++story) {
        EXPECT_TRUE(shows(thumbnail(story)->getProgressCover())) << story;
        // The cover's percentage is what is still missing, the reverse of getShownPercentage():
        // 100 here means nothing has arrived, while a finished download shows 100 there.
        EXPECT_FLOAT_EQ(thumbnail(story)->getProgressCover()->getPercentage(), 100) << story;
        EXPECT_TRUE(shows(thumbnail(story)->getDownloadIcon())) << story;
        EXPECT_TRUE(thumbnail(story)->isTouchEnabled()) << story;
    }
}

TEST_F(ShortcutTest, StorySevenTakesNoTouchesAndShowsComingSoonUntilReleased) {
    // No update answer changes the release flag meanwhile.
    served.setFault("/info.json", "404");
    for (const bool released : {false, true}) {
        // The key is stored before the map and browser are built, and openMap() is called in each
        // round because openBrowser() would go on using the map of the round before.
        store()->setBoolForKey("story7", released);
        openMap();
        ASSERT_NE(openBrowser(), nullptr);
        TumbnailStory* seventh = thumbnail(7);
        // Expected in both rounds: the release key swaps the label for the download icon, but the
        // thumbnail takes no touches and keeps its cover either way.
        EXPECT_FALSE(seventh->isTouchEnabled()) << released;
        EXPECT_EQ(shows(seventh->getComingSoonLabel()), !released);
        EXPECT_EQ(shows(seventh->getDownloadIcon()), released);
        EXPECT_TRUE(shows(seventh->getProgressCover()));
    }
}

TEST_F(ShortcutTest, StoriesArrowsAndDotsRunTheReadingWay) {
    // `forward` is the side of the screen the stories go on to: left in Persian and Arabic.
    struct Case {
        const char* language;
        float forward;
    };
    for (const Case& c : {Case{"fa", -1}, Case{"ar", -1}, Case{"en", 1}}) {
        SCOPED_TRACE(c.language);
        // The language has to be in place before the map is opened, and each round needs a new map
        // because the browser of the previous round still hangs on the old one.
        session().language().changeLanguage(c.language);
        session().language().LoadGameSetting();
        openMap();
        Shortcut* browser = openBrowser();
        ASSERT_NE(browser, nullptr);
        auto* left = dynamic_cast<engine::ui::Widget*>(browser->getChildByTag(Shortcut::LEFT_ARROW_TAG));
        auto* right = dynamic_cast<engine::ui::Widget*>(browser->getChildByTag(Shortcut::RIGHT_ARROW_TAG));
        ASSERT_TRUE(left && right);
        // The arrows keep their tags by screen side, while their meaning follows the language: in
        // Persian the left arrow leads on to story 5, in English the right one does.
        engine::ui::Widget* onward = c.forward < 0 ? left : right;
        engine::ui::Widget* back = c.forward < 0 ? right : left;
        // Left to right, as the screen shows them.
        auto dotsShown = [&] {
            std::vector<std::pair<float, bool>> dots;
            for (engine::Node* child : browser->getChildren()) {
                auto* image = dynamic_cast<engine::ui::ImageView*>(child);
                // The dots have no tag or name to ask for, so they are told from the browser's
                // other images by their texture file.
                if (image && image->getTextureFile().ends_with("scrollTab.png")) {
                    dots.emplace_back(image->getPositionX(), image->isVisible());
                }
            }
            // Children come in no promised screen order. With x as the first member of each pair,
            // sorting puts the dots from left to right, and the visible flags are then read off in
            // that order.
            std::sort(dots.begin(), dots.end());
            std::vector<bool> shown;
            for (const auto& dot : dots) shown.push_back(dot.second);
            return shown;
        };
        // The free dot lies ahead, past the bar that stands at the start.
        const std::vector<bool> atStart = c.forward < 0 ? std::vector<bool>{true, false, false}
                                                        : std::vector<bool>{false, false, true};
        // The last page mirrors the first: {true, false, false} at the start becomes {false,
        // false, true} at the end.
        const std::vector<bool> atEnd(atStart.rbegin(), atStart.rend());
        auto onScreen = [&](int story) {
            // Judged by the thumbnail's centre against the 1280 wide screen, so one that merely
            // pokes in at the edge does not count.
            const float x = worldCentre(thumbnail(story)).x;
            return x > 0 && x < 1280;
        };

        // The browser opens on stories 1 to 4, each the next one further the reading way.
        for (int story = 1; story <= 4; ++story) EXPECT_TRUE(onScreen(story)) << story;
        EXPECT_FALSE(onScreen(5));
        for (int story = 1; story < 4; ++story) {
            // Multiplying by the direction lets one check serve both ways. If story 2 stands 200
            // to the left of story 1 in Persian, the difference is -200 and times -1 gives 200,
            // which is above 0.
            EXPECT_GT((worldCentre(thumbnail(story + 1)).x - worldCentre(thumbnail(story)).x) * c.forward, 0) << story;
        }
        // Story 1 stands where reading starts, as on the map.
        EXPECT_LT((worldCentre(thumbnail(1)).x - 640) * c.forward, 0);
        EXPECT_TRUE(onward->isEnabled());
        EXPECT_FALSE(back->isEnabled());
        EXPECT_EQ(dotsShown(), atStart);

        tap(worldCentre(onward));
        // The page has to come to rest first, as the checks below measure positions on screen.
        wait(1.2f);
        for (int story = 5; story <= 7; ++story) EXPECT_TRUE(onScreen(story)) << story;
        EXPECT_FALSE(onScreen(4));
        EXPECT_GT((worldCentre(thumbnail(6)).x - worldCentre(thumbnail(5)).x) * c.forward, 0);
        EXPECT_TRUE(back->isEnabled());
        EXPECT_FALSE(onward->isEnabled());
        EXPECT_EQ(dotsShown(), atEnd);

        tap(worldCentre(back));
        wait(1.2f);
        EXPECT_TRUE(onScreen(1));
        EXPECT_FALSE(back->isEnabled());
        EXPECT_TRUE(onward->isEnabled());
        EXPECT_EQ(dotsShown(), atStart);
        // Turning pages must not close the browser or put another in its place, so the pointer
        // from the start of the round is compared.
        EXPECT_EQ(find<Shortcut>(Shortcut::NAME), browser);
    }
}

TEST_F(ShortcutTest, ATouchTheWidgetsLeaveOrTheBackKeyClosesIt) {
    for (const bool backKey : {false, true}) {
        openMap();
        ASSERT_NE(openBrowser(), nullptr);
        // A touch on the page view, between two thumbnails, is the page view's.
        tap(thumbnail(1)->convertToWorldSpace({211, 100}));
        wait(0.5f);
        ASSERT_NE(find<Shortcut>(Shortcut::NAME), nullptr);
        if (backKey) keyBack();
        else tap({640, 690});   // above the panel
        wait(0.5f);
        EXPECT_EQ(find<Shortcut>(Shortcut::NAME), nullptr) << backKey;
        // The map takes touches again: its button opens a new browser.
        EXPECT_NE(openBrowser(), nullptr) << backKey;
    }
}

TEST_F(ShortcutTest, AStoryThatIsHereOpensAtItsFirstPageThroughAWhiteFade) {
    StageScene* stage = openMap();
    // A position that differs from either end of the map, so the value found in the config below
    // must have been taken from the scroll view.
    stage->getScrollView()->setInnerContainerPosition({-4000, 0});
    frames(1);
    ASSERT_NE(openBrowser(), nullptr);
    tap(worldCentre(thumbnail(1)));
    // Two frames are enough for the fade to be the running scene and too few for it to finish. The
    // story scene itself is looked for after the longer wait.
    frames(2);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(runningScene()), nullptr);
    EXPECT_EQ(session().config().currentStory, 1);
    EXPECT_FLOAT_EQ(session().config().stageScrollX, -4000);
    wait(1.2f);
    auto* story = findFirst<StoryScene>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->story, 1);
    EXPECT_EQ(story->page, 1);
    // Story 1 ships with the game, so opening it must not ask the server for an archive.
    EXPECT_TRUE(archiveRequests().empty());
}

TEST_F(ShortcutTest, AMissingStoryDownloadsWithItsCoverSweepingAwayThenOpens) {
    ASSERT_NE(openBrowser(), nullptr);
    const std::vector<float> shown = tapAndDownload(STORY);
    EXPECT_EQ(archiveRequests(),
              (std::vector<std::string>{"story2.zip", "resources-large2-1.zip", "resources-large2-2.zip", "story2fa.zip"}));
    ASSERT_FALSE(shown.empty());
    // The cover may stand still but not go back when one archive ends and the next begins.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // At least four different values, so the cover moves along with the transfers and does not
    // jump from nothing to done.
    EXPECT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.back(), 100);
    EXPECT_FALSE(shows(thumbnail(STORY)->getProgressCover()));
    EXPECT_FALSE(shows(thumbnail(STORY)->getDownloadIcon()));
    EXPECT_TRUE(thumbnail(STORY)->isTouchEnabled());
    EXPECT_TRUE(fs::exists(writable().path() / "story2/2/story.tmx"));
    EXPECT_TRUE(fs::exists(writable().path() / "story2/i18n/fa/Strings.json"));

    // The finished download does not enter the story by itself; it takes a second tap on the same
    // thumbnail.
    tap(worldCentre(thumbnail(STORY)));
    wait(1.2f);
    EXPECT_NE(findFirst<StoryScene>(), nullptr);
    EXPECT_EQ(session().config().currentStory, STORY);
}

TEST_F(ShortcutTest, AStoryWithoutTheTextsOfTheLanguageFetchesOnlyThem) {
    // Story 2 was read in English; now the reader speaks Persian.
    writable().write("story2/1/story.tmx", "<map/>");
    writable().write("story2/2/story.tmx", "<map/>");
    writable().write("story2/1/resources-large/whale.png", "png");
    writable().write("story2/2/resources-large/whale.png", "png");
    // All that story 2 needs is on disk except the Persian pack: both maps, both pictures and the
    // English texts. The one request expected below depends on this, so a new kind of content
    // would have to be added here too.
    writable().write("story2/i18n/en/Strings.json", "{}");
    ASSERT_NE(openBrowser(), nullptr);
    EXPECT_TRUE(shows(thumbnail(STORY)->getProgressCover()));
    tap(worldCentre(thumbnail(STORY)));
    // Before the next frame, which may already deliver the small pack.
    EXPECT_FALSE(thumbnail(STORY)->isTouchEnabled());
    runFramesUntil([&] { return thumbnail(STORY)->getShownPercentage() >= 100; });
    EXPECT_EQ(archiveRequests(), (std::vector<std::string>{"story2fa.zip"}));
    EXPECT_TRUE(thumbnail(STORY)->isTouchEnabled());
    tap(worldCentre(thumbnail(STORY)));
    wait(1.2f);
    EXPECT_NE(findFirst<StoryScene>(), nullptr);
}

TEST_F(ShortcutTest, ArchivesWaitingOnDiskAreUnpackedAsTheMapOpensAndShowNoCover) {
    // The archives must be in the writable folder before openMap(), since the map's opening is
    // what sets off the unpacking.
    for (const std::string& archive : {ContentLayout::storyArchive(STORY), ContentLayout::languageArchive(STORY, "fa"),
                                       ContentLayout::resourceArchive(STORY, 1), ContentLayout::resourceArchive(STORY, 2)})
        fs::copy_file(served.files().path() / archive, writable().path() / archive);
    openMap();
    ASSERT_TRUE(settle());
    ASSERT_NE(openBrowser(), nullptr);
    EXPECT_FALSE(shows(thumbnail(STORY)->getProgressCover()));
    EXPECT_TRUE(fs::exists(writable().path() / "story2/1/story.tmx"));
    // An unpacked archive is removed, so the next start does not find it waiting again.
    EXPECT_FALSE(fs::exists(writable().path() / "story2.zip"));
    EXPECT_TRUE(archiveRequests().empty()) << "only the table is asked for";
    tap(worldCentre(thumbnail(STORY)));
    wait(1.2f);
    EXPECT_NE(findFirst<StoryScene>(), nullptr);
}

TEST_F(ShortcutTest, AFailedDownloadIsOfferedAgainAtOnceAndSaysWhy) {
    // The third of the four archives fails, so two are already on disk when the download ends and
    // the retry has something to go on from.
    served.setFault("/resources-large2-2.zip", "404");
    ASSERT_NE(openBrowser(), nullptr);
    tapAndDownload(STORY);
    const Toast* toast = findFirst<Toast>();
    ASSERT_NE(toast, nullptr);
    const auto* label = dynamic_cast<const engine::Label*>(toast->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), " " + session().language().ui_getTranslate("conection_error") + " ");
    EXPECT_TRUE(shows(thumbnail(STORY)->getProgressCover()));
    EXPECT_FLOAT_EQ(thumbnail(STORY)->getProgressCover()->getPercentage(), 100);
    EXPECT_TRUE(thumbnail(STORY)->isTouchEnabled());
    // Two archives had arrived, yet no story folder exists: a half-fetched story must not look
    // like one that can be opened.
    EXPECT_FALSE(fs::exists(writable().path() / "story2"));
    // Only its own story's cover moved.
    EXPECT_FLOAT_EQ(thumbnail(3)->getProgressCover()->getPercentage(), 100);

    // The next tap goes on from the archives already on disk.
    served.setFault("/resources-large2-2.zip", "");
    EXPECT_EQ(tapAndDownload(STORY).back(), 100);
    const std::vector<std::string> requests = archiveRequests();
    // The request log covers both attempts, so a count of 1 shows that the retry used the copy
    // fetched by the first.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "story2.zip"), 1);
    EXPECT_EQ(requests.back(), "story2fa.zip");
    EXPECT_TRUE(fs::exists(writable().path() / "story2/2/story.tmx"));
}

TEST_F(ShortcutTest, AStoryStillArrivingIsNotFetchedTwiceWhenTheBrowserOpensAgain) {
    // Lets the stalled transfer fail after 2 instead of 30; TearDown() puts the longer value back.
    engine::network::NetworkWorker::setStallTimeout(2);
    served.setFault("/resources-large2-1.zip", "stall");
    ASSERT_NE(openBrowser(), nullptr);
    tap(worldCentre(thumbnail(STORY)));
    ASSERT_TRUE(runFramesUntil([&] { return percent() >= 40; }));
    // Closing the browser must not end the download, which belongs to the catalogue.
    keyBack();
    wait(0.5f);

    // While the first page's pictures are still on their way, a new browser shows the
    // story arriving and takes no tap on it.
    ASSERT_NE(openBrowser(), nullptr);
    // The checks that follow mean something only while the transfer is still running, so this is
    // asserted before them.
    ASSERT_GT(engine::network::transfersInFlight(), 0);
    EXPECT_GE(percent(), 40);
    EXPECT_FALSE(thumbnail(STORY)->isTouchEnabled());
    // At least 40 percent has arrived, so at most 60 percent of the cover may remain. A new
    // browser that started from a full cover would fail here.
    EXPECT_LE(thumbnail(STORY)->getProgressCover()->getPercentage(), 60);
    tap(worldCentre(thumbnail(STORY)));
    frames(5);
    // Still the one transfer from the first tap; a second fetch would make it two.
    EXPECT_EQ(engine::network::transfersInFlight(), 1);

    // Once the stalled transfer has failed, the open browser offers the story again.
    ASSERT_TRUE(settle());
    EXPECT_EQ(catalogue().availability(STORY, "fa").state, StoryState::Failed);
    // The browser was open when the failure came, so its thumbnail has to follow the catalogue
    // without being built again.
    EXPECT_TRUE(thumbnail(STORY)->isTouchEnabled());
    served.setFault("/resources-large2-1.zip", "");
    EXPECT_EQ(tapAndDownload(STORY).back(), 100);
    EXPECT_TRUE(fs::exists(writable().path() / "story2/2/story.tmx"));
}

} // namespace
