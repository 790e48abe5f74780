// The update check as the stage map runs it, against a real content server.
#include "game/stage/StageTest.h"
#include "support/ServedFolder.h"

#include "app/GameSession.h"
#include "content/CheckUpdateLayer.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/Settings.h"

namespace {

// The check reads the stored answer while a map is built and stores the new one afterwards, so it
// takes one map to fetch an answer and another to show it.
class UpdateCheckOnTheMapTest : public testing_support::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_TRUE(served.service().ready());
        engine::Settings::getInstance()->setString(engine::Settings::CONTENT_SERVER_URL, served.url());
    }

    void TearDown() override {
        engine::Settings::getInstance()->clear();
        StageTest::TearDown();
    }

    // A new build of the map (a start, or a change of language), and its answer.
    void buildMap() {
        engine::Director::getInstance()->replaceScene(StageScene::createScene(session(), 1, false));
        // Two frames let the new scene start and send its request. Without them the wait below
        // could find no transfer in flight yet and end at once.
        frames(2);
        ASSERT_TRUE(runFramesUntil([] { return engine::network::transfersInFlight() == 0; }));
        frames(1);
    }

    bool noticeShown() const { return findFirst<CheckUpdateLayer>() != nullptr; }

    testing_support::ServedFolder served;
};

TEST_F(UpdateCheckOnTheMapTest, TheAnswerOfOneMapDecidesTheNoticeAndStorySevenOfTheNext) {
    served.files().write("info.json", R"({"currentversion": 19, "story6": true, "story7": true})");
    openMap();
    ASSERT_TRUE(runFramesUntil([] { return engine::network::transfersInFlight() == 0; }));
    frames(1);
    EXPECT_FALSE(noticeShown());
    ASSERT_TRUE(launcher(7));
    // This map was built before the answer came, so story 7 stays closed although the answer opens
    // it.
    EXPECT_FALSE(launcher(7)->isEnabled());
    EXPECT_EQ(store()->getIntegerForKey("currentversion", -1), 19);

    buildMap();
    EXPECT_TRUE(noticeShown());
    EXPECT_TRUE(launcher(7)->isEnabled());

    served.files().write("info.json", R"({"currentversion": 18})");
    buildMap();
    // Still decided by the stored 19; the 18 fetched here takes the notice from the next map.
    EXPECT_TRUE(noticeShown());
    buildMap();
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(launcher(7)->isEnabled());
}

} // namespace
