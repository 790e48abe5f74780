/*
 * Checks the medal dialog on two levels: the page data that readPages() works out from the store,
 * and the dialog built over the account dialog. Mode 0 counts gems and mode 1 counts the medal
 * flags of three categories. The data tests write keys and call readPages() directly, while the
 * dialog tests set the store first, then open the dialogs and read the widgets by their child
 * names. Closing goes in reverse order, the medals first and then the account dialog.
 */
#include "game/menus/MenuTest.h"

#include "app/GameSession.h"
#include "core/ButtonTTF.h"
#include "core/Language.h"
#include "rewards/AccountLayer.h"
#include "rewards/MedalsLayer.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"

#include <string>

using namespace engine;

namespace {

class MedalsLayerTest : public testing_support::MenuTest {
protected:
    KeyValueStore* store() const { return KeyValueStore::getInstance(); }
    // Both ends are included. A range whose last is below its first, such as 0 to -1, sets
    // nothing.
    static void setFlags(int first, int last) {
        for (int n = first; n <= last; ++n) KeyValueStore::getInstance()->setBoolForKey("medal_" + std::to_string(n), true);
    }

    // The account dialog open over the stage, and one of its medal dialogs over it.
    MedalsLayer* openMedals(int mode) {
        // Kept in the field because the back key test inspects the account dialog after the medals
        // have closed over it.
        account = AccountLayer::initAccount(session());
        DialogLayer::openMenuDialog(account, stage, "AccountLayer", false);
        wait(1.0f);
        auto* medals = MedalsLayer::initMedal(session(), mode);
        DialogLayer::openAccountSubDialog(medals, account);
        frames(2);
        return medals;
    }

    // The page must have a widget child named "medal", since the result of the cast is used
    // unchecked.
    static bool medalEnabled(const ui::Layout* page) {
        return dynamic_cast<const ui::Widget*>(page->getChildByName("medal"))->isEnabled();
    }
    // Captions are either a plain Label or the title of a ButtonTTF. A missing child, or one of
    // another type, gives an empty string, which no caption check here accepts.
    static std::string text(const ui::Layout* page, const char* name) {
        const Node* node = page->getChildByName(name);
        if (const auto* label = dynamic_cast<const Label*>(node)) return label->getString();
        if (const auto* button = dynamic_cast<const ButtonTTF*>(node)) return button->titleLabel->getString();
        return "";
    }
    // For 5 of 7 this gives " 5 ", the translated word and " 7 " in one string, as the caption
    // holds it.
    std::string progress(int count, int goal) {
        // Persian captions: the words stay, the numbers are " %d ".
        return " " + std::to_string(count) + " " + session().language().ui_getTranslate("from") + " " +
               std::to_string(goal) + " ";
    }

    AccountLayer* account = nullptr;
};

TEST_F(MedalsLayerTest, EachPageCountsItsOwnGemsAgainstItsOwnGoal) {
    const struct {
        int bronze, silver, gold;
    } cases[] = {{0, 0, 0}, {3, 2, 1}, {60, 9, 4}};
    // The last case goes past the goals of 50, 5 and 1. Progress is not capped: 60 bronze gems
    // read as 60 of 50 and earn 600 points.
    for (const auto& c : cases) {
        store()->setIntegerForKey("Bronz_Gem", c.bronze);
        store()->setIntegerForKey("Silver_Gem", c.silver);
        store()->setIntegerForKey("Gold_Gem", c.gold);
        const auto pages = MedalsLayer::readPages(session().store(), 0);
        ASSERT_EQ(pages.size(), 3u);
        const int counts[] = {c.bronze, c.silver, c.gold};
        const int points[] = {c.bronze * 10, c.silver * 20, c.gold * 100};
        const int goals[] = {50, 5, 1};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pages[i].image, i + 1);
            // Gem pages are enabled even with no gems at all, unlike the category pages.
            EXPECT_TRUE(pages[i].enabled);
            EXPECT_EQ(pages[i].points, points[i]) << i;
            EXPECT_EQ(pages[i].progress, counts[i]) << i;
            EXPECT_EQ(pages[i].goal, goals[i]) << i;
        }
    }
}

