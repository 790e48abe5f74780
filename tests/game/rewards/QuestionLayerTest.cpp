/*
 * Tests the quiz dialog in its three kinds: two text choices (2), three text choices (3) and three
 * pictures (33). build() makes a quiz that is not in the scene, which is enough to check texts,
 * layout and order; open() also shows it over an empty scene, so that taps and keys reach it. The
 * helpers find choices, marks and the close button among the quiz's children. Scoring is read from
 * the store, and a layer beneath the quiz counts the back keys that get through.
 */
#include "game/support/GameTest.h"
#include "support/EmptyScene.h"

#include "app/GameSession.h"
#include "core/ButtonTTF.h"
#include "core/Language.h"
#include "rewards/QuestionLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Quizzes with two choices use the first pair, for right and wrong; those with three choices or
// pictures use the second pair.
const char* const MARKS[] = {"okIcon.png", "noIcon.png", "corect.png", "worng.png"};

// The quiz over the demo content's pictures and fonts, with story 2 page 1 of the quiz
// fixture as the current page: its question texts ("q_two" ... with the choices
// "right", "wrong", "other") and its three choice pictures.
class QuestionLayerTest : public testing_support::WithEmptyScene<testing_support::GameTest> {
protected:
    void SetUp() override {
        WithEmptyScene::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so it is tested
        // here before the scene is used.
        if (HasFatalFailure()) return;
        FileUtils::getInstance()->addSearchPath(std::string(TAMBERLY_TEST_FIXTURES) + "/quiz/");
        makeCurrentPage(2, 1);
        beneath = Layer::create();
        scene->addChild(beneath);
        // The listener belongs to the layer under the quiz. It counts key releases that the quiz
        // lets pass, whatever the key.
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, Event*) { ++backKeysBeneath; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, beneath);
    }

    // The choices are always named "right", "wrong" and "other", but it is the answer that decides
    // which one counts. With the answer "wrong", the second choice is the correct one. A null
    // source leaves scoreSource as create() set it.
    QuestionLayer* build(int kind, const std::string& answer, const ScoreSource* source) {
        QuestionLayer* quiz = QuestionLayer::create(session());
        if (source) quiz->scoreSource = *source;
        quiz->loadQuestion(kind == 33 ? "q_pictures" : kind == 3 ? "q_three" : "q_two", kind, answer, "right",
                           "wrong", "other");
        return quiz;
    }

    // Opened as the openers do, and given time to pop in.
    QuestionLayer* open(int kind, const std::string& answer = "right", const ScoreSource* source = nullptr) {
        QuestionLayer* quiz = build(kind, answer, source);
        DialogLayer::openStoryDialog(quiz, scene);
        wait(0.3f);
        return quiz;
    }

    // Choices are told from the quiz's other buttons by their local z-order of 2. The list follows
    // the order of the children, not the place on the screen.
    static std::vector<ui::Button*> choiceButtons(QuestionLayer* quiz) {
        std::vector<ui::Button*> buttons;
        for (Node* child : quiz->getChildren()) {
            auto* button = dynamic_cast<ui::Button*>(child);
            if (button && child->getLocalZOrder() == 2) buttons.push_back(button);
        }
        return buttons;
    }

    static ui::Button* choice(QuestionLayer* quiz, const std::string& name) {
        return dynamic_cast<ui::Button*>(quiz->getChildByName(name));
    }

    // The close button is recognised by its picture; null means the quiz has none.
    static ui::Button* closeButton(QuestionLayer* quiz) {
        for (Node* child : quiz->getChildren()) {
            auto* button = dynamic_cast<ui::Button*>(child);
            if (button && button->getNormalTextureFile().ends_with("/close.png")) return button;
        }
        return nullptr;
    }

    // The marks on a choice: the pictures of MARKS among its children.
    static std::vector<Sprite*> marks(Node* button) {
        std::vector<Sprite*> found;
        for (Node* child : button->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            // A Label can pass the cast to Sprite as well, so captions are sorted out before the
            // file name is looked at.
            if (!sprite || dynamic_cast<Label*>(child)) continue;
            for (const char* mark : MARKS) {
                // The slash makes the whole file name match: "/okIcon.png" does not fit a file
                // called "bookIcon.png".
                if (sprite->getTextureFile().ends_with(std::string("/") + mark)) found.push_back(sprite);
            }
        }
        return found;
    }

    // Names the first mark only, without its directory, or gives an empty string for an unmarked
    // choice. markCount() is what notices a choice marked twice.
    static std::string markOf(Node* button) {
        const std::vector<Sprite*> found = marks(button);
        if (found.empty()) return "";
        const std::string file = found.front()->getTextureFile();
        return file.substr(file.rfind('/') + 1);
    }

    static std::size_t markCount(QuestionLayer* quiz) {
        std::size_t count = 0;
        for (ui::Button* button : choiceButtons(quiz)) count += marks(button).size();
        return count;
    }

    // The assertion leaves only this helper, so a missing choice fails the test but the caller
    // carries on.
    void tapChoice(QuestionLayer* quiz, const std::string& name) {
        ui::Button* button = choice(quiz, name);
        ASSERT_NE(button, nullptr) << name;
        tap(button->getPosition());
    }

    static int score() { return KeyValueStore::getInstance()->getIntegerForKey("score"); }

    Layer* beneath = nullptr;
    int backKeysBeneath = 0;
};

