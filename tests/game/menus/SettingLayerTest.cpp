/*
 * Drives the settings dialog by taps and judges it by what a player would see and what is stored:
 * the picture a button carries, page visibility, positions, key-value entries and the state of the
 * audio engine. A test usually opens the dialog with openSettings, moves to a page with openTab,
 * finds a switch by its tag with item, taps it and compares its picture with shows. The profile
 * tests build on the same helpers and add typing into named fields. Pages and fields move over
 * time, so the waits are part of the checks: looking too early would find them halfway.
 */
#include "game/menus/MenuTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/GrownUpGate.h"
#include "core/Language.h"
#include "menus/MenuGame.h"
#include "menus/SettingLayer.h"
#include "story/DescriptionLayer.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/TextField.h"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

class SettingLayerTest : public testing_support::MenuTest {
protected:
    KeyValueStore* store() const { return KeyValueStore::getInstance(); }

    // Compares the end of the texture path, with the slash put in front, so the folder doesn't
    // matter but the file name must match whole: "x/unselectedLang.png" would not pass for
    // "selectedLang.png". Tabs are buttons and switches are sprite items, hence the two casts. A
    // null node fails both casts and gives false, so a missing item fails an EXPECT_TRUE instead
    // of crashing it.
    static bool shows(const Node* node, const std::string& picture) {
        if (const auto* button = dynamic_cast<const ui::Button*>(node)) {
            return button->getNormalTextureFile().ends_with("/" + picture);
        }
        if (const auto* item = dynamic_cast<const MenuItemSprite*>(node)) {
            return item->getNormalImage() && item->getNormalImage()->getTextureFile().ends_with("/" + picture);
        }
        return false;
    }
    // The menu item of that tag on the page.
    static MenuItem* item(const Node* page, int tag) {
        // Looks only at menus directly under the page and at their direct children; the first menu
        // holding the tag wins. Tags are per page, so item 1 is Persian on page 1, the effects
        // switch on page 2 and the save button on page 3.
        for (Node* child : page->getChildren()) {
            if (auto* menu = dynamic_cast<Menu*>(child)) {
                if (auto* found = dynamic_cast<MenuItem*>(menu->getChildByTag(tag))) return found;
            }
        }
        return nullptr;
    }
    // With the gate switched on and now open, it returns at once, because the page can't change
    // before the caller answers. In the other cases, including a tab that has no gate, it waits
    // for the page change to finish.
    void openTab(SettingLayer* dialog, int tag) {
        tapOn(dialog->getTab(tag));
        if (GrownUpGate::isSwitchedOn() && gate()) return;
        wait(0.3f);
    }
};

// Nothing is stored beforehand, so this pins the default: of the three language items just the
// first carries the chosen picture. The opacity check makes sure the first page is fully shown and
// not left partway through a fade.
TEST_F(SettingLayerTest, WithNoLanguageStoredPersianShowsAsChosen) {
    SettingLayer* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shows(item(dialog->getPage(1), 1), "selectedLang.png"));
    EXPECT_TRUE(shows(item(dialog->getPage(1), 2), "diselectLang.png"));
    EXPECT_TRUE(shows(item(dialog->getPage(1), 3), "diselectLang.png"));
    EXPECT_TRUE(dialog->getPage(1)->isVisible());
    EXPECT_EQ(dialog->getPage(1)->getOpacity(), 255);
}

