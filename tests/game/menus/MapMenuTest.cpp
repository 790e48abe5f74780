/*
 * Changes the language and the avatar through the menus and checks the result on a real stage map.
 * Both tests open the map, go through the side menu to a dialog, tap a choice and wait for the map
 * to show it. Nodes are looked up by name again after a change, because a rebuilt map no longer
 * holds the old ones. Values needed across a rebuild are copied out first.
 */
#include "game/stage/StageTest.h"

#include "app/GameSession.h"
#include "core/Language.h"
#include "menus/MenuGame.h"
#include "menus/SettingLayer.h"
#include "rewards/ProfileLayer.h"

#include "engine/platform/Settings.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The menus over the real stage map: what they change shows on the map they rebuild.
class MapMenuTest : public testing_support::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The gate is on when nothing is stored, so it is switched off explicitly to keep its
        // question out of these taps.
        Settings::getInstance()->setString(Settings::GROWN_UP_GATE, "false");
    }
    void TearDown() override {
        // Drops the stored gate setting so that it doesn't carry over into the next test.
        Settings::getInstance()->clear();
        StageTest::TearDown();
    }

    MenuGame* openMenu() {
        tap(worldCentre(find<Node>("menuStage")));
        wait(0.3f);
        return find<MenuGame>("MenuGame");
    }
    // Goes through menu row 3 to page 1 of the settings, where the tag picks the language: the
    // tests use 1 for Persian and 3 for English. The last wait covers the rebuilding of the map.
    void chooseLanguage(int tag) {
        openMenu()->touchRow(3);
        wait(1.5f);
        auto* dialog = find<SettingLayer>("SettingLayer");
        ASSERT_NE(dialog, nullptr);
        for (Node* child : dialog->getPage(1)->getChildren()) {
            if (auto* menu = dynamic_cast<Menu*>(child)) tap(worldCentre(menu->getChildByTag(tag)));
        }
        wait(1.5f);
    }
    // Needs a map with its "points" plate on screen. A missing avatar sprite gives an empty path,
    // which fails the comparisons.
    std::string plateAvatar() const {
        const auto* avatar = dynamic_cast<const Sprite*>(find<Node>("points")->getChildByName("avatar"));
        return avatar ? avatar->getTextureFile() : "";
    }
};

TEST_F(MapMenuTest, ALanguageChangeRebuildsTheMapMirroredWithTheMenuClosed) {
    openMap();
    const float persianX = worldCentre(find<Node>("menuStage")).x;
    // Kept only to compare addresses: the old map may be gone after the change, so it must not be
    // used.
    const StageScene* persianMap = map();
    chooseLanguage(3);
    EXPECT_NE(map(), persianMap) << "a new map";
    EXPECT_EQ(find<Node>("MenuGame"), nullptr) << "with the menu closed";
    EXPECT_EQ(store()->getStringForKey("lang"), "en");
    // The fallback is true, so false can only come from a value that was really stored.
    EXPECT_FALSE(store()->getBoolForKey("isRTL", true));
    const float englishX = worldCentre(find<Node>("menuStage")).x;
    // Mirroring on a screen 1280 wide turns x into 1280 - x: a button at 1200 moves to 80.
    EXPECT_NEAR(englishX, 1280 - persianX, 2) << "the menu button stands on the other side";

    // The new map's menu comes from the left now, in English.
    MenuGame* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_LT(menu->getSidePanel()->getPositionX(), 640);
    EXPECT_EQ(menu->getNameLabel()->getString(), session().language().ui_getTranslate("user"));
    EXPECT_EQ(menu->getNameLabel()->getString(), "Little friend");

    keyBack();
    wait(0.3f);
    chooseLanguage(1);
    EXPECT_EQ(store()->getStringForKey("lang"), "fa");
    EXPECT_NEAR(worldCentre(find<Node>("menuStage")).x, persianX, 2);
}

TEST_F(MapMenuTest, TheChosenAvatarShowsOnTheScorePlateAndInTheMenu) {
    openMap();
    EXPECT_TRUE(plateAvatar().ends_with("/boy.png"));
    tap(worldCentre(openMenu()->getAvatar()));
    wait(0.5f);
    auto* profile = find<ProfileLayer>("ProfileLayer");
    ASSERT_NE(profile, nullptr);
    tap(worldCentre(profile->girlItem));
    wait(1.5f);
    // The slash makes the whole file name count: "AvatarGirl.png" also ends in "Girl.png", but not
    // in "/Girl.png".
    EXPECT_TRUE(plateAvatar().ends_with("/Girl.png")) << plateAvatar();
    EXPECT_TRUE(openMenu()->getAvatar()->getNormalTextureFile().ends_with("/AvatarGirl.png"));
}

} // namespace
