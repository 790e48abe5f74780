/*
 * Drives the account dialog and the profile dialog by touch and back key, as a player would from
 * the stage's menu. The first fixture opens the account dialog and looks for the sub-dialogs among
 * its children; the second opens the profile through the avatar and reads the choice back from the
 * store. Dialogs and tiles are animated, so the tests wait between a tap and the check that
 * follows it.
 */
#include "game/menus/MenuTest.h"

#include "app/GameSession.h"
#include "menus/MenuGame.h"
#include "rewards/AccountLayer.h"
#include "rewards/MedalsLayer.h"
#include "rewards/Messenger.h"
#include "rewards/ProfileLayer.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

class AccountLayerTest : public testing_support::MenuTest {
protected:
    // The dialog is looked up by name on the stage one frame after the touch. It comes back null
    // if the row opened nothing, so callers assert on it first.
    AccountLayer* openAccount() {
        openMenu()->touchRow(1);
        frames(1);
        return stage->getChildByName<AccountLayer>("AccountLayer");
    }
    // Returns the first child of type T, or null. The null serves the tests too, as the sign that
    // no such dialog is open.
    template <typename T>
    T* subDialog(AccountLayer* account) const {
        for (Node* child : account->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
};

TEST_F(AccountLayerTest, TheTilesPopInOneAfterTheOtherOnceThePulseHasEnded) {
    AccountLayer* account = openAccount();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->insigniaTile->getScale(), 0);
    // At 0.41 s the first tile is growing and the last has not begun; at 1.01 s all three must
    // have reached full size.
    wait(0.41f);
    EXPECT_GT(account->insigniaTile->getScale(), 0);
    EXPECT_EQ(account->diamondTile->getScale(), 0);
    wait(0.6f);
    for (const myButton* tile : {account->insigniaTile, account->messengerTile, account->diamondTile}) {
        EXPECT_FLOAT_EQ(tile->getScale(), 1.0f);
    }
}

TEST_F(AccountLayerTest, EachTileOpensItsDialog) {
    AccountLayer* account = openAccount();
    // Longer than the 1.01 s by which the pop-in test finds the tiles at full size.
    wait(1.2f);
    tapOn(account->insigniaTile);
    wait(0.3f);
    MedalsLayer* medals = subDialog<MedalsLayer>(account);
    ASSERT_NE(medals, nullptr);
    EXPECT_EQ(medals->medalMode, 1) << "the insignia opens the category medals";
    // The medal dialog has to be gone before the next tap: both medal modes use the same type, and
    // subDialog() would return the old one.
    keyBack();
    wait(0.4f);

    tapOn(account->diamondTile);
    wait(0.3f);
    medals = subDialog<MedalsLayer>(account);
    ASSERT_NE(medals, nullptr);
    EXPECT_EQ(medals->medalMode, 0) << "the diamond opens the gem medals";
    keyBack();
    wait(0.4f);

    tapOn(account->messengerTile);
    wait(0.3f);
    EXPECT_NE(subDialog<Messenger>(account), nullptr);
}

TEST_F(AccountLayerTest, AReleaseOffTheTileOpensNothing) {
    AccountLayer* account = openAccount();
    wait(1.2f);
    const Vec2 on = centreOf(account->diamondTile);
    touchDown(on);
    frames(2);
    // The finger goes down on the tile and leaves it by 200 units before it lifts, so the tile
    // must shrink back to scale 1 without acting.
    touchMove(on + Vec2(0, 200));
    frames(2);
    touchUp(on + Vec2(0, 200));
    wait(0.4f);
    EXPECT_EQ(subDialog<MedalsLayer>(account), nullptr);
    EXPECT_FLOAT_EQ(account->diamondTile->getScale(), 1.0f);
}

class ProfileLayerTest : public testing_support::MenuTest {
protected:
    KeyValueStore* store() const { return KeyValueStore::getInstance(); }
    ProfileLayer* openProfile() {
        tapOn(openMenu()->getAvatar());
        wait(0.5f);
        return stage->getChildByName<ProfileLayer>("ProfileLayer");
    }
    // The chosen avatar is known by the picture its menu item shows.
    static bool marked(const MenuItemImage* item) {
        return item->getNormalImage()->getTextureFile().ends_with("/selectedLang.png");
    }
};

TEST_F(ProfileLayerTest, ChoosingTheGirlStoresHerAndRebuildsTheMap) {
    store()->setBoolForKey("isBoyProfile", true);
    store()->setBoolForKey("isGirlProfile", false);
    ProfileLayer* profile = openProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(marked(profile->boyItem));
    EXPECT_FALSE(marked(profile->girlItem));
    tapOn(profile->girlItem);
    // The defaults are the opposite of what is expected, so a missing key fails the test as a
    // wrong value does.
    EXPECT_FALSE(store()->getBoolForKey("isBoyProfile", true));
    EXPECT_TRUE(store()->getBoolForKey("isGirlProfile", false));
    EXPECT_TRUE(marked(profile->girlItem));
    EXPECT_FALSE(marked(profile->boyItem));
    wait(1.2f);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene) << "a new stage map";
    // The fixture's scene and stage still point at the old map, so the stage layer is looked up
    // afresh in the running scene.
    auto* stageLayer = findByName("stageLayer");
    ASSERT_NE(stageLayer, nullptr);
    MenuGame* menu = MenuGame::open(session(), stageLayer);
    EXPECT_TRUE(menu->getAvatar()->getNormalTextureFile().ends_with("/AvatarGirl.png"));
}

TEST_F(ProfileLayerTest, TheBackKeyClosesItWithoutChangingTheAvatar) {
    store()->setBoolForKey("isBoyProfile", true);
    openProfile();
    keyBack();
    wait(0.4f);
    EXPECT_EQ(stage->getChildByName("ProfileLayer"), nullptr);
    EXPECT_TRUE(store()->getBoolForKey("isBoyProfile", false));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
}

} // namespace
