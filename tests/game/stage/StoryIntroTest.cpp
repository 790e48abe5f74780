/*
 * Opens a story's intro over the stage map and checks its stars, its reference pages and arrows,
 * its button, its narration and its hold on input. Tests mostly reach the intro by way of a
 * launcher on the map, while the two arrow tests build one directly so that they can choose how
 * many references it has. Places are compared along the reading direction of the current language,
 * so useLanguage has to run before an intro is made or an arrow is looked up. What is expected
 * depends on how much time wait and frames have let pass, since the intro flies out and back.
 */
#include "game/stage/StageTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/ButtonTTF.h"
#include "core/Language.h"
#include "story/StoryScene.h"

#include "engine/platform/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace testing_support;

class StoryIntroTest : public StageTest {
protected:
    // An intro of story 1 over the map with the given references, flown out.
    StoryIntro* introWith(int references) {
        // The map has to be open first: the launcher and the parent node used below are looked up
        // on it.
        openMap();
        std::vector<std::string> surahs;
        std::vector<std::string> verses;
        // The number in the text is what identifies a page later: referencePage(2) looks for
        // "surah 2".
        for (int i = 0; i < references; ++i) {
            surahs.push_back("surah " + std::to_string(i));
            verses.push_back("verses " + std::to_string(i));
        }
        StoryIntro* made = StoryIntro::create(session(), StoryIntro::FROM_LAUNCHER, launcher(1), 1, 3, {900, 330}, "title",
                                              surahs, verses, 0);
        map()->addChild(made, StageScene::INTRO_Z_ORDER);
        // The extra 0.2 s puts the fly-out behind us, so positions and opacities are read at rest.
        wait(StoryIntro::FLY_SECONDS + 0.2f);
        return made;
    }

    void useLanguage(const char* code) {
        session().language().changeLanguage(code);
        session().language().LoadGameSetting();
    }

    // The side of the screen things go on to, the reading way.
    float forward() { return session().language().isRightToLeft() ? -1.f : 1.f; }

    // The arrow that goes on through the references, and the one that goes back.
    engine::ui::Widget* onward() { return find<engine::ui::Widget>(forward() < 0 ? "arrowLeft" : "arrowRight"); }
    // With a right-to-left language forward() is -1, so "arrowLeft" goes on and "arrowRight" goes
    // back; with English the two swap.
    engine::ui::Widget* back() { return find<engine::ui::Widget>(forward() < 0 ? "arrowRight" : "arrowLeft"); }

    // A reference's page, found by the surah it shows; and the reference in the view.
    engine::Node* referencePage(int n) const {
        // Matching by text keeps the tests free of the order in which the view holds its pages.
        // The result is null when no page shows that number, as for n = 1 with a single reference.
        for (engine::Node* page : find<engine::ui::PageView>("references")->getItems()) {
            const auto* surah = dynamic_cast<const engine::ui::Text*>(page->getChildByName("surah"));
            if (surah && surah->getString() == "surah " + std::to_string(n)) return page;
        }
        return nullptr;
    }
    // A page counts as shown when its centre lies within 2 units of the view's centre. In the
    // middle of a turn, or with no references, no page does and the result is -1. The loop stops
    // at 3, the largest number of references used here.
    int shownReference() const {
        const float middle = worldCentre(findByName("references")).x;
        for (int n = 0; n < 3; ++n) {
            const engine::Node* page = referencePage(n);
            if (page && std::abs(worldCentre(page).x - middle) < 2) return n;
        }
        return -1;
    }

    // The stars' names, first the one where reading starts.
    std::vector<std::string> starsTheReadingWay() {
        std::vector<engine::Node*> stars;
        for (engine::Node* child : findByName("dialog")->getChildren()) {
            if (child->getName().starts_with("star")) stars.push_back(child);
        }
        // Multiplying by the direction turns one comparison into both orders: x of 10, 20 and 30
        // become -10, -20 and -30 in Persian, so the rightmost star sorts first.
        const float way = forward();
        std::sort(stars.begin(), stars.end(), [way](const engine::Node* a, const engine::Node* b) {
            return a->getPositionX() * way < b->getPositionX() * way;
        });
        std::vector<std::string> names;
        for (const engine::Node* star : stars) names.push_back(star->getName());
        return names;
    }
};

