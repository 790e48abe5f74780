/*
 * Opens the side menu on a bare stage and checks where its panel rests, what name and avatar it
 * shows, and how it passes input to dialogs and back. Stored values and the language are set
 * before the menu opens, and a loop closes and reopens it for each case. The waits let the slides
 * and dialogs finish. Back keys are sent one at a time, since the top layer takes the key and
 * leaves those beneath it alone.
 */
#include "game/menus/MenuTest.h"

#include "app/GameSession.h"
#include "core/Language.h"
#include "menus/MenuGame.h"
#include "menus/SettingLayer.h"
#include "rewards/AccountLayer.h"
#include "rewards/ProfileLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

class MenuGameTest : public testing_support::MenuTest {
protected:
    KeyValueStore* store() const { return KeyValueStore::getInstance(); }
    // Looks the menu up afresh on each call, so null means it has left the stage. Tests use this
    // instead of a kept pointer to see that it closed.
    MenuGame* menu() const { return stage->getChildByName<MenuGame>("MenuGame"); }
};

TEST_F(MenuGameTest, ThePanelComesInFromTheReadingSideAndRestsPastTheEdge) {
    const struct {
        const char* language;
        // The panel rests partly beyond its own edge of the 1280 screen. If it were 500 wide, it
        // would span 800 to 1300 in Persian and -35 to 465 in English.
        float left, right;
    } cases[] = {
        {"fa", 1280 + 20 - MenuGame::PANEL_WIDTH, 1280 + 20},
        {"en", -35, -35 + MenuGame::PANEL_WIDTH},
    };
    for (const auto& c : cases) {
        useLanguage(c.language);
        MenuGame* opened = MenuGame::open(session(), stage);
        // Read before any frame has run, so this is where the slide begins.
        const float startX = opened->getSidePanel()->getPositionX();
        EXPECT_TRUE(startX > 1280 || startX < 0) << c.language << ": starts off screen";
        wait(0.25f);
        const Rect box = opened->getSidePanel()->getBoundingBox();
        EXPECT_FLOAT_EQ(box.getMinX(), c.left) << c.language;
        EXPECT_FLOAT_EQ(box.getMaxX(), c.right) << c.language;
        keyBack();
        wait(0.2f);
        EXPECT_EQ(menu(), nullptr) << c.language;
    }
}

TEST_F(MenuGameTest, BeforeAnyProfileTheDefaultNameIsShownAndStored) {
    openMenu();
    const std::string name = session().language().ui_getTranslate("user");
    EXPECT_EQ(menu()->getNameLabel()->getString(), name);
    // Opening the menu also writes the default name to the store, so later readers of "User" find
    // it.
    EXPECT_EQ(store()->getStringForKey("User"), name);
}

TEST_F(MenuGameTest, ASavedProfileKeepsItsName) {
    // Both values are needed for this case: the flag marks the profile as saved, and the name is
    // what must then survive the opening.
    store()->setBoolForKey("registrationUser", true);
    store()->setStringForKey("User", "Sara");
    openMenu();
    EXPECT_EQ(menu()->getNameLabel()->getString(), "Sara");
}

TEST_F(MenuGameTest, TheAvatarIsTheChosenOne) {
    const struct {
        bool boy, girl;
        // With neither flag set the boy's picture is the fallback, as the third case shows.
        const char* picture;
    } cases[] = {{true, false, "Avatar.png"}, {false, true, "AvatarGirl.png"}, {false, false, "Avatar.png"}};
    for (const auto& c : cases) {
        store()->setBoolForKey("isBoyProfile", c.boy);
        store()->setBoolForKey("isGirlProfile", c.girl);
        openMenu();
        EXPECT_TRUE(menu()->getAvatar()->getNormalTextureFile().ends_with(std::string("/") + c.picture)) << c.picture;
        keyBack();
        wait(0.2f);
    }
}

TEST_F(MenuGameTest, ATapOnTheBlankPanelClosesItAndGivesTheStageItsInput) {
    int stageKeys = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&stageKeys](KeyCode, Event*) { ++stageKeys; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, stage);
    MenuGame* opened = openMenu();
    const Rect panel = opened->getSidePanel()->getBoundingBox();
    // A point 20 above the lower edge, in the middle of the panel, where no row takes the touch.
    tap({panel.getMidX(), panel.getMinY() + 20});
    wait(0.2f);
    EXPECT_EQ(menu(), nullptr);
    // With the menu gone the key must reach the stage's listener, and just once.
    keyBack();
    EXPECT_EQ(stageKeys, 1);
}

TEST_F(MenuGameTest, EachRowOpensItsDialogOverTheMenu) {
    const struct {
        int row;
        // Rows 3 and 4 both lead to SettingLayer, so the name alone can't tell which page they
        // show.
        const char* dialog;
    } cases[] = {{1, "AccountLayer"}, {3, "SettingLayer"}, {4, "SettingLayer"}};
    for (const auto& c : cases) {
        MenuGame* opened = openMenu();
        tapOn(opened->getSidePanel()->getChildByTag(c.row));
        wait(0.5f);
        EXPECT_NE(stage->getChildByName(c.dialog), nullptr) << c.row;
        // The same pointer shows that the menu was kept, not closed and opened again under the
        // dialog.
        EXPECT_EQ(menu(), opened) << c.row << ": the menu stays beneath";
        keyBack();
        wait(0.4f);
        EXPECT_EQ(stage->getChildByName(c.dialog), nullptr) << c.row;
        keyBack();
        wait(0.2f);
        EXPECT_EQ(menu(), nullptr) << c.row;
    }
}

TEST_F(MenuGameTest, TheAvatarOpensTheProfileDialog) {
    MenuGame* opened = openMenu();
    tapOn(opened->getAvatar());
    wait(0.5f);
    EXPECT_NE(stage->getChildByName<ProfileLayer>("ProfileLayer"), nullptr);
}

TEST_F(MenuGameTest, WithTheAccountDialogOpenTheBackKeyClosesOnlyTheDialog) {
    // Calls the row directly, without a tap. What is tested is the order of closing: one back key
    // takes the dialog only, a second the menu.
    openMenu()->touchRow(1);
    wait(0.5f);
    ASSERT_NE(stage->getChildByName<AccountLayer>("AccountLayer"), nullptr);
    keyBack();
    wait(0.4f);
    EXPECT_EQ(stage->getChildByName("AccountLayer"), nullptr);
    EXPECT_NE(menu(), nullptr);
    keyBack();
    wait(0.2f);
    EXPECT_EQ(menu(), nullptr);
}

} // namespace
