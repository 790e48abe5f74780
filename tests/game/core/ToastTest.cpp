#include "game/support/GameTest.h"

#include "app/Config.h"
#include "core/Language.h"
#include "core/Toast.h"
#include "core/myButton.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class SharedWidgetsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        Config::getInstance()->resourceDir = "resources-large";
        Language::getInstance()->LoadGameSetting();
        scene = runScene(Scene::create());
    }
    Scene* scene = nullptr;
};

TEST_F(SharedWidgetsTest, AToastSizesToItsOneLineTextFadesAndRemovesItselfAfterThreeSeconds) {
    struct Case {
        const char* text;
        const char* shown;
        bool wide;
    };
    const Case cases[] = {{"", "  ", false},
                          {"برای خروج دوباره بزنید", " برای خروج دوباره بزنید ", false},
                          {"A long message that is never wrapped however wide it grows on the screen",
                           " A long message that is never wrapped however wide it grows on the screen ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Toast* toast = Toast::initToast(c.text);
        ASSERT_NE(toast, nullptr);
        scene->addChild(toast, 100);
        auto* label = dynamic_cast<Label*>(toast->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        const Size labelSize = label->getContentSize();
        EXPECT_GT(labelSize.height, 0);
        EXPECT_EQ(toast->getContentSize(), Size(labelSize.width, labelSize.height * 1.2f));
        EXPECT_EQ(toast->getPosition(), Vec2(640, 50));
        if (c.wide) {
            EXPECT_GT(labelSize.width, 900) << "a long text was wrapped";
        }

        wait(1.5f);
        EXPECT_NEAR(toast->getOpacity(), 128, 2);
        toast->retain();
        wait(1.5f);
        EXPECT_EQ(toast->getParent(), nullptr);
        toast->release();
    }
}

TEST_F(SharedWidgetsTest, ATileGrowsWhilePressedAndReturnsOnReleaseOrWhenTheTouchLeaves) {
    myButton* tile = myButton::createbutton("مدال‌ها", "UI/resources-large/points.png");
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

    touchDown({640, 360});
    wait(0.2f);
    touchMove({100, 100});
    touchUp({100, 100});
    wait(0.2f);
    EXPECT_NEAR(tile->getScale(), 1.0f, 1e-5);
}

} // namespace
