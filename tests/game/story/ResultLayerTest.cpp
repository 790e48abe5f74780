/*
 * Checks the medal dialog from both sides: what it shows for a pair of medal names, a medal number
 * and a question key, and how it opens and closes. The first test reads the children of a dialog
 * straight from ResultLayer::initResult, without putting it in a scene. The second opens one over
 * the empty scene and moves it along with waits and taps. Both depend on the session that the
 * fixture's SetUp prepares.
 */
#include "game/support/GameTest.h"
#include "support/EmptyScene.h"

#include "app/GameSession.h"
#include "core/Language.h"
#include "story/ResultLayer.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The result dialog over the demo content, with story 2 of the quiz fixture as the
// current story (its question "right" reads "Right").
class ResultLayerTest : public testing_support::WithEmptyScene<testing_support::GameTest> {
protected:
    void SetUp() override {
        WithEmptyScene::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before the session is used.
        if (HasFatalFailure()) return;
        FileUtils::getInstance()->addSearchPath(std::string(TAMBERLY_TEST_FIXTURES) + "/quiz/");
        makeCurrentPage(2, 1);
    }

    // Matches by the end of the texture path. The slash in front makes the whole file name count,
    // so "image.png" does not match a file called "bigimage.png". Labels are left out even where
    // the cast to Sprite succeeds.
    static bool showsPicture(ResultLayer* dialog, const std::string& file) {
        return std::any_of(dialog->getChildren().begin(), dialog->getChildren().end(), [&](Node* child) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            return sprite && !dynamic_cast<Label*>(child) && sprite->getTextureFile().ends_with("/" + file);
        });
    }

    // The title on the ribbon, then the message under it.
    static std::vector<Label*> labelsTopDown(ResultLayer* dialog) {
        std::vector<Label*> labels;
        for (Node* child : dialog->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) labels.push_back(label);
        }
        // Y grows upwards, so the larger Y comes first: index 0 is the title and index 1 the
        // message, whatever order the children were added in.
        std::sort(labels.begin(), labels.end(),
                  [](const Label* a, const Label* b) { return a->getPositionY() > b->getPositionY(); });
        return labels;
    }
};

TEST_F(ResultLayerTest, TheMedalTitleAndGreetingFollowTheGem) {
    Language* language = &session().language();
    const std::string good = language->getTrnsGameString("good");
    const std::string newMedal = language->getTrnsGameString("get_new_medal");
    ASSERT_FALSE(good.empty());
    ASSERT_FALSE(newMedal.empty());
    struct Case {
        const char* name;
        std::string first, second;
        int medal;
        std::string questionKey;
        const char* user;  // null: no "User" stored
        std::string picture;
        std::string detail;
    };
    const Case cases[] = {
        {"bronze, no user", "medal_type_1", "medal_6", 2, "", nullptr, "medal2.png", newMedal},
        {"silver recalls the question", "medal_type_2", "medal_5", 3, "right", nullptr, "medal3.png", "Right"},
        {"silver with a user", "medal_type_2", "medal_5", 3, "right", "Sara", "medal3.png", "Right"},
        {"gold medal names announce the medal", "medal_type_3", "medal_1", 3, "right", "Sara", "medal3.png",
         newMedal},
    };
    // The order of the rows matters: "User" is stored by the rows that have one and is not cleared
    // between rows, so the rows without a user have to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.user) KeyValueStore::getInstance()->setStringForKey("User", c.user);
        ResultLayer* dialog = ResultLayer::initResult(session(), c.first, c.second, c.medal, c.questionKey);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(showsPicture(dialog, c.picture));
        for (const char* picture : {"particel.png", "circle.png", "image.png", "rebon.png"}) {
            EXPECT_TRUE(showsPicture(dialog, picture)) << picture;
        }
        const std::vector<Label*> labels = labelsTopDown(dialog);
        ASSERT_EQ(labels.size(), 2u);
        const std::string title = language->getTrnsMedalType(c.first) + " " + language->getTrnsMedalType(c.second);
        EXPECT_EQ(labels[0]->getString(), title);
        // Two empty medal names would still pass the comparison above as a single space, which has
        // size 1.
        EXPECT_GT(title.size(), 2u);
        // Without a user the space after the greeting remains, so the first line ends in a blank
        // before the two line breaks.
        EXPECT_EQ(labels[1]->getString(), good + " " + (c.user ? c.user : "") + "\n\n" + c.detail);
    }
}

TEST_F(ResultLayerTest, ATapOnTheMedalKeepsItOpenATapElsewhereClosesItWithinPointFourSeconds) {
    ResultLayer* dialog = ResultLayer::initResult(session(), "medal_type_1", "medal_6", 2, "");
    DialogLayer::openStoryDialog(dialog, scene);
    EXPECT_FALSE(dialog->getChildByTag(100)->isVisible());
    wait(0.25f);
    EXPECT_TRUE(dialog->getChildByTag(100)->isVisible()) << "the backdrop is hidden after the pop-in";
    wait(1);
    ASSERT_NE(dialog->getSparkle(), nullptr);
    EXPECT_NE(dialog->getSparkle()->getRotation(), 0.f) << "the sparkle does not turn";

    // A point 120 above the sparkle's centre still counts as the medal, so the dialog is in the
    // scene a second later.
    tap(dialog->getSparkle()->getPosition() + Vec2(0, 120));
    wait(1);
    EXPECT_EQ(dialog->getParent(), scene);

    // The extra reference keeps the dialog alive once it has left the scene, so that its parent
    // can still be read. The release at the end balances it.
    dialog->retain();
    tap({100, 650});
    EXPECT_FALSE(dialog->getChildByTag(100)->isVisible());
    wait(0.4f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

} // namespace