TEST_F(QuestionLayerTest, EachKindScoresOnceThroughItsSourceAndMarksTheRightAndAWrongChoice) {
    const ScoreSource pageQuiz = ScoreSource::PageQuiz;
    const ScoreSource endOfStory = ScoreSource::EndOfStoryQuiz;
    struct Case {
        const char* name;
        int kind;
        std::string answer;
        const ScoreSource* source;  // null: the dialog's default
        std::string tapped;
        // A right answer is worth 20 points from a page quiz, 50 at the end of a story and 100
        // with the default source.
        int points;
        std::map<std::string, std::string> marks;  // choice -> its mark; unlisted: none
    };
    // When the answer matches neither of two choices, the mark for right goes to the second one
    // and no tap scores, not even one on that second choice.
    const Case cases[] = {
        {"two, right, page quiz", 2, "right", &pageQuiz, "right", 20, {{"right", "okIcon.png"}}},
        {"two, right, end of story", 2, "right", &endOfStory, "right", 50, {{"right", "okIcon.png"}}},
        {"two, right, default source", 2, "right", nullptr, "right", 100, {{"right", "okIcon.png"}}},
        {"two, wrong", 2, "right", &pageQuiz, "wrong", 0, {{"right", "okIcon.png"}, {"wrong", "noIcon.png"}}},
        {"two, answer on the second", 2, "wrong", &pageQuiz, "wrong", 20, {{"wrong", "okIcon.png"}}},
        {"two, answer matches neither, first tapped", 2, "neither", &pageQuiz, "right", 0,
         {{"wrong", "okIcon.png"}, {"right", "noIcon.png"}}},
        {"two, answer matches neither, second tapped", 2, "neither", &pageQuiz, "wrong", 0,
         {{"wrong", "okIcon.png"}}},
        {"three, right", 3, "right", &pageQuiz, "right", 20, {{"right", "corect.png"}}},
        {"three, wrong", 3, "right", &endOfStory, "other", 0, {{"right", "corect.png"}, {"other", "worng.png"}}},
        {"pictures, right", 33, "right", &endOfStory, "right", 50, {{"right", "corect.png"}}},
        {"pictures, wrong", 33, "right", &pageQuiz, "wrong", 0, {{"right", "corect.png"}, {"wrong", "worng.png"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionLayer* quiz = open(c.kind, c.answer, c.source);
        const std::vector<ui::Button*> buttons = choiceButtons(quiz);
        ASSERT_EQ(buttons.size(), c.kind == 2 ? 2u : 3u);
        // The score adds up in the store from case to case, so each case looks at the difference.
        const int before = score();
        tapChoice(quiz, c.tapped);
        EXPECT_EQ(score() - before, c.points);
        // All choices are checked, not just the tapped one: those not listed must stay unmarked,
        // and every one must be disabled after the first tap.
        for (ui::Button* button : buttons) {
            SCOPED_TRACE(button->getName());
            const auto expected = c.marks.find(button->getName());
            EXPECT_EQ(markOf(button), expected == c.marks.end() ? "" : expected->second);
            EXPECT_FALSE(button->isEnabled());
            for (Sprite* mark : marks(button)) {
                // On a text button 200 wide the mark belongs at x = 100 + 70 = 170, on a picture
                // of that width at 100.
                const Size size = button->getContentSize();
                // Text choices show it in their slot, the slot's size; pictures over their middle.
                const Vec2 expectedAt = c.kind == 33 ? Vec2(size.width / 2, size.height / 2)
                                                     : Vec2(size.width / 2 + 70, size.height / 2);
                EXPECT_NEAR(mark->getPositionX(), expectedAt.x, 1);
                EXPECT_NEAR(mark->getPositionY(), expectedAt.y, 1);
                if (c.kind != 33) {
                    // The bounding boxes include the scale, so this compares the widths as drawn,
                    // whatever the sizes of the two pictures.
                    const Sprite* slot = dynamic_cast<ButtonTTF*>(button)->iconSprite;
                    EXPECT_NEAR(mark->getBoundingBox().size.width, slot->getBoundingBox().size.width, 1);
                }
            }
        }
        const std::size_t shown = markCount(quiz);
        wait(0.2f);
        // Every choice is tapped again, the right one included, and neither the score nor the
        // number of marks may move.
        for (ui::Button* button : buttons) tapChoice(quiz, button->getName());
        EXPECT_EQ(score() - before, c.points) << "a second tap was scored";
        EXPECT_EQ(markCount(quiz), shown) << "a second tap was marked";
        EXPECT_EQ(quiz->getParent(), scene) << "a tap on a choice closed the quiz";
        // The quiz stays open after an answer, so it is taken out by hand before the next case
        // opens its own.
        quiz->removeFromParent();
    }
}

TEST_F(QuestionLayerTest, TwoFingersOnTheTwoChoicesCountOnlyTheFirstToEnd) {
    const ScoreSource source = ScoreSource::PageQuiz;
    QuestionLayer* quiz = open(2, "right", &source);
    const Vec2 right = choice(quiz, "right")->getPosition();
    const Vec2 wrong = choice(quiz, "wrong")->getPosition();
    // Both fingers are down before either lifts, so both buttons are pressed at once. No frame
    // passes between the two releases: the first must lock the other choice immediately, not at
    // the next update.
    touchDown(wrong, 0);
    touchDown(right, 1);
    touchUp(wrong, 0);
    touchUp(right, 1);
    frames(1);
    EXPECT_EQ(score(), 0) << "the right choice was scored after the wrong one was taken";
    EXPECT_EQ(markOf(choice(quiz, "right")), "okIcon.png");
    EXPECT_EQ(markOf(choice(quiz, "wrong")), "noIcon.png");
    EXPECT_EQ(markCount(quiz), 2u);
}

TEST_F(QuestionLayerTest, ChoicesShowTheirTranslationsAndPicturesAndFollowTheLayoutDirection) {
    struct Case {
        int kind;
        bool rightToLeft;
    };
    for (const Case c : {Case{2, false}, Case{2, true}, Case{3, false}, Case{3, true}, Case{33, false},
                         Case{33, true}}) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.rightToLeft ? " right-to-left" : " left-to-right"));
        // The direction is stored before build(), because the choices are already placed when it
        // returns.
        KeyValueStore::getInstance()->setBoolForKey("isRTL", c.rightToLeft);
        QuestionLayer* quiz = build(c.kind, "right", nullptr);
        std::vector<Node*> inOrder;
        // Two choices keep their order, first "right" and then "wrong", and are found by tag.
        // Three choices are shuffled, so only their positions are compared and the names are read
        // from the buttons.
        if (c.kind == 2) {
            inOrder = {quiz->getChildByTag(quiz->firstChoiceTag), quiz->getChildByTag(quiz->secondChoiceTag)};
            EXPECT_EQ(inOrder[0]->getName(), "right");
            EXPECT_EQ(inOrder[1]->getName(), "wrong");
        } else {
            inOrder = {quiz->choice1Button, quiz->choice2Button, quiz->choice3Button};
        }
        for (std::size_t i = 0; i < inOrder.size(); ++i) {
            ASSERT_NE(inOrder[i], nullptr);
            if (i == 0) continue;
            // A negative step means that the next choice lies to the left of the one before, as it
            // must when reading right to left.
            const float step = inOrder[i]->getPositionX() - inOrder[i - 1]->getPositionX();
            EXPECT_EQ(step < 0, c.rightToLeft) << "choice " << i + 1 << " is on the wrong side";
        }
        for (Node* node : inOrder) {
            const std::string name = node->getName();
            if (c.kind == 33) {
                // The path follows the current page set in SetUp(), story 2 page 1: the choice
                // "right" shows "/story2/1/resources-large/right.png".
                EXPECT_TRUE(dynamic_cast<ui::Button*>(node)->getNormalTextureFile().ends_with(
                    "/story2/1/resources-large/" + name + ".png"));
            } else {
                auto* button = dynamic_cast<ButtonTTF*>(node);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->titleLabel->getString(), session().language().getStoryQustion(name));
                // Without this check, a missing translation could match an equally empty title.
                EXPECT_FALSE(button->titleLabel->getString().empty());
            }
        }
        const std::string question = c.kind == 33 ? "Which picture is right?" : c.kind == 3 ? "Which one is right?"
                                                                                            : "Is it right?";
        bool questionShown = false;
        // The question is looked for by its text, so any Label directly under the quiz may carry
        // it.
        for (Node* child : quiz->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) questionShown |= label->getString() == question;
        }
        EXPECT_TRUE(questionShown);
    }
}

