/*
 * Runs the story map as a reader meets it and checks the scene, the stored keys and the sounds
 * that result. Keys are written before a scene is built, because the scene is expected to act on
 * them as it starts; a frame is then run and nodes are looked up by name. The session and the
 * store live on from one scene to the next within a test, so loops set the keys they rely on again
 * in each round. A second fixture swaps in a small stage of its own, where the positions of
 * walkers can be counted frame by frame.
 */
#include "game/stage/StageTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoryApp.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "core/Toast.h"
#include "rewards/QuestionLayer.h"
#include "story/SkeletonAnimationNode.h"

#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// The farthest the map scrolls: its width less the 1280 of the screen. At rest the inner
// container's x lies between 0, the left end, and -MAP_SCROLL, the right end.
constexpr float MAP_SCROLL = StageScene::MAP_WIDTH - 1280;

SkeletonAnimationNode* decoration(const StageScene* map, const std::string& name) {
    // Null when no child has the name or when it is not a skeleton.
    return dynamic_cast<SkeletonAnimationNode*>(map->getParallaxLayer()->getChildByName(name));
}

int toasts(const StageScene* map) {
    // Looks at the map's direct children, so a toast hung anywhere else would not be counted.
    return static_cast<int>(std::ranges::count_if(map->getChildren(), [](const engine::Node* child) {
        return dynamic_cast<const Toast*>(child) != nullptr;
    }));
}

class StageSceneTest : public StageTest {};

TEST_F(StageSceneTest, FirstStartForcesRightToLeftAndShowsTheHelpOnce) {
    struct Case {
        const char* name;
        bool firstStart;
        bool showHelp;
        bool helpShown;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"first start after loading", true, true, true, true},
        {"first start from a language change", true, false, false, true},
        {"a later start keeps the reader's direction", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setBoolForKey("FirstLunch", c.firstStart);
        // Cleared in each round, so a true found afterwards can only have been written by the new
        // scene.
        store()->setBoolForKey("isRTL", false);
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, c.showHelp));
        frames(1);
        EXPECT_EQ(findByName("help") != nullptr, c.helpShown);
        EXPECT_EQ(store()->getBoolForKey("isRTL", false), c.rightToLeft);
        // Read with true as the default, so a key that was not written fails the check just as a
        // wrong value does.
        EXPECT_FALSE(store()->getBoolForKey("FirstLunch", true));
    }
    // The last round left "FirstLunch" false, so help is asked for here on what is no longer a
    // first start.
    engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, true));
    frames(1);
    EXPECT_EQ(findByName("help"), nullptr) << "the help shows only on the first start";
}

TEST_F(StageSceneTest, DefaultsAreWrittenAndTheScoreShowsInTheLanguagesDigits) {
    store()->setIntegerForKey("score", 30);
    openMap();
    // The defaults passed here and below differ from the values expected, which tells a key
    // written by the map from one that is missing.
    EXPECT_EQ(store()->getIntegerForKey("Music", -1), 1);
    EXPECT_EQ(store()->getIntegerForKey("Sound", -1), 1);
    EXPECT_TRUE(store()->getBoolForKey("isBoyProfile", false));
    EXPECT_FALSE(store()->getBoolForKey("isGirlProfile", true));
    EXPECT_FALSE(store()->getBoolForKey("registrationUser", true));
    auto* score = find<engine::ui::Text>("score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "۳۰");
    EXPECT_FALSE(session().language().fntStageScore.empty()) << "the fonts are loaded with the map";
}

TEST_F(StageSceneTest, HelpClosesOnATouchOfItselfOrOfTheScorePlate) {
    for (const char* touched : {"help", "points"}) {
        SCOPED_TRACE(touched);
        store()->setBoolForKey("FirstLunch", true);
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, true));
        frames(1);
        ASSERT_NE(findByName("help"), nullptr);
        const engine::Node* target = findByName(touched);
        // The help is touched in the middle of the screen, the score plate at its own centre,
        // where a touch must close the help as well.
        const engine::Vec2 at = std::string(touched) == "help" ? engine::Vec2(640, 360) : worldCentre(target);
        touchDown(at);
        frames(1);
        // Checked while the finger is still down: the help closes on the touch itself, not on its
        // release.
        EXPECT_EQ(findByName("help"), nullptr);
        // Lifts the finger so that the next round does not begin with a touch under way.
        touchUp(at);
        frames(1);
    }
}