TEST_F(SettingLayerTest, MenuRowFourOpensOnTheAboutPage) {
    SettingLayer* dialog = openSettings(4);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCurrentTab(), 4);
    EXPECT_TRUE(dialog->getPage(4)->isVisible());
    EXPECT_FALSE(dialog->getPage(1)->isVisible());
    EXPECT_TRUE(shows(dialog->getTab(4), "btnSettingPressed.png"));
    EXPECT_TRUE(shows(dialog->getTab(1), "btnSetting.png"));
    // The about text keeps to the reading side: Persian from the right.
    const std::string about = session().language().ui_getTranslate("about_content");
    const Label* text = nullptr;
    // A std::function, since the lambda has to call itself to walk the whole tree under the page.
    // It matches on the exact translated text, so it doesn't depend on how deep the label sits; if
    // several match, the last one visited is kept.
    const std::function<void(Node*)> find = [&](Node* node) {
        if (auto* label = dynamic_cast<Label*>(node); label && label->getString() == about) text = label;
        for (Node* child : node->getChildren()) find(child);
    };
    find(dialog->getPage(4));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getHorizontalAlignment(), TextHAlignment::Right);
}

TEST_F(SettingLayerTest, TabsStandOnTheReadingSideAndPagesOnTheOther) {
    // Both comparisons are held against rtl, so one line covers both directions: for "fa" the tab
    // must be right of 640 and the page left of it, for "en" neither may be true. Here 640 serves
    // as the dividing line between the sides.
    for (const char* code : {"fa", "en"}) {
        useLanguage(code);
        const bool rtl = std::string(code) == "fa";
        SettingLayer* dialog = openSettings();
        ASSERT_NE(dialog, nullptr) << code;
        EXPECT_EQ(dialog->getTab(1)->getPositionX() > 640, rtl) << code;
        EXPECT_EQ(dialog->getPage(1)->getPositionX() < 640, rtl) << code;
        // The first back key takes away the dialog and the second the menu, each with time to
        // leave, so the next language starts from the bare stage and not from a dialog laid out
        // for the previous one.
        keyBack();
        wait(0.4f);
        keyBack();
        wait(0.2f);
    }
}

TEST_F(SettingLayerTest, QuickTabTouchesLeaveOnlyTheLastPageShowing) {
    SettingLayer* dialog = openSettings();
    // The second tap follows with no wait, so the change to page 2 is still under way when page 4
    // is asked for. Only after both had time to end does the loop demand that page 4 shows and
    // pages 1, 2, 3 and 5 don't.
    tapOn(dialog->getTab(2));
    tapOn(dialog->getTab(4));
    wait(0.5f);
    for (int tag = 1; tag <= 5; ++tag) EXPECT_EQ(dialog->getPage(tag)->isVisible(), tag == 4) << tag;
    EXPECT_TRUE(shows(dialog->getTab(4), "btnSettingPressed.png"));
    EXPECT_TRUE(shows(dialog->getTab(2), "btnSetting.png"));
    // The current tab touched again keeps its chosen look.
    openTab(dialog, 4);
    EXPECT_TRUE(shows(dialog->getTab(4), "btnSettingPressed.png"));
    EXPECT_TRUE(dialog->getPage(4)->isVisible());
}

TEST_F(SettingLayerTest, TheSwitchesTakeEffectAtOnceAndPersist) {
    // Both keys are stored before the dialog is opened, so that the switches start from a known
    // "on" and a single tap has to bring each to 0.
    store()->setIntegerForKey("Sound", 1);
    store()->setIntegerForKey("Music", 1);
    session().config().stageMusicPath = "sound/click.mp3";
    AudioEngine* audio = AudioEngine::getInstance();
    // The sound is looped so that it is still playing when the switch is tapped; a short one
    // played once could end by itself and the stop would prove nothing.
    const int playing = audio->play2d("sound/click.mp3", true);
    ASSERT_NE(playing, AudioEngine::INVALID_AUDIO_ID);

    SettingLayer* dialog = openSettings();
    openTab(dialog, 2);
    Node* page = dialog->getPage(2);
    EXPECT_TRUE(shows(item(page, 1), "enable.png"));
    EXPECT_TRUE(shows(item(page, 2), "enable.png"));

    tapOn(item(page, 2));
    EXPECT_EQ(store()->getIntegerForKey("Music"), 0);
    EXPECT_TRUE(shows(item(page, 2), "disable.png"));
    EXPECT_EQ(audio->getState(playing), AudioEngine::AudioState::Error) << "stopped at once";

    tapOn(item(page, 2));
    EXPECT_EQ(store()->getIntegerForKey("Music"), 1);
    // Switching on again is judged by the id kept in the config and not by the first one, which
    // was stopped above and reports Error. The music has to be playing right after the tap,
    // without leaving the page.
    EXPECT_EQ(audio->getState(session().config().backgroundMusicId), AudioEngine::AudioState::Playing);

    tapOn(item(page, 1));
    EXPECT_EQ(store()->getIntegerForKey("Sound"), 0);
    EXPECT_TRUE(shows(item(page, 1), "disable.png"));
    EXPECT_EQ(store()->getIntegerForKey("Music"), 1);
}

