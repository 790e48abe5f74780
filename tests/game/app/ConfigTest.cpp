/*
 * Checks what Config's awards and a new GameSession write to the key-value store, and what lasts
 * when the session is replaced. The store is one instance for the whole process, so the fixture
 * drops it around each test and points the writable path at a temporary folder before it makes a
 * session. Tests act through the session and read most results straight from the store.
 */
#include "app/Config.h"
#include "app/GameSession.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

using engine::KeyValueStore;
using testing_support::TempDir;

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropped first, so that no instance from an earlier test carries its keys into the new
        // folder.
        KeyValueStore::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(data.str());
        session_ = std::make_unique<GameSession>();
    }
    void TearDown() override {
        // The session goes before the store, and both before the folder, a member that lives until
        // the fixture itself is destroyed.
        session_.reset();
        KeyValueStore::destroyInstance();
    }

    GameSession& session() { return *session_; }

    // -1 stands for a key that was never written.
    static int stored(const char* key) { return KeyValueStore::getInstance()->getIntegerForKey(key, -1); }

    TempDir data;
    std::unique_ptr<GameSession> session_;
};

// One award and what the store holds after it. A gem count of -1 means the key must stay
// unwritten: {1, 20, -1, 1, -1} is 20 points and one silver gem, with no gold or bronze key.
struct ScoreCase {
    int source;
    int score;
    int gold;
    int silver;
    int bronze;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ScoreCase's namespace.
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << "source " << c.source; }

class ScoreTableTest : public ConfigTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTableTest, OneAwardOnAnEmptyStore) {
    const ScoreCase& c = GetParam();
    // The source is an int so that 12 and -1, which earn nothing, can be cast too. They expect a
    // score of 0, not -1, because the new session has already written that key.
    session().config().setScore(static_cast<ScoreSource>(c.source));

    EXPECT_EQ(stored("score"), c.score);
    EXPECT_EQ(stored("Gold_Gem"), c.gold);
    EXPECT_EQ(stored("Silver_Gem"), c.silver);
    EXPECT_EQ(stored("Bronz_Gem"), c.bronze);
    EXPECT_EQ(session().config().getCurrentScore(), c.score);
}

INSTANTIATE_TEST_SUITE_P(Config, ScoreTableTest,
                         ::testing::Values(ScoreCase{0, 100, 1, -1, -1}, ScoreCase{1, 20, -1, 1, -1},
                                           ScoreCase{2, 10, -1, -1, 1}, ScoreCase{3, 10, -1, -1, -1},
                                           ScoreCase{4, 20, -1, -1, -1}, ScoreCase{5, 50, -1, -1, -1},
                                           ScoreCase{6, 20, -1, -1, -1}, ScoreCase{7, 100, -1, -1, -1},
                                           ScoreCase{8, 100, -1, -1, -1}, ScoreCase{9, 500, -1, -1, -1},
                                           ScoreCase{12, 0, -1, -1, -1}, ScoreCase{-1, 0, -1, -1, -1}),
                         [](const auto& instance) {
                             // Test names may not hold a minus sign, so -1 becomes SourceMinus1.
                             return "Source" + std::string(instance.param.source < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(instance.param.source));
                         });

TEST_F(ConfigTest, AwardsAddToWhatTheStoreHolds) {
    // Written after the session was made, so the awards have to add to the store's present value:
    // 1000 + 20 + 20 + 50 = 1090, and 4 + 2 = 6 silver gems.
    KeyValueStore::getInstance()->setIntegerForKey("score", 1000);
    KeyValueStore::getInstance()->setIntegerForKey("Silver_Gem", 4);

    session().config().setScore(ScoreSource::SilverGem);
    session().config().setScore(ScoreSource::SilverGem);
    session().config().setScore(ScoreSource::EndOfStoryQuiz);

    EXPECT_EQ(stored("score"), 1090);
    EXPECT_EQ(stored("Silver_Gem"), 6);
}