TEST_F(StageSceneTest, StoriesAboveSixWaitForTheirReleaseKey) {
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "story7 released" : "story7 not released");
        // Set before the scene is replaced, as the launchers are made together with the scene.
        store()->setBoolForKey("story7", released);
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, false));
        frames(1);
        engine::ui::Button* seventh = launcher(7);
        ASSERT_NE(seventh, nullptr);
        EXPECT_EQ(seventh->isEnabled(), released);
        EXPECT_EQ(seventh->getChildByName("comingSoon") != nullptr, !released);
        for (int story = 1; story <= 6; ++story) {
            ASSERT_NE(launcher(story), nullptr) << story;
            EXPECT_TRUE(launcher(story)->isEnabled()) << story;
            EXPECT_EQ(launcher(story)->getChildByName("comingSoon"), nullptr) << story;
        }
    }
}

TEST_F(StageSceneTest, ReturnsFromAStoryCountReviewsToThreeAndScoreTheFirstThree) {
    openMap();
    // Four returns for three counted reviews: each of the first three adds 10 to the score, and
    // the fourth leaves the count at 3 and the score at 30.
    const int reviews[] = {1, 2, 3, 3};
    const int scores[] = {10, 20, 30, 30};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        returnFromStory(1, -1);
        EXPECT_EQ(store()->getIntegerForKey("review_1", 0), reviews[i]);
        EXPECT_EQ(session().config().getCurrentScore(), scores[i]);
    }
}

TEST_F(StageSceneTest, EndQuestionIsAskedOnceAndOnlyForTheMapsKinds) {
    struct Case {
        const char* name;
        int kind;
        bool alreadyAsked;
        bool asked;
    };
    const Case cases[] = {
        {"two text choices", 2, false, true},
        {"three text choices", 3, false, true},
        {"three pictures", 33, false, true},
        {"kind 1 is never asked here", 1, false, false},
        {"a question already asked", 2, true, false},
    };
    openMap();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qustion question;
        // Each round has a key of its own, "end_question_0", "end_question_1" and so on. With a
        // shared key, the first question asked would count as already asked for the rounds after
        // it.
        question.qustion = "end_question_" + std::to_string(n++);
        question.choices = c.kind;
        question.answer = "yes";
        question.choice1 = "yes";
        question.choice2 = "no";
        question.choice3 = "maybe";
        if (c.alreadyAsked) store()->setBoolForKey(question.qustion, true);
        returnFromStory(1, -1, question);
        EXPECT_EQ(findFirst<QuestionLayer>() != nullptr, c.asked);
        // Asking a question stores its key. A kind that is not asked here leaves the key unset, so
        // the question is not used up.
        EXPECT_EQ(store()->getBoolForKey(question.qustion, false), c.asked || c.alreadyAsked);
    }
    returnFromStory(1, -1, Qustion{});
    EXPECT_EQ(findFirst<QuestionLayer>(), nullptr) << "a record without a key asks nothing";
}

TEST_F(StageSceneTest, ReturnRestoresTheScrollPlaysTheMapsMusicAndReopensTheIntro) {
    openMap();
    // Stands in for the music of a story page, so the map has something to stop when the reader
    // comes back.
    session().config().backgroundMusicId = engine::AudioEngine::getInstance()->play2d("story1/1/sounds/back.mp3", true);
    // Kept aside because the return puts the map's own music into the same config field.
    const int pageMusic = session().config().backgroundMusicId;
    StageScene* map = returnFromStory(1, -3000);
    EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainerPosition().x, -3000);
    // The parallax layer follows the container by a fixed distance: its x is PARALLAX_START_X plus
    // the container's x, here -3000.
    EXPECT_FLOAT_EQ(map->getParallaxLayer()->getPositionX(), StageScene::PARALLAX_START_X - 3000);
    auto* audio = engine::AudioEngine::getInstance();
    // A sound that was stopped has no state left to report and reads as Error; a paused one would
    // still be known.
    EXPECT_EQ(audio->getState(pageMusic), engine::AudioEngine::AudioState::Error) << "the page's music stopped";
    EXPECT_EQ(session().config().stageMusicPath, "stage/1/sounds/back.mp3");
    EXPECT_EQ(audio->getState(session().config().backgroundMusicId), engine::AudioEngine::AudioState::Playing);
    EXPECT_EQ(intro(), nullptr);
    // The intro opens with a delay, so it has to be absent right after the return and present 1.1
    // s later.
    wait(1.1f);
    ASSERT_NE(intro(), nullptr) << "the intro of the story just read opens again";
    EXPECT_EQ(intro()->getStory(), 1);
}