// The music switch stands under the music picture, the effects switch under the sound
// picture (they once stood the other way round).
TEST_F(SettingLayerTest, EachSoundSwitchStandsUnderThePictureOfWhatItSwitches) {
    store()->setIntegerForKey("Sound", 1);
    store()->setIntegerForKey("Music", 1);
    SettingLayer* dialog = openSettings();
    openTab(dialog, 2);
    Node* page = dialog->getPage(2);
    // Finds a picture among the page's direct children by its file name. A missing picture is
    // reported as a failure, and -1 is returned so the comparison that follows fails too. Both
    // returns are floats, as a lambda with a deduced return type needs.
    const auto pictureX = [&](const std::string& picture) {
        for (Node* child : page->getChildren()) {
            const auto* sprite = dynamic_cast<const Sprite*>(child);
            if (sprite && sprite->getTextureFile().ends_with("/" + picture)) return sprite->getPositionX();
        }
        ADD_FAILURE() << "no " << picture;
        return -1.f;
    };
    // The items are checked before their positions are read, as item gives null for a tag it can't
    // find. The positions are then compared exactly: the switch must share its picture's x, not
    // just be near it.
    ASSERT_TRUE(item(page, 1) && item(page, 2));
    EXPECT_EQ(item(page, 2)->getPositionX(), pictureX("musicIcon.png"));
    EXPECT_EQ(item(page, 1)->getPositionX(), pictureX("soundIcon.png"));
    tapOn(item(page, 2));
    EXPECT_EQ(store()->getIntegerForKey("Music"), 0) << "the switch under the music picture switches the music";
    EXPECT_EQ(store()->getIntegerForKey("Sound"), 1);
}

TEST_F(SettingLayerTest, ReadingAlongIsOnUntilSwitchedOffAndItsSwitchKeepsToItsKey) {
    SettingLayer* dialog = openSettings();
    openTab(dialog, 2);
    Node* page = dialog->getPage(2);
    MenuItem* readAlong = item(page, 3);
    ASSERT_NE(readAlong, nullptr);
    EXPECT_TRUE(shows(readAlong, "enable.png")) << "on before it was ever stored";
    // The switch itself is only a picture, so the page must also hold a label with the translated
    // name. Only direct children are searched, which means the label has to stand on the page
    // itself.
    const bool named = std::any_of(page->getChildren().begin(), page->getChildren().end(), [&](const Node* child) {
        const auto* label = dynamic_cast<const Label*>(child);
        return label && label->getString() == session().language().ui_getTranslate("read_along");
    });
    EXPECT_TRUE(named) << "the switch has no name beside it";

    // The default of -1 tells a key never written from a stored 0. If the read-along switch wrote
    // 0 to "Sound", the value would go from -1 or 1 to 0 and the comparison after the tap would
    // show it.
    const int sound = store()->getIntegerForKey("Sound", -1);
    const int music = store()->getIntegerForKey("Music", -1);
    tapOn(readAlong);
    EXPECT_EQ(store()->getIntegerForKey(DescriptionLayer::READ_ALONG_KEY, -1), 0);
    EXPECT_TRUE(shows(readAlong, "disable.png"));
    EXPECT_EQ(store()->getIntegerForKey("Sound", -1), sound) << "another switch's key was written";
    EXPECT_EQ(store()->getIntegerForKey("Music", -1), music) << "another switch's key was written";
    tapOn(readAlong);
    EXPECT_EQ(store()->getIntegerForKey(DescriptionLayer::READ_ALONG_KEY, -1), 1);
    EXPECT_TRUE(shows(readAlong, "enable.png"));
}

