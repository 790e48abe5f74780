#include "game/support/GameTest.h"
#include "support/EmptyScene.h"

#include "app/GameSession.h"
#include "core/DialogLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const DialogStyle MENU_STYLE{DialogFamily::Menu};
const DialogStyle ACCOUNT_STYLE{DialogFamily::Menu, 1.0f, true, "blurAccountLayer"};
const DialogStyle SUB_STYLE{DialogFamily::AccountSubDialog, 0.01f, true, "", Node::INVALID_TAG, false};
const DialogStyle QUESTION_STYLE{DialogFamily::Story, 2.0f, false, "", 1000, false, 0.5f};
const DialogStyle RESULT_STYLE{DialogFamily::Story, 1.0f, true, "", 100, true, 0.2f};
const DialogStyle OVERLAY_STYLE{DialogFamily::Overlay, 1.0f, false, "", Node::INVALID_TAG, false};

// A dialog with a 400 x 300 panel in the middle of the screen and a button-like
// widget in the panel's middle that records its touch events.
class TestDialog : public DialogLayer {
public:
    static TestDialog* create(GameSession& session, const DialogStyle& style, std::vector<std::string>* journal) {
        auto* dialog = new TestDialog(session, style);
        dialog->init();
        dialog->journal_ = journal;
        ui::Layout* panel = ui::Layout::create();
        panel->setContentSize({400, 300});
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(640, 360);
        dialog->addChild(panel);
        dialog->setPanel(panel);
        ui::Widget* button = ui::Widget::create();
        button->setContentSize({100, 50});
        button->setPosition(200, 150);
        button->setTouchEnabled(true);
        button->addTouchEventListener([journal](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) journal->push_back("button");
        });
        panel->addChild(button);
        return autoreleased(dialog);
    }

private:
    TestDialog(GameSession& session, const DialogStyle& style) : DialogLayer(session, style) {}
    std::vector<std::string>* journal_ = nullptr;
};

class DialogLayerTest : public testing_support::WithEmptyScene<testing_support::GameTest> {
protected:
    void SetUp() override {
        WithEmptyScene::SetUp();
        if (HasFatalFailure()) return;
        stage = Layer::create();
        scene->addChild(stage);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, Event*) { journal.push_back("stage:back"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, stage);
    }

    TestDialog* openMenuDialog(const DialogStyle& style, const std::string& name) {
        TestDialog* dialog = TestDialog::create(session(), style, &journal);
        DialogLayer::openMenuDialog(dialog, stage, name, false);
        wait(0.4f);
        return dialog;
    }

    TestDialog* openMenu() {
        TestDialog* menu = TestDialog::create(session(), OVERLAY_STYLE, &journal);
        stage->addChild(menu, 1000, "MenuGame");
        return menu;
    }

    Layer* stage = nullptr;
    std::vector<std::string> journal;
};

TEST_F(DialogLayerTest, ATouchEndingInsideThePanelKeepsEachDialogOpenAndReachesItsButtonsOutsideClosesIt) {
    struct Case {
        const char* name;
        DialogStyle style;
    };
    const Case cases[] = {{"menu", MENU_STYLE}, {"question", QUESTION_STYLE}, {"result", RESULT_STYLE},
                          {"overlay", OVERLAY_STYLE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        TestDialog* dialog = TestDialog::create(session(), c.style, &journal);
        if (c.style.family == DialogFamily::Story) {
            DialogLayer::openStoryDialog(dialog, scene);
        } else {
            DialogLayer::openMenuDialog(dialog, stage, "Dialog", false);
        }
        wait(1);
        tap({640, 360});   // on the button
        tap({500, 250});   // inside the panel, beside the button
        frames(60);
        EXPECT_EQ(journal, std::vector<std::string>{"button"});
        EXPECT_EQ(dialog->getParent() != nullptr, true) << "closed by a touch inside";
        dialog->retain();
        tap({100, 100});  // outside
        wait(1);
        EXPECT_EQ(dialog->getParent(), nullptr) << "still open after a touch outside";
        dialog->release();
    }
}

TEST_F(DialogLayerTest, TheBackKeyClosesTheTopDialogFirstAndThenTheMenu) {
    openMenu();
    openMenuDialog(ACCOUNT_STYLE, "AccountLayer");
    keyBack();
    wait(0.5f);
    EXPECT_EQ(stage->getChildByName("AccountLayer"), nullptr);
    EXPECT_NE(stage->getChildByName("MenuGame"), nullptr);
    keyBack();
    frames(1);
    EXPECT_EQ(stage->getChildByName("MenuGame"), nullptr);
    EXPECT_TRUE(journal.empty()) << "the stage heard the back key while the menu was open";
    keyBack();
    EXPECT_EQ(journal, std::vector<std::string>{"stage:back"});
}

TEST_F(DialogLayerTest, ClosingASubDialogGivesTheAccountBackdropItsOpacityBack) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "touch outside");
        TestDialog* account = openMenuDialog(ACCOUNT_STYLE, "AccountLayer");
        wait(1);
        Node* accountBackdrop = account->getChildByName("blurAccountLayer");
        ASSERT_NE(accountBackdrop, nullptr);
        EXPECT_EQ(accountBackdrop->getOpacity(), 150);

        TestDialog* medals = TestDialog::create(session(), SUB_STYLE, &journal);
        DialogLayer::openAccountSubDialog(medals, account);
        frames(2);
        EXPECT_EQ(accountBackdrop->getOpacity(), 0) << "two dimming layers show";
        EXPECT_EQ(medals->getBackdrop()->getOpacity(), 150);
        if (byBackKey) {
            keyBack();
        } else {
            tap({100, 100});
        }
        wait(0.3f);
        EXPECT_EQ(account->getChildrenCount(), 2u) << "the sub-dialog is still there";
        EXPECT_EQ(accountBackdrop->getOpacity(), 150);
        // The account dialog takes input again: a touch outside closes it.
        tap({100, 100});
        wait(0.5f);
        EXPECT_EQ(stage->getChildByName("AccountLayer"), nullptr);
    }
}

TEST_F(DialogLayerTest, StoryDialogsIgnoreTheBackKey) {
    for (const DialogStyle& style : {QUESTION_STYLE, RESULT_STYLE}) {
        TestDialog* dialog = TestDialog::create(session(), style, &journal);
        DialogLayer::openStoryDialog(dialog, scene);
        wait(1);
        keyBack();
        wait(1);
        EXPECT_EQ(dialog->getParent(), scene);
        EXPECT_EQ(dialog->getScale(), 1.f);
        EXPECT_NE(dialog->getChildByTag(style.backdropTag), nullptr);
        dialog->removeFromParent();
    }
}

TEST_F(DialogLayerTest, AMenuDialogsBackdropShowsAtTheEndOfTheOpeningPartWayThroughItsFade) {
    TestDialog* dialog = TestDialog::create(session(), MENU_STYLE, &journal);
    DialogLayer::openMenuDialog(dialog, stage, "SettingLayer", true);
    EXPECT_EQ(dialog->getScale(), 0.f);
    wait(0.35f);
    EXPECT_FALSE(dialog->getBackdrop()->isVisible());
    wait(0.05f);
    EXPECT_TRUE(dialog->getBackdrop()->isVisible());
    EXPECT_NEAR(dialog->getBackdrop()->getOpacity(), 150 * 0.4, 2);
    EXPECT_EQ(dialog->getScale(), 1.f);
}

} // namespace