TEST_F(StageSceneTest, ScrollPositionStartsAtTheReadersStartEndUnlessOneIsRestored) {
    struct Case {
        const char* name;
        bool rightToLeft;
        float restored;
        float containerX;
    };
    const Case cases[] = {
        {"right to left starts at the right end", true, -1, -MAP_SCROLL},
        {"left to right starts at the left end", false, -1, 0},
        {"a restored position", true, -2000, -2000},
    };
    openMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setBoolForKey("isRTL", c.rightToLeft);
        // Passing -1 means that no position was saved, so the scroll falls back to the end where
        // the reader's direction starts.
        StageScene* map = returnFromStory(1, c.restored);
        EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainerPosition().x, c.containerX);
        EXPECT_FLOAT_EQ(map->getParallaxLayer()->getPositionX(), StageScene::PARALLAX_START_X + c.containerX);
    }
}

TEST_F(StageSceneTest, DraggingTheMapMovesEachLayerAtItsRatio) {
    StageScene* map = openMap();
    // Far from both ends, so the drag and the glide after it are not cut short by an edge.
    map->getScrollView()->setInnerContainerPosition({-3000, 0});
    frames(1);
    const engine::Node* nodes[] = {launcher(2), decoration(map, "hills"), decoration(map, "clouds"),
                                   decoration(map, "mountains")};
    const float ratios[] = {1.0f, 0.5f, 0.1f, 0.2f};
    float before[4];
    // World positions are compared because a layer's apparent speed comes from the parallax node
    // and the container together.
    for (int i = 0; i < 4; ++i) before[i] = nodes[i]->convertToWorldSpace({0, 0}).x;
    const float container = map->getScrollView()->getInnerContainerPosition().x;
    drag({400, 360}, {500, 360}, 1);
    // Waits until the map has stopped gliding. The distance is then measured on the container,
    // since it need not equal the 100 the finger moved.
    wait(2);
    const float moved = map->getScrollView()->getInnerContainerPosition().x - container;
    EXPECT_GT(moved, 50);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(nodes[i]->getName());
        // A layer of ratio 0.5 moves half as far as the container: 50 for every 100, against 10
        // for the clouds and 20 for the mountains.
        EXPECT_NEAR(nodes[i]->convertToWorldSpace({0, 0}).x - before[i], moved * ratios[i], 0.01f);
    }
}

TEST_F(StageSceneTest, TheSkyUnderTheLandIsDrawnOnlyWhenTheMapIsDraggedPastAnEnd) {
    StageScene* map = openMap();
    auto* sky = dynamic_cast<engine::Sprite*>(map->getScrollView()->getBackGroundImage());
    ASSERT_NE(sky, nullptr);
    // Measured in world space each time it is called, so the same helper serves before and during
    // the pull.
    const auto skyBottom = [&] { return sky->convertToWorldSpace({0, 0}).y; };
    // At rest only the part above the land is drawn: 720 less 360 leaves a strip 360 high with its
    // bottom at 360.
    EXPECT_FLOAT_EQ(sky->getContentSize().height, 720 - 360) << "the demo map's land covers the sky below 360";
    EXPECT_FLOAT_EQ(skyBottom(), 360);
    EXPECT_FLOAT_EQ(sky->convertToWorldSpace({0, sky->getContentSize().height}).y, 720);

    // The reader starts at the right end; a finger pulling on past it brings the land's
    // edge into view, with the whole sky behind it.
    touchDown({900, 200});
    // Pulls left from 900 to 300 in steps of 50, a frame after each, so the map follows as it
    // would under a finger.
    for (float x = 850; x >= 300; x -= 50) {
        touchMove({x, 200});
        frames(1);
    }
    // More than 100 past the right end, while the finger is still down. Letting go would send the
    // map back and the sky would shrink again.
    EXPECT_LT(map->getScrollView()->getInnerContainerPosition().x, -MAP_SCROLL - 100);
    EXPECT_FLOAT_EQ(sky->getContentSize().height, 720);
    EXPECT_FLOAT_EQ(skyBottom(), 0);
    capture();
    const engine::Color4B beyondTheLand = pixel(1270, 10);
    EXPECT_GT(beyondTheLand.r, 150);
    EXPECT_GT(beyondTheLand.b, 150) << "sky, not the cleared screen, shows past the land's end";

    touchUp({300, 200});
    wait(1);
    EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainerPosition().x, -MAP_SCROLL);
    // Once the map has sprung back, the sky is cut to the strip again, so the full height lasts
    // only as long as the pull.
    EXPECT_FLOAT_EQ(sky->getContentSize().height, 720 - 360);
}