TEST_F(SettingLayerTest, ChoosingEnglishStoresItAndRebuildsTheMapLeftToRight) {
    // The map has been built before, as the menu is opened from it.
    store()->setBoolForKey("FirstLunch", false);
    openMenu();
    SettingLayer* dialog = openSettings();
    tapOn(item(dialog->getPage(1), 3));
    EXPECT_EQ(store()->getIntegerForKey("Language"), 3);
    EXPECT_EQ(store()->getStringForKey("lang"), "en");
    // Read with true as the default, so the check passes only if false was really written; a
    // missing key would come back as true and fail.
    EXPECT_FALSE(store()->getBoolForKey("isRTL", true));
    // Gives the change of scene time to finish. From here on the test looks nodes up by name,
    // because the menu, the dialog and the stage it held before belong to the scene that was
    // replaced.
    wait(1.2f);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene) << "a new stage scene";
    EXPECT_EQ(findByName("MenuGame"), nullptr) << "with the menu closed";
    EXPECT_NE(findByName("stageLayer"), nullptr);
}

// ----------------------------------------------------------------------------- profile

class ProfilePageTest : public SettingLayerTest {
protected:
    // Gives null when page 3 has no child of that name or the child isn't a text field. The fields
    // exist as soon as the dialog does: a saved profile is read back below without opening the
    // tab.
    ui::TextField* field(SettingLayer* dialog, const char* name) const {
        return dynamic_cast<ui::TextField*>(dialog->getPage(3)->getChildByName(name));
    }
    // Goes through the keyboard as a player would: focus, text, then leaving the field. Empty text
    // means the field is entered and left without input; it does not clear what was there.
    void typeInto(ui::TextField* target, const std::string& text) {
        target->attachWithIME();
        if (!text.empty()) TextInput::getInstance()->insertText(text);
        target->didNotSelectSelf();
    }
    void save(SettingLayer* dialog) {
        tapOn(item(dialog->getPage(3), 1));
        wait(0.4f);
    }
};

TEST_F(ProfilePageTest, SavingAProfile) {
    const std::string placeholder = session().language().ui_getTranslate("username");
    // The name decides whether the profile is kept. For "Sara" the name and e-mail are both
    // stored; for an empty name, or one equal to the placeholder, neither is, even though a proper
    // e-mail was typed.
    const struct {
        const char* why;
        std::string name;
        bool stored;
    } cases[] = {
        {"a name", "Sara", true},
        {"an empty name", "", false},
        {"the placeholder's text", placeholder, false},
    };
    for (const auto& c : cases) {
        // Put back for each case, as the first one sets it to true and the two refused names would
        // otherwise find that value still there.
        store()->setBoolForKey("registrationUser", false);
        MenuGame* menu = openMenu();
        SettingLayer* dialog = openSettings();
        openTab(dialog, 3);
        typeInto(field(dialog, "user"), c.name);
        typeInto(field(dialog, "email"), "sara@example.com");
        typeInto(field(dialog, "tel"), "");
        save(dialog);

        EXPECT_EQ(stage->getChildByName("SettingLayer"), nullptr) << c.why << ": the dialog closes";
        EXPECT_EQ(store()->getBoolForKey("registrationUser"), c.stored) << c.why;
        // With a refused name the "User" key and the menu's label both show the translated word
        // for "user", so the menu never stands without a name.
        const std::string expected = c.stored ? c.name : session().language().ui_getTranslate("user");
        EXPECT_EQ(store()->getStringForKey("User"), expected) << c.why;
        EXPECT_EQ(store()->getStringForKey("Email"), c.stored ? "sara@example.com" : "") << c.why;
        EXPECT_EQ(menu->getNameLabel()->getString(), expected) << c.why << ": the menu's label";
        if (c.stored) {
            // The stored profile comes back as placeholders and not as text, so the fields of a
            // reopened dialog start out empty and typing needs no clearing first.
            SettingLayer* again = openSettings();
            EXPECT_EQ(field(again, "user")->getPlaceHolder(), "Sara");
            EXPECT_EQ(field(again, "email")->getPlaceHolder(), "sara@example.com");
            keyBack();
            wait(0.4f);
        }
        keyBack();
        wait(0.2f);
        // Clears the address saved by the first case; the refused cases expect an empty "Email"
        // and would otherwise read the old one.
        store()->setStringForKey("Email", "");
    }
}

