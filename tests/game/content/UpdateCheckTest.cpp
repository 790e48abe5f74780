/*
 * Builds a bare stage layer again and again, runs the update check on it against a served folder,
 * and looks at what is shown and what is stored. A build decides on the notice from the values
 * already in the store, then asks for info.json; the answer changes the store and so shows its
 * effect on the next build. A test that looks for the effect of an answer on the notice therefore
 * calls buildMap() twice. The last test taps the notice itself.
 */
#include "game/support/GameTest.h"
#include "support/EmptyScene.h"
#include "support/LogCapture.h"
#include "support/ServedFolder.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/CheckUpdateLayer.h"
#include "content/UpdateCheck.h"
#include "core/Language.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

namespace {

using Base = testing_support::WithEmptyScene<testing_support::GameTest>;

class UpdateCheckTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        session().config().resourceDir = "resources-large";
        session().language().LoadGameSetting();
        wasHeadless = engine::Application::isHeadless();
        // When headless, openURL is logged, and the last test reads that log line. The flag is
        // shared by the process, so the old value is kept for TearDown().
        engine::Application::setHeadless(true);
        ASSERT_TRUE(served.service().ready());
        engine::Settings::getInstance()->setString(engine::Settings::CONTENT_SERVER_URL, served.url());
        engine::Settings::getInstance()->setString(engine::Settings::STORE_PAGE_URL, "https://store.example/app?l=fa");
        engine::Settings::getInstance()->setString(engine::Settings::GROWN_UP_GATE, "false");
    }

    void TearDown() override {
        engine::Settings::getInstance()->clear();
        engine::Application::setHeadless(wasHeadless);
        Base::TearDown();
    }

    // One build of the map: a fresh stage layer, the check, and its answer.
    engine::Layer* buildMap() {
        // Takes away the notice of the build before, so findFirst() can find just the one this
        // build makes.
        scene->removeAllChildren();
        engine::Layer* stage = engine::Layer::create();
        scene->addChild(stage);
        UpdateCheck::isUpdated(session(), stage);
        const bool noticeAtOnce = findFirst<CheckUpdateLayer>() != nullptr;
        EXPECT_TRUE(runFramesUntil([] { return engine::network::transfersInFlight() == 0; }));
        // The answer never changes the map it was asked for.
        EXPECT_EQ(findFirst<CheckUpdateLayer>() != nullptr, noticeAtOnce);
        return stage;
    }

    bool noticeShown() const { return findFirst<CheckUpdateLayer>() != nullptr; }
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

    testing_support::ServedFolder served;
    bool wasHeadless = false;
};

TEST_F(UpdateCheckTest, ANewerVersionShowsTheNoticeFromTheNextMapOnAndAnOlderOneRemovesIt) {
    served.files().write("info.json", R"({"currentversion": 19, "story6": true, "story7": false})");
    buildMap();
    EXPECT_FALSE(noticeShown()) << "first start";
    EXPECT_EQ(store()->getIntegerForKey("currentversion", -1), 19);
    EXPECT_TRUE(store()->getBoolForKey("story6", false));

    buildMap();
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(findFirst<CheckUpdateLayer>()->getLocalZOrder(), CheckUpdateLayer::Z_ORDER);

    served.files().write("info.json", R"({"currentversion": 18, "story7": true})");
    buildMap();
    EXPECT_TRUE(noticeShown()) << "decided before the answer came";
    EXPECT_TRUE(store()->getBoolForKey("story7", false));
    // The default given to each getter here is the opposite of what is expected, so a key that was
    // not written fails the check. The answer has no story6, and that stores false over the
    // earlier true.
    EXPECT_FALSE(store()->getBoolForKey("story6", true));
    buildMap();
    EXPECT_FALSE(noticeShown());
}

TEST_F(UpdateCheckTest, AnswersThatAreNotJsonObjectsStoreZeroAndFalse) {
    for (const std::string body : {"<html>busy</html>", "[19]", R"({"currentversion": "19", "story7": "true"})"}) {
        SCOPED_TRACE(body);
        // Set beforehand so that 0 and false have to be written by the answer. The third body is
        // an object, but its values are strings: "19" does not count as a number, nor "true" as
        // true.
        store()->setIntegerForKey("currentversion", 19);
        store()->setBoolForKey("story7", true);
        served.files().write("info.json", body);
        buildMap();
        EXPECT_EQ(store()->getIntegerForKey("currentversion", -1), 0);
        EXPECT_FALSE(store()->getBoolForKey("story7", true));
    }
}

TEST_F(UpdateCheckTest, NoAnswerAnErrorOrAnEmptyBodyKeepsWhatIsStored) {
    store()->setIntegerForKey("currentversion", 19);
    store()->setBoolForKey("story7", true);
    served.files().write("info.json", "");
    buildMap();
    served.files().write("info.json", R"({"currentversion": 30})");
    // 30 differs from the stored 19 on purpose: were an error taken for an answer, the version
    // would change.
    served.setFault("info.json", "500");
    buildMap();
    served.service().stop();
    buildMap();
    EXPECT_EQ(store()->getIntegerForKey("currentversion", -1), 19);
    EXPECT_TRUE(store()->getBoolForKey("story7", false));
    EXPECT_TRUE(noticeShown());
}

TEST_F(UpdateCheckTest, TheNoticeTakesEveryTouchAndItsButtonOpensTheStorePage) {
    store()->setIntegerForKey("currentversion", 19);
    served.files().write("info.json", R"({"currentversion": 19})");
    engine::Layer* stage = buildMap();
    bool beneath = false;
    engine::ui::Button* under = engine::ui::Button::create();
    // Centred on (640, 360), it reaches from (0, 0) to (1280, 720), so a tap the notice let
    // through would land on it.
    under->setContentSize({1280, 720});
    under->setPosition({640, 360});
    under->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType) { beneath = true; });
    stage->addChild(under, 0);

    testing_support::LogCapture log;
    tap({100, 100});
    tap({640, 600});
    EXPECT_FALSE(beneath);
    EXPECT_EQ(log.count("openURL"), 0);

    auto* button = find<engine::ui::Button>(CheckUpdateLayer::BUTTON_NAME);
    ASSERT_TRUE(button);
    const auto box = button->getBoundingBox();
    // The box is in the coordinates of the button's parent while tap() takes world coordinates,
    // hence the conversion.
    tap(button->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    EXPECT_EQ(log.count("openURL (headless): https://store.example/app?l=fa"), 1);
    EXPECT_FALSE(beneath);
}

} // namespace