TEST_F(StageSceneTest, BackKeyAsksFirstAndQuitsOnASecondPressWithinThreeSeconds) {
    struct Case {
        const char* name;
        float gap;
        bool quits;
    };
    const Case cases[] = {
        {"a second press after 1 s quits", 1.0f, true},
        {"a second press after 2.9 s quits", 2.9f, true},
        {"presses 3.5 s apart only warn", 3.5f, false},
    };
    // The gaps lie on both sides of three seconds, and each round enters the map anew so that its
    // first press counts as a first one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nativeStartHook();
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, false));
        frames(1);
        keyBack();
        EXPECT_FALSE(engine::Application::isQuitRequested()) << "the first press on entering the map";
        EXPECT_EQ(toasts(map()), 1);
        wait(c.gap);
        keyBack();
        EXPECT_EQ(engine::Application::isQuitRequested(), c.quits);
        if (!c.quits) {
            // Still one and not two: after 3.5 s the first toast is gone, and the second press has
            // put up its own.
            EXPECT_EQ(toasts(map()), 1) << "the first toast has faded; a new one warns";
        }
    }
}

TEST_F(StageSceneTest, TouchedDecorationsReactUnlessScrollDriven) {
    StageScene* map = openMap();
    // The pond (x 1400 on the near land) in the middle of the screen.
    map->getScrollView()->setInnerContainerPosition({-StageScene::PARALLAX_START_X - (1400 - 640), 0});
    frames(1);
    SkeletonAnimationNode* frog = decoration(map, "frog");
    ASSERT_NE(frog, nullptr);
    // The box is in the skeleton's own space, and its middle need not be the node's origin, so the
    // point is converted to the world before the tap.
    const engine::Rect box = frog->getSkeletonBoundingBox();
    tap(frog->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    EXPECT_EQ(frog->currentAnimationName(1), "Touch");
    EXPECT_TRUE(std::ranges::any_of(session().sound().soundEffectIDS, [](const SoundEffect& e) { return e.fileName == "frog"; }));

    SkeletonAnimationNode* ducks = decoration(map, "madar2");
    ASSERT_NE(ducks, nullptr);
    // Remembered before the tap, since whatever the scroll has started on the ducks must simply go
    // on.
    const std::string before = ducks->currentAnimationName(1);
    const engine::Rect duckBox = ducks->getSkeletonBoundingBox();
    tap(ducks->convertToWorldSpace({duckBox.getMidX(), duckBox.getMidY()}));
    EXPECT_EQ(ducks->currentAnimationName(1), before) << "scroll-driven decorations ignore touches";
}

TEST_F(StageSceneTest, ScrollDrivenDecorationAnimatesWhileItIsOnScreen) {
    StageScene* map = openMap();
    SkeletonAnimationNode* ducks = decoration(map, "madar2");
    ASSERT_NE(ducks, nullptr);
    // A right-to-left reader starts at the far end of the map, away from the pond.
    EXPECT_EQ(ducks->getTag(), StageScene::AUTO_STOPPED_TAG) << "the pond is off screen at the start";
    // Puts the pond in the middle. The layer's x becomes PARALLAX_START_X plus the container's x,
    // which is -(1400 - 640) = -760, and 1400 - 760 = 640 is half the screen width.
    map->getScrollView()->setInnerContainerPosition({-StageScene::PARALLAX_START_X - (1400 - 640), 0});
    frames(1);
    EXPECT_EQ(ducks->getTag(), StageScene::AUTO_ANIMATING_TAG);
    EXPECT_EQ(ducks->currentAnimationName(1), "scrool");
    map->getScrollView()->setInnerContainerPosition({-MAP_SCROLL, 0});
    frames(1);
    EXPECT_EQ(ducks->getTag(), StageScene::AUTO_STOPPED_TAG);
    // Leaving the screen clears the animation as well as changing the tag, so an unseen decoration
    // has nothing playing on that track.
    EXPECT_EQ(ducks->currentAnimationName(1), "");
}

// A stage of its own over the demo content: one launcher authored at x = 100 and two
// walking sheep, one of which stops at its right end.
class OwnStageTest : public StageTest {
protected:
    // Built once for the whole suite. The package is the demo content by links, apart from the one
    // map file, so these tests follow changes to the demo's pictures and sounds.
    static void SetUpTestSuite() {
        root_ = new TempDir();
        const fs::path package = TAMBERLY_PACKAGE_DIR;
        for (const auto& entry : fs::directory_iterator(package)) {
            // "stage" is left out because a link to the whole folder would lead the map written
            // below into the demo content itself.
            if (entry.path().filename() != "stage") fs::create_directory_symlink(entry.path(), root_->path() / entry.path().filename());
        }
        fs::create_directories(root_->path() / "stage" / "1");
        for (const auto& entry : fs::directory_iterator(package / "stage" / "1")) {
            // Skipped for the same reason: writing through a link of this name would overwrite the
            // demo's own map.
            if (entry.path().filename() == "stage.tmx") continue;
            fs::create_symlink(entry.path(), root_->path() / "stage" / "1" / entry.path().filename());
        }
        // The two sheep differ in height and in "scale": the first, with false, turns round at the
        // end of its step, and the second, with true, stops there. Their order matters, since the
        // tests tell them apart by it.
        root_->write("stage/1/stage.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="230" height="24" tilewidth="30" tileheight="30">
 <objectgroup id="1" name="story">
  <object id="1" name="story1" x="0" y="0" width="255" height="258">
   <properties>
    <property name="Layer" type="int" value="10"/>
    <property name="name" value="story1"/>
    <property name="storyCount" type="int" value="3"/>
    <property name="subStory" type="int" value="1"/>
    <property name="x" type="float" value="100"/>
    <property name="y" type="float" value="300"/>
    <property name="zorder" type="int" value="10"/>
   </properties>
  </object>
 </objectgroup>
 <objectgroup id="2" name="SpineObjects">
  <object id="2" name="hills" x="0" y="0" width="10" height="10">
   <properties>
    <property name="Layer" type="int" value="5"/>
    <property name="isStartAnimation" type="int" value="1"/>
    <property name="name" value="hills"/>
   </properties>
  </object>
  <object id="3" name="sheep" x="0" y="0" width="10" height="10">
   <properties>
    <property name="Layer" type="int" value="10"/>
    <property name="isStartAnimation" type="int" value="0"/>
    <property name="move" value="{&quot;move&quot;: {&quot;start&quot;: 0, &quot;end&quot;: 100, &quot;step&quot;: 100, &quot;speed&quot;: 2, &quot;direction&quot;: 1, &quot;scale&quot;: false, &quot;T1&quot;: &quot;&quot;, &quot;T2&quot;: &quot;&quot;}}"/>
    <property name="name" value="sheep"/>
    <property name="x" type="float" value="300"/>
    <property name="y" type="float" value="200"/>
   </properties>
  </object>
  <object id="4" name="sheep" x="0" y="0" width="10" height="10">
   <properties>
    <property name="Layer" type="int" value="10"/>
    <property name="isStartAnimation" type="int" value="0"/>
    <property name="move" value="{&quot;move&quot;: {&quot;start&quot;: 0, &quot;end&quot;: 100, &quot;step&quot;: 100, &quot;speed&quot;: 2, &quot;direction&quot;: 1, &quot;scale&quot;: true, &quot;T1&quot;: &quot;&quot;, &quot;T2&quot;: &quot;&quot;}}"/>
    <property name="name" value="sheep"/>
    <property name="x" type="float" value="300"/>
    <property name="y" type="float" value="100"/>
   </properties>
  </object>
 </objectgroup>
</map>
)");
    }
    static void TearDownTestSuite() {
        delete root_;
        // Cleared after the delete so that no dangling pointer stays behind in the static member.
        root_ = nullptr;
    }
    std::string packageRoot() const override { return root_->path().string(); }

    // Both sheep have the same name, so a lookup by name could not return the two. They come in
    // the order of the layer's children: entry 0 is the one that turns, entry 1 the one that
    // stops.
    std::vector<SkeletonAnimationNode*> sheep() const {
        std::vector<SkeletonAnimationNode*> found;
        for (engine::Node* child : map()->getParallaxLayer()->getChildren()) {
            if (child->getName() == "sheep") found.push_back(static_cast<SkeletonAnimationNode*>(child));
        }
        return found;
    }

    // Static because the suite's set-up runs before any test object exists, and each test then
    // reads the same folder.
    inline static TempDir* root_ = nullptr;
};

TEST_F(OwnStageTest, LeftToRightMirrorsTheMapAndMovesLaunchersAndWalkers) {
    struct Case {
        const char* name;
        bool rightToLeft;
        float launcherX;
        float walkerX;
        float paintedScale;
    };
    const Case cases[] = {
        {"right to left, as authored", true, 100, 300, 1},
        {"left to right", false, 1030, StageScene::DECORATION_ORIGIN_X - 300, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On a first start the map forces right to left, which would undo the direction stored on
        // the next line.
        store()->setBoolForKey("FirstLunch", false);
        store()->setBoolForKey("isRTL", c.rightToLeft);
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, false));
        frames(1);
        const engine::ParallaxNode* parallax = map()->getParallaxLayer();
        ASSERT_NE(launcher(1), nullptr);
        EXPECT_FLOAT_EQ(parallax->getOffset(launcher(1)).x, c.launcherX);
        EXPECT_FLOAT_EQ(launcher(1)->getScaleX(), 1);
        ASSERT_EQ(sheep().size(), 2u);
        // Reading left to right, the walker's place is counted back from DECORATION_ORIGIN_X, so
        // its authored 300 lies 300 before that origin.
        EXPECT_FLOAT_EQ(parallax->getOffset(sheep()[0]).x, c.walkerX);
        EXPECT_FLOAT_EQ(sheep()[0]->getScaleX(), 1);
        // The painted hills are flipped with the map, while the launcher and the walker are moved
        // and keep a scale of 1, so they are not shown mirrored.
        EXPECT_FLOAT_EQ(parallax->getChildByName("hills")->getScaleX(), c.paintedScale);
    }
}

