/*
 * Asks the gate's question over an empty stage and checks when the guarded action may run. The
 * action only counts its runs in the fixture, so a test can tell none from one or several. Most
 * steps go through taps and keys on the open gate, with answerGate() working out the answer from
 * the gate's own two numbers. The last test follows the same path from a real caller, the update
 * notice, to the opening of the store page.
 */
#include "game/menus/MenuTest.h"
#include "support/LogCapture.h"

#include "app/GameSession.h"
#include "content/CheckUpdateLayer.h"
#include "core/GrownUpGate.h"
#include "core/Language.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

#include <string>

using namespace engine;

namespace {

class GrownUpGateTest : public testing_support::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The base set-up switches the gate off for the other menu tests, so it has to be switched
        // on after that.
        switchGate(true);
    }

    void askFromStage() {
        GrownUpGate::ask(session(), stage, [this] { ++opened; });
        frames(1);
    }

    // Needs an open gate, as gate() is used without a null check. A panel without the question
    // label gives an empty text.
    std::string question() const {
        const auto* label = dynamic_cast<const Label*>(gate()->getPanel()->getChildByName("gateQuestion"));
        return label ? label->getString() : "";
    }

    int opened = 0;
};

TEST_F(GrownUpGateTest, SwitchedOffItRunsTheActionAtOnce) {
    switchGate(false);
    // No frame runs between the call and the check, so the action must have run inside ask()
    // itself.
    GrownUpGate::ask(session(), stage, [this] { ++opened; });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(gate(), nullptr);
}

TEST_F(GrownUpGateTest, OnByDefault) {
    // Removes the "true" stored by SetUp, so the answer comes from the default and not from a
    // saved setting.
    engine::Settings::getInstance()->clear();
    EXPECT_TRUE(GrownUpGate::isSwitchedOn());
}

TEST_F(GrownUpGateTest, TheRightAnswerRunsTheActionOnceTheGateHasGone) {
    askFromStage();
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(opened, 0);
    answerGate(true);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(gate(), nullptr);
}

TEST_F(GrownUpGateTest, AWrongAnswerTheBackKeyOrATouchOutsideOpenNothing) {
    enum class Close { WrongAnswer, BackKey, TouchOutside };
    const struct {
        const char* how;
        Close close;
    } cases[] = {{"wrong answer", Close::WrongAnswer}, {"back key", Close::BackKey}, {"touch outside", Close::TouchOutside}};
    // The counter isn't reset between rounds: an action run by any earlier way of closing would
    // still show in the later checks.
    for (const auto& c : cases) {
        askFromStage();
        ASSERT_NE(gate(), nullptr) << c.how;
        if (c.close == Close::WrongAnswer) answerGate(false);
        if (c.close == Close::BackKey) keyBack();
        if (c.close == Close::TouchOutside) tap({40, 40});
        frames(3);
        EXPECT_EQ(gate(), nullptr) << c.how;
        EXPECT_EQ(opened, 0) << c.how;
    }
}

TEST_F(GrownUpGateTest, ItTakesInputFromWhatItGuardsAndGivesItBack) {
    int stageKeys = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&stageKeys](KeyCode, Event*) { ++stageKeys; };
    // The listener hangs on the stage, the node the gate was asked over. The first back key must
    // close the gate without reaching it, and only the second may count.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, stage);
    askFromStage();
    keyBack();
    frames(2);
    EXPECT_EQ(stageKeys, 0);
    keyBack();
    EXPECT_EQ(stageKeys, 1);
}

TEST_F(GrownUpGateTest, TheQuestionIsWrittenInWordsInEachLanguage) {
    for (const char* code : {"fa", "ar", "en"}) {
        useLanguage(code);
        askFromStage();
        ASSERT_NE(gate(), nullptr) << code;
        Language* language = &session().language();
        const std::string text = question();
        // The numbers are read from the gate, since the test doesn't set them: a 7 is looked up as
        // "gate_number_7". The check that the first word isn't empty matters because searching for
        // an empty string succeeds in any text.
        const std::string first = language->ui_getTranslate("gate_number_" + std::to_string(gate()->getFirst()));
        const std::string second = language->ui_getTranslate("gate_number_" + std::to_string(gate()->getSecond()));
        EXPECT_FALSE(first.empty()) << code;
        EXPECT_NE(text.find(first), std::string::npos) << code << ": " << text;
        EXPECT_NE(text.find(second), std::string::npos) << code << ": " << text;
        EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << code << ": " << text;
        keyBack();
        frames(2);
    }
}

TEST_F(GrownUpGateTest, ThePadTakesTwoDigitsAndClears) {
    askFromStage();
    GrownUpGate* open = gate();
    // The third digit is dropped, not shifted in: 4, 2, 7 leaves "42".
    for (int digit : {4, 2, 7}) tapOn(open->getPanel()->getChildByTag(GrownUpGate::KEY_TAG_BASE + digit));
    EXPECT_EQ(open->getTyped(), "42");
    tapOn(open->getPanel()->getChildByTag(GrownUpGate::CLEAR_TAG));
    EXPECT_EQ(open->getTyped(), "");
}

TEST_F(GrownUpGateTest, TheUpdateNoticeOpensTheStoreOnlyForTheRightAnswer) {
    // The headless flag belongs to the whole application, so its old value is kept and put back at
    // the end. While it is on, the test looks for the opened address in the log.
    const bool wasHeadless = Application::isHeadless();
    Application::setHeadless(true);
    Settings::getInstance()->setString(Settings::STORE_PAGE_URL, "https://store.example/app");
    CheckUpdateLayer* notice = CheckUpdateLayer::create(session());
    stage->addChild(notice, CheckUpdateLayer::Z_ORDER);
    frames(1);
    testing_support::LogCapture log;
    // The wrong answer comes first because the log keeps adding up: the count must stay at 0, then
    // reach 1. The notice has to survive the wrong answer for its button to be found again.
    for (const bool right : {false, true}) {
        tapOn(find<Node>(CheckUpdateLayer::BUTTON_NAME));
        ASSERT_NE(gate(), nullptr) << right;
        EXPECT_EQ(log.count("openURL"), 0) << right;
        answerGate(right);
        EXPECT_EQ(log.count("openURL (headless): https://store.example/app"), right ? 1 : 0) << right;
    }
    Application::setHeadless(wasHeadless);
}

} // namespace
