/*
 * Checks a toast, a tile and a picture button by what a player would see. The fixture points the
 * session at the large resources and loads the language data, and the tests hand that language to
 * the widgets that need it. The toast and tile are added to the scene and given frames to run,
 * because fading and scaling take time. The button tests stay off the scene and read positions and
 * colours straight after each call.
 */
#include "game/support/GameTest.h"
#include "support/EmptyScene.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/ButtonTTF.h"
#include "core/Language.h"
#include "core/Toast.h"
#include "core/myButton.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class SharedWidgetsTest : public testing_support::WithEmptyScene<testing_support::GameTest> {
protected:
    void SetUp() override {
        WithEmptyScene::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so this check
        // stops here before session() is used.
        if (HasFatalFailure()) return;
        session().config().resourceDir = "resources-large";
        session().language().LoadGameSetting();
    }
};

TEST_F(SharedWidgetsTest, AToastSizesToItsOneLineTextFadesAndRemovesItselfAfterThreeSeconds) {
    struct Case {
        const char* text;
        const char* shown;
        bool wide;
    };
    // The toast puts one blank on either side of its text: "Hi" would show as " Hi ", and an empty
    // text as two blanks, which must still give the label a height.
    const Case cases[] = {{"", "  ", false},
                          {"برای خروج دوباره بزنید", " برای خروج دوباره بزنید ", false},
                          {"A long message that is never wrapped however wide it grows on the screen",
                           " A long message that is never wrapped however wide it grows on the screen ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Toast* toast = Toast::initToast(session().language(), c.text);
        ASSERT_NE(toast, nullptr);
        scene->addChild(toast, 100);
        auto* label = dynamic_cast<Label*>(toast->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        const Size labelSize = label->getContentSize();
        EXPECT_GT(labelSize.height, 0);
        // The toast takes the label's width and 1.2 times its height, so a label 40 high gives a
        // toast 48 high.
        EXPECT_EQ(toast->getContentSize(), Size(labelSize.width, labelSize.height * 1.2f));
        EXPECT_EQ(toast->getPosition(), Vec2(640, 50));
        if (c.wide) {
            EXPECT_GT(labelSize.width, 900) << "a long text was wrapped";
        }

        wait(1.5f);
        // Halfway through three seconds an even fade from 255 stands at 127.5; the tolerance of 2
        // allows for the frame on which the wait ends.
        EXPECT_NEAR(toast->getOpacity(), 128, 2);
        // The toast leaves its parent during the next wait, which could free it. The extra
        // reference keeps it alive until getParent() has been read.
        toast->retain();
        wait(1.5f);
        EXPECT_EQ(toast->getParent(), nullptr);
        toast->release();
    }
}

TEST_F(SharedWidgetsTest, ATileGrowsWhilePressedAndReturnsOnReleaseOrWhenTheTouchLeaves) {
    myButton* tile = myButton::createbutton(session().language(), "مدال‌ها", "UI/resources-large/points.png");
    ASSERT_NE(tile, nullptr);
    tile->setPosition(640, 360);
    tile->setTag(99);
    scene->addChild(tile);
    ASSERT_EQ(tile->getChildrenCount(), 3u);

    touchDown({640, 360});
    wait(0.2f);
    EXPECT_NEAR(tile->getScale(), 1.2f, 1e-5);
    touchUp({640, 360});
    wait(0.2f);
    EXPECT_NEAR(tile->getScale(), 1.0f, 1e-5);

    // Here the finger slides off and lifts outside the tile, so no release lands on it, yet the
    // scale must still come back from 1.2 to 1.
    touchDown({640, 360});
    wait(0.2f);
    touchMove({100, 100});
    touchUp({100, 100});
    wait(0.2f);
    EXPECT_NEAR(tile->getScale(), 1.0f, 1e-5);
}

TEST_F(SharedWidgetsTest, AButtonTitleIsCentredEachTimeItIsSetAndTheIconSitsRightOfTheCentre) {
    const std::string picture = "UI/resources-large/points.png";
    ButtonTTF* plain = ButtonTTF::initButton(picture, picture);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->iconSprite, nullptr);
    EXPECT_EQ(plain->titleLabel->getString(), "");
    const Size size = plain->getContentSize();
    plain->settitleText("شروع", session().language().fntMain, 25, {255, 255, 255});
    EXPECT_EQ(plain->titleLabel->getPosition(), Vec2(size.width / 2, size.height / 2));
    // Doubling the width puts the new centre at the old width: 200 becomes 400, centred on 200.
    // The title set next must use the new size, not the first one.
    plain->setContentSize({size.width * 2, size.height});
    plain->settitleText("Start", "fonts/arial.ttf", 25, {255, 255, 255});
    EXPECT_EQ(plain->titleLabel->getString(), "Start");
    EXPECT_EQ(plain->titleLabel->getPosition(), Vec2(size.width, size.height / 2));

    ButtonTTF* quiz = ButtonTTF::initButtonQ(picture, picture, "UI/resources-large/toast.png");
    ASSERT_NE(quiz, nullptr);
    ASSERT_NE(quiz->iconSprite, nullptr);
    EXPECT_EQ(quiz->iconSprite->getPosition(), Vec2(size.width / 2 + 70, size.height / 2));
    // The icon comes first, so the title draws above it.
    EXPECT_EQ(quiz->getChildren().back(), quiz->titleLabel);
    // A normal picture that is missing gives no button at all, so callers have to check for null.
    EXPECT_EQ(ButtonTTF::initButton("UI/resources-large/missing.png", picture), nullptr);
}

TEST_F(SharedWidgetsTest, ADisabledButtonsDimmedPictureTakesALightTitleAndAnEnabledOneItsOwnColourAgain) {
    const std::string picture = "UI/resources-large/points.png";
    ButtonTTF* button = ButtonTTF::initButton(picture, picture);
    ASSERT_NE(button, nullptr);
    const Color3B dark{0, 6, 20};
    const Color4B light{245, 247, 250, 255};
    button->settitleText("Start", "fonts/arial.ttf", 25, dark);
    // The title colour is given without alpha and reads back as fully opaque, hence the 255.
    EXPECT_EQ(button->titleLabel->getTextColor(), (Color4B{0, 6, 20, 255}));
    button->setEnabled(false);
    EXPECT_EQ(button->titleLabel->getTextColor(), light);
    // A title set while the button is disabled shows light too, until it is enabled.
    button->settitleText("Downloading", "fonts/arial.ttf", 25, dark);
    EXPECT_EQ(button->titleLabel->getTextColor(), light);
    button->setEnabled(true);
    EXPECT_EQ(button->titleLabel->getTextColor(), (Color4B{0, 6, 20, 255}));
    // The button is still enabled here, so the light title follows the dimmed picture and not only
    // the enabled state.
    button->setBright(false);
    EXPECT_EQ(button->titleLabel->getTextColor(), light);
}

} // namespace
