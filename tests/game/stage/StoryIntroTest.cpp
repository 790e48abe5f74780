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

namespace {

using namespace testing_support;

class StoryIntroTest : public StageTest {
protected:
    // An intro of story 1 over the map with the given references, flown out.
    StoryIntro* introWith(int references) {
        openMap();
        std::vector<std::string> surahs;
        std::vector<std::string> verses;
        for (int i = 0; i < references; ++i) {
            surahs.push_back("surah " + std::to_string(i));
            verses.push_back("verses " + std::to_string(i));
        }
        StoryIntro* made = StoryIntro::create(session(), StoryIntro::FROM_LAUNCHER, launcher(1), 1, 3, {900, 330}, "title",
                                              surahs, verses, 0);
        map()->addChild(made, StageScene::INTRO_Z_ORDER);
        wait(StoryIntro::FLY_SECONDS + 0.2f);
        return made;
    }

    std::uint8_t opacity(const char* arrow) const { return findByName(arrow)->getOpacity(); }

    void tapArrow(const char* arrow) {
        tap(worldCentre(findByName(arrow)));
        wait(1.2f);
    }

    int litStars() const {
        int lit = 0;
        for (const engine::Node* child : findByName("dialog")->getChildren()) lit += child->getName() == "starLit";
        return lit;
    }
};

TEST_F(StoryIntroTest, StarsShowHowOftenTheStoryWasFinished) {
    for (int readings = 0; readings <= 3; ++readings) {
        SCOPED_TRACE(readings);
        store()->setIntegerForKey("review_1", readings);
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, false));
        frames(1);
        ASSERT_NE(openIntro(1), nullptr);
        EXPECT_EQ(litStars(), readings);
    }
}

TEST_F(StoryIntroTest, ArrowsFollowTheReferencePages) {
    struct Case {
        int references;
        std::uint8_t left;
        std::uint8_t right;
    };
    const Case cases[] = {{0, 50, 55}, {1, 50, 55}, {3, 50, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.references);
        introWith(c.references);
        EXPECT_EQ(find<engine::ui::PageView>("references")->getItems().size(), static_cast<std::size_t>(c.references));
        EXPECT_EQ(opacity("arrowLeft"), c.left);
        EXPECT_EQ(opacity("arrowRight"), c.right);
    }
}

TEST_F(StoryIntroTest, ArrowsTurnThreePagesAndDimAtTheEnds) {
    introWith(3);
    auto* pages = find<engine::ui::PageView>("references");
    struct Step {
        const char* arrow;
        std::size_t page;
        std::uint8_t left;
        std::uint8_t right;
    };
    const Step steps[] = {
        {"arrowRight", 1, 255, 255},
        {"arrowRight", 2, 255, 50},
        {"arrowRight", 2, 255, 50},
        {"arrowLeft", 1, 255, 255},
        {"arrowLeft", 0, 50, 255},
        {"arrowLeft", 0, 50, 255},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.arrow) + " to page " + std::to_string(s.page));
        tapArrow(s.arrow);
        EXPECT_EQ(pages->getCurrentPageIndex(), s.page);
        EXPECT_EQ(opacity("arrowLeft"), s.left);
        EXPECT_EQ(opacity("arrowRight"), s.right);
    }
}

TEST_F(StoryIntroTest, InputIsOffWhileTheIntroFliesOut) {
    openMap();
    tap(worldCentre(launcher(1)));
    ASSERT_NE(intro(), nullptr);
    EXPECT_FALSE(inputOn());
    EXPECT_FALSE(launcher(1)->isVisible());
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
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, false));
        frames(1);
        ASSERT_NE(openIntro(1), nullptr);
        if (byKey) {
            keyBack();
        } else {
            tap({60, 600});
        }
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