// The longest answers the stories give, in each direction: each title stays whole on
// one line, inside its button and clear of the slot where its mark will appear.
TEST_F(QuestionLayerTest, LongAnswersStayWholeOnTheirButtonsClearOfTheMarkSlot) {
    for (const int kind : {2, 3}) {
        for (const bool rightToLeft : {false, true}) {
            SCOPED_TRACE(std::to_string(kind) + (rightToLeft ? " right-to-left" : " left-to-right"));
            KeyValueStore::getInstance()->setBoolForKey("isRTL", rightToLeft);
            QuestionLayer* quiz = QuestionLayer::create(session());
            quiz->loadQuestion(kind == 3 ? "q_three" : "q_two", kind, "run", "run", "plant", "leaves");
            std::size_t checked = 0;
            for (ui::Button* choiceButton : choiceButtons(quiz)) {
                auto* button = dynamic_cast<ButtonTTF*>(choiceButton);
                ASSERT_NE(button, nullptr);
                ASSERT_NE(button->iconSprite, nullptr);
                const Label* title = button->titleLabel;
                const std::string text = session().language().getStoryQustion(button->getName());
                SCOPED_TRACE(text);
                // The shown text is what is left after fitting, so a shortened title would differ
                // from the translation.
                EXPECT_EQ(title->getShownText(), text) << "the answer is whole";
                // The slot's left edge and the button's height, in the button's space.
                const Sprite* slot = button->iconSprite;
                // The slot's position is taken as its middle: at x = 220 and 40 wide, its left
                // edge is at 200.
                const float slotLeft = slot->getPositionX() - slot->getContentSize().width / 2;
                const float height = button->getContentSize().height;
                std::set<float> lines;
                for (const Rect& box : title->getBoxesOf(0, title->getShownText().size())) {
                    // The boxes are in the title's space. Going through world space brings in the
                    // title's own position and scale before they are compared with the button's
                    // edges.
                    const Vec2 low = button->convertToNodeSpace(title->convertToWorldSpace(box.origin));
                    const Vec2 high = button->convertToNodeSpace(
                        title->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height)));
                    EXPECT_GE(low.x, 8);
                    EXPECT_LE(high.x, slotLeft);
                    EXPECT_GE(low.y, 0);
                    EXPECT_LE(high.y, height);
                    // Each line of text has its own lower edge, so a wrapped title would put a
                    // second value in the set. Rounding keeps tiny float differences from looking
                    // like another line.
                    lines.insert(std::round(low.y));
                }
                EXPECT_EQ(lines.size(), 1u) << "one line";
                ++checked;
            }
            // If no choices were found the loop would check nothing, so the number of titles has
            // to match the kind.
            EXPECT_EQ(checked, static_cast<std::size_t>(kind));
        }
    }
}