TEST_F(StoryIntroTest, StarsShowHowOftenTheStoryWasFinishedLightingUpTheReadingWay) {
    for (const char* language : {"fa", "en"}) {
        useLanguage(language);
        for (int readings = 0; readings <= 3; ++readings) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(readings));
            // The count is stored before the scene and its intro are built, so that the new
            // intro's stars can reflect it.
            store()->setIntegerForKey("review_1", readings);
            engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, false));
            frames(1);
            ASSERT_NE(openIntro(1), nullptr);
            // Two readings give starLit, starLit, starDim. The vector has three places, so
            // readings must not go above 3 or fill_n would write past its end.
            std::vector<std::string> expected(3, "starDim");
            std::fill_n(expected.begin(), readings, "starLit");
            EXPECT_EQ(starsTheReadingWay(), expected);
        }
    }
}

// The references run the reading way; the arrows keep pointing out, the left one
// left. `onwardLook` and `backLook` are the arrows' opacities as the intro opens.
TEST_F(StoryIntroTest, ArrowsFollowTheReferencePagesTheReadingWay) {
    struct Case {
        const char* language;
        int references;
        std::uint8_t onwardLook;
        std::uint8_t backLook;
    };
    // With no reference or one there is nowhere to go on to, and the onward arrow opens at 55.
    // That differs from the 50 it takes on the last of three pages in the next test.
    const Case cases[] = {{"fa", 0, 55, 50}, {"fa", 1, 55, 50}, {"fa", 3, 255, 50}, {"ar", 3, 255, 50},
                          {"en", 0, 55, 50}, {"en", 1, 55, 50}, {"en", 3, 255, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.references));
        useLanguage(c.language);
        introWith(c.references);
        EXPECT_EQ(find<engine::ui::PageView>("references")->getItems().size(), static_cast<std::size_t>(c.references));
        EXPECT_EQ(onward()->getOpacity(), c.onwardLook);
        EXPECT_EQ(back()->getOpacity(), c.backLook);
        // Without references no page can stand in the middle, so shownReference would give -1.
        if (c.references > 0) {
            EXPECT_EQ(shownReference(), 0);
        }
        // In Persian page 1 lies to the left of page 0: the difference is negative and times -1 it
        // becomes positive. In English it is positive already.
        for (int n = 1; n < c.references; ++n) {
            EXPECT_GT((worldCentre(referencePage(n)).x - worldCentre(referencePage(n - 1)).x) * forward(), 0) << n;
        }
    }
}

TEST_F(StoryIntroTest, ArrowsTurnThreePagesAndDimAtTheEnds) {
    struct Step {
        bool onward;
        int shown;
        std::uint8_t onwardLook;
        std::uint8_t backLook;
    };
    // The steps run on one intro, each from where the one before ended: 0, 1, 2, then back to 0.
    // The third and the sixth tap push against an end and must change neither the page nor the
    // opacities.
    const Step steps[] = {
        {true, 1, 255, 255},  {true, 2, 50, 255},  {true, 2, 50, 255},
        {false, 1, 255, 255}, {false, 0, 255, 50}, {false, 0, 255, 50},
    };
    for (const char* language : {"fa", "en"}) {
        useLanguage(language);
        introWith(3);
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(language) + (s.onward ? " onward to " : " back to ") + std::to_string(s.shown));
            tap(worldCentre(s.onward ? onward() : back()));
            // The turn has to be over before the page is read, since shownReference finds nothing
            // centred while pages are moving.
            wait(1.2f);
            EXPECT_EQ(shownReference(), s.shown);
            EXPECT_EQ(onward()->getOpacity(), s.onwardLook);
            EXPECT_EQ(back()->getOpacity(), s.backLook);
        }
    }
}

