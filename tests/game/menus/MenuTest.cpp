/*
 * Gives the menu tests a bare stage layer in an empty scene and the steps they share. Set-up fixes
 * the language to Persian and switches the gate off, so a test that wants either otherwise changes
 * it afterwards. The helpers build on each other: openSettings() uses openMenu(), and answerGate()
 * uses gate() and tapOn(), which goes through centreOf().
 */
#include "game/menus/MenuTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/GrownUpGate.h"
#include "core/Language.h"
#include "menus/MenuGame.h"
#include "menus/SettingLayer.h"

#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"

namespace testing_support {

void MenuTest::SetUp() {
    WithEmptyScene::SetUp();
    if (HasFatalFailure()) return;
    session().config().resourceDir = "resources-large";
    useLanguage("fa");
    switchGate(false);
    stage = engine::Layer::create();
    scene->addChild(stage, 0, "stageLayer");
}

void MenuTest::TearDown() {
    // Removes what tests stored, such as the gate switch or an endpoint, so the next one starts
    // without it.
    engine::Settings::getInstance()->clear();
    WithEmptyScene::TearDown();
}

void MenuTest::useLanguage(const std::string& code) {
    session().language().changeLanguage(code);
    session().language().LoadGameSetting();
}

void MenuTest::switchGate(bool on) {
    engine::Settings::getInstance()->setString(engine::Settings::GROWN_UP_GATE, on ? "true" : "false");
}

MenuGame* MenuTest::openMenu() {
    MenuGame* menu = MenuGame::open(session(), stage);
    wait(0.3f);
    return menu;
}

// Uses a menu that is already open and opens one only if there is none. Returns null if the row
// led to no settings dialog.
SettingLayer* MenuTest::openSettings(int row) {
    MenuGame* menu = stage->getChildByName<MenuGame>("MenuGame");
    if (!menu) menu = openMenu();
    menu->touchRow(row);
    // A frame for the row's call, 0.4 s of opening and the tabs' pop-in.
    wait(1.5f);
    return stage->getChildByName<SettingLayer>("SettingLayer");
}

// Takes the middle in the node's own coordinates, (50, 20) for a node 100 by 40, and converts it,
// so parents' positions and scales are taken in.
engine::Vec2 MenuTest::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void MenuTest::tapOn(const engine::Node* node) {
    // A null node fails the test but returns only from this helper; the caller carries on.
    ASSERT_NE(node, nullptr);
    tap(centreOf(node));
    frames(2);
}

GrownUpGate* MenuTest::gate() const {
    return find<GrownUpGate>("GrownUpGate");
}

void MenuTest::answerGate(bool right) {
    GrownUpGate* open = gate();
    ASSERT_NE(open, nullptr);
    // The right answer is the product of the two numbers, and the wrong one is one more. For 6 and
    // 7 the keys are 4, 2 and OK, or 4, 3 and OK.
    const int answer = open->getFirst() * open->getSecond() + (right ? 0 : 1);
    for (const char digit : std::to_string(answer)) {
        tapOn(open->getPanel()->getChildByTag(GrownUpGate::KEY_TAG_BASE + (digit - '0')));
    }
    tapOn(open->getPanel()->getChildByTag(GrownUpGate::OK_TAG));
    frames(2);
}

} // namespace testing_support
