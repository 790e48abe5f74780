#include "game/support/GameTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/StoryCatalogue.h"
#include "rewards/QuestionLayer.h"
#include "story/AnimationLayer.h"
#include "story/Gem.h"
#include "story/ResultLayer.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <string>

using namespace engine;

namespace {

// A page whose gems open the dialogs: story 2 page 1 of the quiz fixture, installed in
// the writable directory as a downloaded story is, over the demo content. Its gems
// stand in a row at y 500: silver at x 100, bronze at 300, then question gems of the
// kinds 2, 3 and 33 at 500, 700 and 900, each answered by "right" (shown "Right").
class GemDialogsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        namespace fs = std::filesystem;
        const fs::path fixtures(TAMBERLY_TEST_FIXTURES);
        fs::copy(fixtures / "quiz", writable().path(), fs::copy_options::recursive);
        // The demo content has no gem pictures; the story fixture's stand in.
        fs::copy(fixtures / "story" / "UI", writable().path() / "UI", fs::copy_options::recursive);
        // The gem pictures are found through the search paths, which start-up ends with
        // the writable directory.
        FileUtils::getInstance()->addSearchPath(writable().str());
        makeCurrentPage(2, 1);
    }

    void openPage() {
        Scene* scene = runScene(Scene::create());
        layer = AnimationLayer::create(session());
        layer->loadSubStory(session().catalogue().open(2, 1, "fa"));
        layer->touchEnabled = true;
        scene->addChild(layer);
        frames(1);
    }

    Gem* gemAt(float x) const {
        for (Node* child : layer->container->getChildren()) {
            if (auto* gem = dynamic_cast<Gem*>(child); gem && gem->getPositionX() == x) return gem;
        }
        return nullptr;
    }

    AnimationLayer* layer = nullptr;
};

TEST_F(GemDialogsTest, EachGemOpensItsDialogOnTheRunningSceneAndIsTakenAtOnce) {
    struct Case {
        const char* name;
        float x;
        const char* key;      // stored once the gem is taken
        const char* counter;  // gem counter raised, or null
        int pointsAtOnce;
        // The result dialog: its medal picture, and whether the greeting recalls the
        // story question (the silver gem is a "medal_type_2").
        const char* medal;
        bool recallsTheQuestion;
    };
    const Case cases[] = {
        {"silver", 100, "medal_5", "Silver_Gem", 20, "medal3.png", true},
        {"bronze", 300, "medal_6", "Bronz_Gem", 10, "medal2.png", false},
        {"two choices", 500, "q_two", nullptr, 0, nullptr, false},
        {"three choices", 700, "q_three", nullptr, 0, nullptr, false},
        {"three pictures", 900, "q_pictures", nullptr, 0, nullptr, false},
    };
    auto* store = KeyValueStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPage();
        Gem* gem = gemAt(c.x);
        ASSERT_NE(gem, nullptr);
        const int before = session().config().getCurrentScore();
        tap({c.x, 500});

        auto* dialog = findFirst<DialogLayer>();
        ASSERT_NE(dialog, nullptr) << "no dialog opened";
        EXPECT_EQ(dialog->getParent(), runningScene());
        EXPECT_EQ(dialog->getLocalZOrder(), 1001);
        EXPECT_NE(dialog->getBackdrop(), nullptr);
        EXPECT_TRUE(store->getBoolForKey(c.key));
        EXPECT_FALSE(gem->isVisible());
        EXPECT_EQ(session().config().getCurrentScore() - before, c.pointsAtOnce);
        if (c.counter) {
            EXPECT_EQ(store->getIntegerForKey(c.counter), 1);
        }

        if (c.medal) {
            auto* result = dynamic_cast<ResultLayer*>(dialog);
            ASSERT_NE(result, nullptr);
            bool medalShown = false;
            bool questionShown = false;
            for (Node* child : result->getChildren()) {
                if (auto* label = dynamic_cast<Label*>(child)) {
                    questionShown |= label->getString().ends_with("\n\nRight");
                } else if (auto* sprite = dynamic_cast<Sprite*>(child)) {
                    medalShown |= sprite->getTextureFile().ends_with(std::string("/") + c.medal);
                }
            }
            EXPECT_TRUE(medalShown);
            EXPECT_EQ(questionShown, c.recallsTheQuestion);
        } else {
            auto* quiz = dynamic_cast<QuestionLayer*>(dialog);
            ASSERT_NE(quiz, nullptr);
            EXPECT_EQ(quiz->scoreSource, ScoreSource::PageQuiz);
            wait(0.3f);
            Node* right = quiz->getChildByName("right");
            ASSERT_NE(right, nullptr) << "the quiz was not loaded with the gem's choices";
            tap(right->getPosition());
            EXPECT_EQ(session().config().getCurrentScore() - before, 20) << "the right answer did not earn the page quiz's points";
        }
    }
}

TEST_F(GemDialogsTest, AFingerThatPansAcrossAGemDoesNotTakeIt) {
    struct Case {
        const char* name;
        Vec2 travel;
        bool taken;
    };
    const Case cases[] = {
        {"19 px sideways is a tap", {19, 0}, true},
        {"21 px sideways pans", {21, 0}, false},
        {"21 px back the other way pans", {-21, 0}, false},
        {"a vertical drag is a tap", {0, 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::getInstance()->setBoolForKey("medal_5", false);
        openPage();
        Gem* gem = gemAt(100);
        ASSERT_NE(gem, nullptr);
        drag({100, 500}, Vec2{100, 500} + c.travel, 0.2f);
        EXPECT_EQ(KeyValueStore::getInstance()->getBoolForKey("medal_5"), c.taken);
        EXPECT_EQ(gem->isVisible(), !c.taken);
    }
}

} // namespace