TEST_F(QuestionLayerTest, ThreeChoicesComeInEachOfTheirSixOrders) {
    for (const int kind : {3, 33}) {
        SCOPED_TRACE(kind);
        std::set<std::string> orders;
        // Three names have 3 * 2 * 1 = 6 orders, and the loop stops once all have been seen. With
        // an even shuffle the chance of missing a given one in 200 builds is (5/6)^200, about
        // 1.5e-16, so the test does not fail by bad luck.
        for (int i = 0; i < 200 && orders.size() < 6; ++i) {
            QuestionLayer* quiz = build(kind, "right", nullptr);
            orders.insert(quiz->choice1Button->getName() + "," + quiz->choice2Button->getName() + "," +
                          quiz->choice3Button->getName());
        }
        EXPECT_EQ(orders.size(), 6u);
    }
}

TEST_F(QuestionLayerTest, TheCloseButtonAndATouchOutsideCloseItATouchOnThePanelOrTheBackKeyDoNot) {
    for (const int kind : {2, 3, 33}) {
        for (const bool byCloseButton : {true, false}) {
            SCOPED_TRACE(std::to_string(kind) + (byCloseButton ? " close button" : " touch outside"));
            // Every round sends one back key and expects a count of exactly 1, so the count starts
            // afresh.
            backKeysBeneath = 0;
            QuestionLayer* quiz = open(kind);
            ASSERT_NE(quiz->background, nullptr);
            ASSERT_NE(closeButton(quiz), nullptr);
            // This point is 10 units inside the panel's corner, so the touch lands on the panel
            // and must not count as one outside.
            tap(quiz->background->getBoundingBox().origin + Vec2(10, 10));
            keyBack();
            // A full second is longer than closing takes, so a quiz that had begun to close would
            // be gone by now.
            wait(1);
            EXPECT_EQ(quiz->getParent(), scene);
            EXPECT_EQ(quiz->getScale(), 1.f);
            EXPECT_EQ(backKeysBeneath, 1) << "the back key did not reach the scene beneath";

            // Closing takes the quiz from its parent, which may drop the last reference. The extra
            // one keeps it alive for the checks after that, until the release() below.
            quiz->retain();
            tap(byCloseButton ? closeButton(quiz)->getPosition() : Vec2(20, 20));
            // The backdrop is found by its tag, 1000, and has to vanish at the tap itself while
            // the panel is still shrinking.
            EXPECT_FALSE(quiz->getChildByTag(1000)->isVisible()) << "the backdrop stayed";
            // The quiz must be shrunk but still attached at 0.45 s, and detached at 0.55 s, so its
            // removal falls between the two.
            wait(0.45f);
            EXPECT_EQ(quiz->getParent(), scene) << "removed before its wait";
            EXPECT_NEAR(quiz->getScale(), 0, 1e-4) << "not shrunk";
            wait(0.1f);
            EXPECT_EQ(quiz->getParent(), nullptr);
            quiz->release();
        }
    }
}

// A kind other than 2, 3 and 33, here 5, leaves the quiz without a background or any children.
TEST_F(QuestionLayerTest, AnUnknownKindBuildsNothing) {
    QuestionLayer* quiz = build(5, "right", nullptr);
    EXPECT_EQ(quiz->background, nullptr);
    EXPECT_EQ(quiz->getChildrenCount(), 0u);
}

} // namespace