TEST_F(ProfilePageTest, AFieldRisesByAThirdOfItsHeightWithItsKeyboard) {
    const struct {
        const char* name;
        InputMode mode;
    } cases[] = {{"user", InputMode::SingleLine}, {"email", InputMode::EmailAddress}, {"tel", InputMode::PhoneNumber}};
    SettingLayer* dialog = openSettings();
    openTab(dialog, 3);
    for (const auto& c : cases) {
        ui::TextField* target = field(dialog, c.name);
        const float y = target->getPositionY();
        const float third = target->getContentSize().height / 3;
        tapOn(target);
        EXPECT_EQ(TextInput::getInstance()->getInputMode(), c.mode) << c.name;
        EXPECT_EQ(static_cast<int>(TextInput::getInstance()->getInputMode()), static_cast<int>(c.mode)) << c.name;
        // The rise is caught twice: at 0.1 s the field must be strictly between start and goal,
        // and at 0.25 s, past the 0.225 s it takes, exactly there. A field 60 high would end 20
        // above its start. It is then let down again before the next field is tried.
        wait(0.1f);
        EXPECT_GT(target->getPositionY(), y) << c.name << ": on its way";
        EXPECT_LT(target->getPositionY(), y + third) << c.name;
        wait(0.15f);
        EXPECT_FLOAT_EQ(target->getPositionY(), y + third) << c.name << ": after 0.225 s";
        target->didNotSelectSelf();
        wait(0.2f);
        EXPECT_FLOAT_EQ(target->getPositionY(), y) << c.name << ": back after 0.175 s";
    }
}

TEST_F(ProfilePageTest, ProfileFieldsTakeEightyCharacters) {
    SettingLayer* dialog = openSettings();
    openTab(dialog, 3);
    ui::TextField* name = field(dialog, "user");
    // Typed in one piece, 100 characters must leave 80: the surplus is cut off and the input isn't
    // refused as a whole.
    typeInto(name, std::string(100, 'x'));
    EXPECT_EQ(name->getStringLength(), 80u);
}

TEST_F(ProfilePageTest, TheProfileAndContactTabsOpenOnlyThroughTheGate) {
    switchGate(true);
    SettingLayer* dialog = openSettings();
    for (int tag : {3, 5}) {
        openTab(dialog, tag);
        ASSERT_NE(gate(), nullptr) << tag;
        // A wrong answer must leave the dialog on tab 1, with the asked page hidden. The same tab
        // is then tried again with the right answer, which shows that a refusal doesn't lock it.
        answerGate(false);
        wait(0.3f);
        EXPECT_EQ(dialog->getCurrentTab(), 1) << tag;
        EXPECT_FALSE(dialog->getPage(tag)->isVisible()) << tag;

        openTab(dialog, tag);
        answerGate(true);
        wait(0.3f);
        EXPECT_EQ(dialog->getCurrentTab(), tag);
        EXPECT_TRUE(dialog->getPage(tag)->isVisible()) << tag;
        // Back to the first tab, which has no gate, because the next round's wrong answer is
        // checked against tab 1 being current.
        openTab(dialog, 1);
        wait(0.3f);
    }
}

} // namespace