TEST_F(StoryIntroTest, InputIsOffWhileTheIntroFliesOut) {
    openMap();
    tap(worldCentre(launcher(1)));
    ASSERT_NE(intro(), nullptr);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(launcher(1)->isVisible());
    // The same point closes an open intro in BackKeyOrATouchOutsideFliesItBackIntoTheLauncher;
    // here the tap comes while input is off.
    tap({60, 600});
    wait(StoryIntro::FLY_SECONDS);
    EXPECT_TRUE(inputOn());
    ASSERT_NE(intro(), nullptr) << "a tap outside during the fly-out does nothing";
}

TEST_F(StoryIntroTest, StoryOneOpensReadyToStartAndTellsItsNarration) {
    openMap();
    StoryIntro* opened = openIntro(1);
    ASSERT_NE(opened, nullptr);
    auto* button = find<ButtonTTF>("IntroButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->titleLabel->getName(), "startStory");
    // The bar goes with a story that still has to be downloaded, as
    // AStoryNotOnDiskOffersItsDownload expects for story 2.
    EXPECT_EQ(findByName("bar"), nullptr);
    const int narration = session().config().narrationId;
    EXPECT_EQ(engine::AudioEngine::getInstance()->getState(narration), engine::AudioEngine::AudioState::Playing);
    EXPECT_EQ(opened->getTitle(), session().language().getStoryDescriptionTitle(1));
    EXPECT_EQ(session().config().currentStory, 1);
    EXPECT_FALSE(session().config().returnedFromStory);
}

TEST_F(StoryIntroTest, BackKeyOrATouchOutsideFliesItBackIntoTheLauncher) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "touch outside");
        // A new scene for each way of closing keeps the second round from starting on what the
        // first left behind.
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, false));
        frames(1);
        ASSERT_NE(openIntro(1), nullptr);
        if (byKey) {
            keyBack();
        } else {
            tap({60, 600});
        }
        // Input is held during the flight back as well, and returns once the intro is gone and the
        // launcher shows again.
        EXPECT_FALSE(inputOn());
        wait(StoryIntro::FLY_SECONDS + 0.2f);
        EXPECT_EQ(intro(), nullptr);
        EXPECT_TRUE(launcher(1)->isVisible());
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(engine::AudioEngine::getInstance()->getState(session().config().narrationId),
                  engine::AudioEngine::AudioState::Error)
            << "the narration stopped";
    }
}

TEST_F(StoryIntroTest, StartButtonOpensTheStoryThroughAFade) {
    StageScene* map = openMap();
    // The map is scrolled before the intro opens, so the check on stageScrollX below shows that
    // the place was kept when the story scene took over.
    map->getScrollView()->setInnerContainerPosition({-5000, 0});
    frames(1);
    ASSERT_NE(openIntro(1), nullptr);
    tap(worldCentre(findByName("IntroButton")));
    EXPECT_FALSE(inputOn());
    wait(1.5f);
    EXPECT_NE(findFirst<StoryScene>(), nullptr);
    EXPECT_FLOAT_EQ(session().config().stageScrollX, -5000);
    // The intro's hold went with the map; the page's panel gives input back once it
    // has slid in.
    EXPECT_EQ(intro(), nullptr);
    EXPECT_TRUE(runFramesUntil([] { return inputOn(); }));
}

// Story 2 uses the same "IntroButton" as story 1, but its title node is "downloadStory" and a bar
// is present.
TEST_F(StoryIntroTest, AStoryNotOnDiskOffersItsDownload) {
    openMap();
    StoryIntro* opened = openIntro(2);
    ASSERT_NE(opened, nullptr);
    auto* button = find<ButtonTTF>("IntroButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->titleLabel->getName(), "downloadStory");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_NE(findByName("bar"), nullptr);
}

} // namespace