TEST_F(OwnStageTest, WalkersTurnAfterTheirStepOrStopAtTheRightEnd) {
    openMap();
    ASSERT_EQ(sheep().size(), 2u);
    SkeletonAnimationNode* turning = sheep()[0];
    SkeletonAnimationNode* stopping = sheep()[1];
    // Positions below are relative to this one, so frames already run by openMap() do not matter
    // for the sums.
    const float start = turning->getPositionX();
    // Step 100 at speed 2: 51 frames to the right (travelled 0 ... 100, then 102).
    frames(50);
    // 50 frames at speed 2 make exactly the step of 100, which does not turn the walker yet: it
    // has to go past the step, to 102.
    EXPECT_FLOAT_EQ(turning->getPositionX(), start + 100);
    frames(1);
    EXPECT_FLOAT_EQ(turning->getPositionX(), start + 102);
    EXPECT_FLOAT_EQ(turning->getScaleX(), 1);
    frames(1);
    EXPECT_FLOAT_EQ(turning->getScaleX(), -1) << "it turns to face left";
    // The frame that turns the walker also takes its first step back, from 102 to 100.
    EXPECT_FLOAT_EQ(turning->getPositionX(), start + 100);
    frames(50);
    EXPECT_FLOAT_EQ(turning->getPositionX(), start);
    // The way back overshoots in the same manner: one frame takes the walker past its start and
    // the next turns it.
    frames(2);
    EXPECT_FLOAT_EQ(turning->getScaleX(), 1) << "and back again";

    // By now 104 frames have run, enough for the other sheep to go there and back, while this one
    // halted at 102 and still faces right.
    EXPECT_FLOAT_EQ(stopping->getPositionX(), start + 102) << "a walker with \"scale\" stays at its right end";
    EXPECT_FLOAT_EQ(stopping->getScaleX(), 1);
}

TEST_F(OwnStageTest, ScrollingPutsAWalkerBackAtItsPlaceWithItsDistanceKept) {
    StageScene* map = openMap();
    SkeletonAnimationNode* walker = sheep()[0];
    const float offset = map->getParallaxLayer()->getOffset(walker).x;
    // 20 steps of 2 carry the walker 40 from its place before the map is scrolled.
    frames(20);
    map->getScrollView()->setInnerContainerPosition({-2000, 0});
    frames(1);
    const float parallaxX = map->getParallaxLayer()->getPositionX();
    // Placed by the parallax rule, then one more step of its walk in the same frame.
    EXPECT_NEAR(walker->getPositionX(), -parallaxX + parallaxX * 1.0f + offset, 2.01f);
    frames(30);
    // The distance walked survives the scroll even though the position does not. Had it been reset
    // too, the turn expected two frames further on would come about 20 frames later.
    EXPECT_FLOAT_EQ(walker->getScaleX(), 1) << "31 more steps make 51: it has not turned yet";
    frames(1);
    frames(1);
    EXPECT_FLOAT_EQ(walker->getScaleX(), -1);
}

} // namespace
