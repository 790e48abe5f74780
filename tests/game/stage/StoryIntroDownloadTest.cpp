// The intro's download branches and the unpack at launch, with story 2 (two pages on
// the demo map) fetched from a real tamberly-serve on loopback.
#include "game/stage/ServedStoryTest.h"

#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "core/ButtonTTF.h"
#include "core/Toast.h"

#include "engine/network/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/ui/LoadingBar.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

class StoryIntroDownloadTest : public ServedStoryTest {
protected:
    StoryIntroDownloadTest() : ServedStoryTest(4000, {"fa", "en"}) {}

    ButtonTTF* button() const { return find<ButtonTTF>("IntroButton"); }
    std::string buttonState() const { return button() ? button()->titleLabel->getName() : ""; }

    // Taps the intro's button and runs frames until the download has ended one way or
    // the other; returns each percentage the bar showed, in order.
    std::vector<float> tapAndDownload() {
        tap(worldCentre(button()));
        std::vector<float> shown;
        runFramesUntil([&] {
            if (const auto* bar = find<engine::ui::LoadingBar>("bar")) {
                if (shown.empty() || shown.back() != bar->getPercent()) shown.push_back(bar->getPercent());
            }
            return (button()->isEnabled() || findFirst<Toast>()) && engine::network::transfersInFlight() == 0;
        });
        return shown;
    }

};

TEST_F(StoryIntroDownloadTest, DownloadRunsTheBarUpAndEndsReadyToStart) {
    openMap();
    ASSERT_NE(openIntro(STORY), nullptr);
    EXPECT_EQ(buttonState(), "downloadStory");
    const std::vector<float> shown = tapAndDownload();
    EXPECT_EQ(buttonState(), "startStory");
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_EQ(findByName("bar"), nullptr) << "the bar goes once the story is in";
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    EXPECT_TRUE(ContentLayout::isStoryPresent(STORY));
    EXPECT_TRUE(ContentLayout::isLanguagePresent(STORY, "fa"));
}

TEST_F(StoryIntroDownloadTest, AMissingLanguagePackIsFetchedAlone) {
    writable().write("story2/1/story.tmx", "<map/>");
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
    EXPECT_TRUE(ContentLayout::isLanguagePresent(STORY, "en"));
}

TEST_F(StoryIntroDownloadTest, AFailedDownloadLeavesTheIntroWaitingAndSaysSo) {
    served.setFault("/" + ContentLayout::storyArchive(STORY), "404");
    openMap();
    ASSERT_NE(openIntro(STORY), nullptr);
    tap(worldCentre(button()));
    ASSERT_TRUE(runFramesUntil([&] { return findFirst<Toast>() && engine::network::transfersInFlight() == 0; }));
    EXPECT_EQ(buttonState(), "downloading");
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_TRUE(inputOn());
}

TEST_F(StoryIntroDownloadTest, ArchivesWaitingAtLaunchAreUnpackedBeforeTheIntro) {
    struct Case {
        const char* name;
        bool packageUnpacks;
    };
    const Case cases[] = {{"whole archives", true}, {"a broken story package", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = writable().path();
        fs::remove_all(folder / "story2");
        if (c.packageUnpacks) {
            ASSERT_TRUE(writeZip((folder / ContentLayout::storyArchive(STORY)).string(), storyPackage()));
        } else {
            writable().write(ContentLayout::storyArchive(STORY), "not a zip");
        }
        ASSERT_TRUE(writeZip((folder / ContentLayout::languageArchive(STORY, "fa")).string(), languagePack("fa")));
        for (int page = 1; page <= COUNT; ++page) {
            ASSERT_TRUE(writeZip((folder / ContentLayout::resourceArchive(STORY, page)).string(), {{"a.png", "p"}}));
        }
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, false));
        frames(1);
        tap(worldCentre(launcher(STORY)));
        wait(StoryIntro::FLY_SECONDS + 0.2f);
        EXPECT_EQ(intro() != nullptr, c.packageUnpacks);
        EXPECT_EQ(findFirst<Toast>() != nullptr, !c.packageUnpacks);
        EXPECT_TRUE(inputOn()) << "the map stays usable";
        EXPECT_EQ(ContentLayout::isStoryPresent(STORY), c.packageUnpacks);
        EXPECT_FALSE(fs::exists(folder / ContentLayout::storyArchive(STORY))) << "the archive is gone either way";
        if (c.packageUnpacks) {
            EXPECT_EQ(buttonState(), "startStory");
        }
    }
}

} // namespace
