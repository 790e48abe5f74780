/*
 * Opens the messenger over the account dialog and checks its five pages, one for each prophet.
 * Each page holds a list with an item per medal, lit when that medal's flag is in the store. The
 * last test turns the pages with the arrows and follows the index, the visibility and the opacity
 * of the pages.
 */
#include "game/menus/MenuTest.h"

#include "app/GameSession.h"
#include "rewards/AccountLayer.h"
#include "rewards/Messenger.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/ui/ListView.h"

#include <string>

using namespace engine;

namespace {

class MessengerTest : public testing_support::MenuTest {
protected:
    Messenger* openMessenger() {
        auto* account = AccountLayer::initAccount(session());
        DialogLayer::openMenuDialog(account, stage, "AccountLayer", false);
        wait(1.0f);
        auto* messenger = Messenger::initMessenger(session());
        DialogLayer::openAccountSubDialog(messenger, account);
        frames(2);
        return messenger;
    }
    // Pages are numbered from 0, and each carries its list as a child named "list".
    static ui::ListView* list(Messenger* messenger, int page) {
        return dynamic_cast<ui::ListView*>(messenger->pages[static_cast<std::size_t>(page)]->getChildByName("list"));
    }
    // An item counts as lit when it has both the enabled background and a visible mark.
    static bool lit(ui::Widget* item) {
        auto* layout = dynamic_cast<ui::Layout*>(item);
        return layout->getBackGroundImageFile().ends_with("/messengerItemListEnable.png") &&
               layout->getChildByName("mark")->isVisible();
    }
};

TEST_F(MessengerTest, EachProphetListsTheMedalsOfItsRange) {
    // With a single flag set, exactly one item over all five pages may be lit.
    KeyValueStore::getInstance()->setBoolForKey("medal_3", true);
    Messenger* messenger = openMessenger();
    ASSERT_EQ(messenger->pages.size(), 5u);
    // The demo texts' ranges: 1-4, 5-7, 8-11, 12-14, 15-18.
    const std::size_t sizes[] = {4, 3, 4, 3, 4};
    int lights = 0;
    for (int page = 0; page < 5; ++page) {
        // The sizes add up to 18, an item for each medal. Medal 3 in the range 1-4 sits at index 3
        // - 1 = 2.
        const auto items = list(messenger, page)->getItems();
        ASSERT_EQ(items.size(), sizes[page]) << page;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (lit(items[i])) {
                ++lights;
                EXPECT_EQ(page, 0);
                EXPECT_EQ(i, 2u) << "medal 3 is the third of prophet 1";
            }
        }
    }
    EXPECT_EQ(lights, 1);
}

TEST_F(MessengerTest, WithNoMedalsEveryItemIsDark) {
    Messenger* messenger = openMessenger();
    for (int page = 0; page < 5; ++page) {
        for (ui::Widget* item : list(messenger, page)->getItems()) EXPECT_FALSE(lit(item)) << page;
    }
}

TEST_F(MessengerTest, ItOpensOnTheLastProphetAndTurnsOnePageATap) {
    Messenger* messenger = openMessenger();
    // The index starts at 0, so 4 is the last of five pages. Arrow 1 lowers it and arrow 0 raises
    // it.
    EXPECT_EQ(messenger->getCurrentIndex(), 4);
    EXPECT_FALSE(messenger->getArrow(0)->isEnabled()) << "no page above the last";
    tapOn(messenger->getArrow(1));
    tapOn(messenger->getArrow(1));
    wait(0.5f);
    EXPECT_EQ(messenger->getCurrentIndex(), 3) << "the second tap came while the page turned";
    for (int page = 0; page < 5; ++page) EXPECT_EQ(messenger->pages[page]->isVisible(), page == 3) << page;
    // Each tap gets its own wait here, so all three count and the index goes from 3 to 0.
    for (int i = 0; i < 3; ++i) {
        tapOn(messenger->getArrow(1));
        wait(0.5f);
    }
    EXPECT_EQ(messenger->getCurrentIndex(), 0);
    EXPECT_FALSE(messenger->getArrow(1)->isEnabled());
    // Leaving the first page and coming back makes it go through a turn in both directions, after
    // which it must be opaque again.
    tapOn(messenger->getArrow(0));
    wait(0.5f);
    EXPECT_EQ(messenger->getCurrentIndex(), 1);
    tapOn(messenger->getArrow(1));
    wait(0.5f);
    EXPECT_EQ(messenger->getCurrentIndex(), 0);
    EXPECT_EQ(messenger->pages[0]->getOpacity(), 255) << "the first page again, fully opaque";
}

} // namespace