TEST_F(MedalsLayerTest, CategoryMedalsNeedEveryFlagOfTheirCategory) {
    const struct {
        const char* why;
        int first, last;
        bool enabled[3];
        int earned[3];
    } cases[] = {
        {"a fresh store", 0, -1, {false, false, false}, {0, 0, 0}},
        {"category 1 complete", 1, 6, {true, false, false}, {6, 0, 0}},
        {"five of the seven of category 2", 7, 11, {false, false, false}, {0, 5, 0}},
        {"everything", 1, 18, {true, true, true}, {6, 7, 5}},
    };
    // The goals are the sizes of the categories and add up to the 18 flags.
    const int goals[] = {6, 7, 5};
    for (const auto& c : cases) {
        // The store outlives each case, so all 18 flags are cleared before the case sets its own.
        for (int n = 1; n <= 18; ++n) store()->setBoolForKey("medal_" + std::to_string(n), false);
        setFlags(c.first, c.last);
        const auto pages = MedalsLayer::readPages(session().store(), 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pages[i].image, i + 4);
            EXPECT_EQ(pages[i].enabled, c.enabled[i]) << c.why << " " << i;
            // Points come per medal, not per finished category: five of seven earn 50 points while
            // the page stays disabled.
            EXPECT_EQ(pages[i].points, c.earned[i] * 10) << c.why << " " << i;
            EXPECT_EQ(pages[i].progress, c.earned[i]) << c.why << " " << i;
            EXPECT_EQ(pages[i].goal, goals[i]) << c.why << " " << i;
        }
    }
}

TEST_F(MedalsLayerTest, ThePagesShowWhatTheStoreHolds) {
    // The first category is full, the second has five of its seven and the third none, so the
    // three pages differ.
    setFlags(1, 6);
    setFlags(7, 11);
    MedalsLayer* medals = openMedals(1);
    const auto& pages = medals->getPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(medalEnabled(pages[0]));
    EXPECT_FALSE(medalEnabled(pages[1]));
    // The spaces are part of the search, so that 160 or 600 would not pass for 60.
    EXPECT_NE(text(pages[0], "points").find(" 60 "), std::string::npos) << text(pages[0], "points");
    EXPECT_NE(text(pages[1], "points").find(" 50 "), std::string::npos);
    EXPECT_NE(text(pages[0], "progress").find(progress(6, 6)), std::string::npos) << text(pages[0], "progress");
    EXPECT_NE(text(pages[1], "progress").find(progress(5, 7)), std::string::npos) << text(pages[1], "progress");
    EXPECT_NE(text(pages[2], "progress").find(progress(0, 5)), std::string::npos) << text(pages[2], "progress");
    EXPECT_EQ(text(pages[0], "title"), session().language().getTrnsMedalCat("medal_cat_1"));
}

TEST_F(MedalsLayerTest, ArrowsTurnOnePageAtATimeAndStopAtTheEnds) {
    for (const char* code : {"en", "fa"}) {
        useLanguage(code);
        MedalsLayer* medals = openMedals(0);
        // Arrow 1 leads forward and arrow 0 back. The forward arrow is expected left of x = 640
        // for "fa" and not for "en".
        const bool rtl = std::string(code) == "fa";
        // Right-to-left readers go forward with the left arrow.
        EXPECT_EQ(medals->getArrow(1)->getPositionX() < 640, rtl) << code;
        EXPECT_FALSE(medals->getArrow(0)->isEnabled()) << code;
        // There is no wait between the two taps, so the second lands during the turn and must be
        // dropped, not queued.
        tapOn(medals->getArrow(1));
        tapOn(medals->getArrow(1));
        wait(0.6f);
        EXPECT_EQ(medals->getCurrentPage(), 1) << code << ": the second tap came while the page turned";
        EXPECT_TRUE(medals->getPages()[1]->isVisible());
        EXPECT_FALSE(medals->getPages()[0]->isVisible());
        tapOn(medals->getArrow(1));
        wait(0.6f);
        EXPECT_EQ(medals->getCurrentPage(), 2) << code;
        EXPECT_FALSE(medals->getArrow(1)->isEnabled()) << code;
        EXPECT_TRUE(medals->getArrow(0)->isEnabled()) << code;
        // One back key for the medals and one for the account dialog, so the next language starts
        // from the bare stage.
        keyBack();
        wait(0.4f);
        keyBack();
        wait(0.5f);
    }
}

TEST_F(MedalsLayerTest, TheBackKeyGivesTheAccountDialogItsBackdropAndInput) {
    openMedals(0);
    // The account dialog's own backdrop goes fully transparent while a sub-dialog lies over it,
    // and must return to its usual opacity when that closes.
    Node* backdrop = account->getChildByName("blurAccountLayer");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getOpacity(), 0);
    keyBack();
    wait(0.4f);
    EXPECT_EQ(backdrop->getOpacity(), DialogLayer::BACKDROP_OPACITY);
    // A second back key can close the account dialog only if it has its input again.
    keyBack();
    wait(0.4f);
    EXPECT_EQ(stage->getChildByName("AccountLayer"), nullptr) << "the account dialog took the second back key";
}

} // namespace