TEST_F(ConfigTest, TheScoreAndTheGemCountsStopAtTheLargestNumberInsteadOfTurningNegative) {
    const int largest = std::numeric_limits<int>::max();
    // Leaves room for only 5 of the 100 points: the sum has to be capped, not wrapped, and the
    // award not dropped whole.
    KeyValueStore::getInstance()->setIntegerForKey("score", largest - 5);
    KeyValueStore::getInstance()->setIntegerForKey("Gold_Gem", largest);

    session().config().setScore(ScoreSource::QuizDefault);  // 100 points and a gold gem

    EXPECT_EQ(stored("score"), largest);
    EXPECT_EQ(stored("Gold_Gem"), largest);
}

// The starting settings are the session's to write, whichever screen comes first; a
// session made over a stored game changes none of them.
TEST_F(ConfigTest, ANewSessionWritesTheStartingSettingsAndKeepsWhatIsStored) {
    struct Setting {
        const char* key;
        bool flag;  // a bool key; the numbers below are then 0 and 1
        int first;  // on an empty store
        int kept;   // a player's own value
    };
    // The kept value differs from the first in every row, otherwise a session that rewrote a
    // setting would go unnoticed.
    const Setting settings[] = {
        {"Music", false, 1, 0},          {"Sound", false, 1, 2},        {"score", false, 0, 30},
        {"isRTL", true, 1, 0},           {"registrationUser", true, 0, 1}, {"isBoyProfile", true, 1, 0},
        {"isGirlProfile", true, 0, 1},
    };
    auto* store = KeyValueStore::getInstance();
    const auto value = [&](const Setting& s) {
        return s.flag ? static_cast<int>(store->getBoolForKey(s.key, false)) : store->getIntegerForKey(s.key, -1);
    };
    for (const Setting& s : settings) {
        // A missing bool key reads as false, which would pass for registrationUser's 0; the text
        // shows that the key was really written.
        EXPECT_FALSE(store->getStringForKey(s.key).empty()) << s.key << " is written";
        EXPECT_EQ(value(s), s.first) << s.key;
        if (s.flag) store->setBoolForKey(s.key, s.kept != 0);
        else store->setIntegerForKey(s.key, s.kept);
    }
    session_ = std::make_unique<GameSession>();
    for (const Setting& s : settings) EXPECT_EQ(value(s), s.kept) << s.key;
}

TEST_F(ConfigTest, CurrentScoreOfAnEmptyStoreIsZero) {
    EXPECT_EQ(session().config().getCurrentScore(), 0);
}

TEST_F(ConfigTest, ARestartResetsTheFieldsAndKeepsTheScore) {
    Config* config = &session().config();
    config->resourceDir = "resources-large";
    config->backgroundMusicId = 3;
    config->narrationId = 4;
    config->currentStory = 3;
    config->currentSubStory = 2;
    config->stageScrollX = -640;
    config->launchPoint = {120, 300};
    config->stageMusicPath = "stage/1/sounds/back.mp3";
    config->returnedFromStory = true;
    session().config().setScore(ScoreSource::BronzeGem);

    session_ = std::make_unique<GameSession>();
    // With the instance dropped as well, the 10 points below have to come from a store opened
    // again.
    KeyValueStore::destroyInstance();
    // Fetched again because the old pointer belonged to the session just replaced.
    config = &session().config();

    EXPECT_EQ(config->resourceDir, "");
    EXPECT_EQ(config->backgroundMusicId, -1);
    EXPECT_EQ(config->narrationId, -1);
    EXPECT_EQ(config->currentStory, 0);
    EXPECT_EQ(config->currentSubStory, 0);
    EXPECT_EQ(config->stageScrollX, 0);
    EXPECT_EQ(config->launchPoint, engine::Vec2(0, 0));
    EXPECT_EQ(config->stageMusicPath, "");
    EXPECT_FALSE(config->returnedFromStory);
    EXPECT_EQ(session().config().getCurrentScore(), 10);
}

} // namespace
