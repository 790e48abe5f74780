/*
 * Exercises the key-value store against a real settings.sqlite in a temporary directory. The
 * fixture points the writable path there, and destroying the singleton stands in for a restart:
 * the next getInstance opens the file again, so what a test reads then came from disk. Two helpers
 * turn a std::variant into the matching typed getter or setter, so that one table of cases can mix
 * types. Crash behaviour is tested in forked children that kill themselves, and the parent has to
 * drop its own instance before each fork. The last tests start the store on damaged files and on a
 * directory that cannot be created.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace {

using testing_support::readFile;

using engine::FileUtils;
using engine::KeyValueStore;
using testing_support::TempDir;

using Value = std::variant<bool, int, float, double, std::string>;

// Reads with the getter of the default's type.
Value read(const std::string& key, const Value& defaultValue) {
    auto* store = KeyValueStore::getInstance();
    // The branches return different types, while std::visit needs one result type for all
    // alternatives, so the lambda names Value as its return type.
    return std::visit(
        [&](const auto& def) -> Value {
            using T = std::decay_t<decltype(def)>;
            if constexpr (std::is_same_v<T, bool>) return store->getBoolForKey(key, def);
            if constexpr (std::is_same_v<T, int>) return store->getIntegerForKey(key, def);
            if constexpr (std::is_same_v<T, float>) return store->getFloatForKey(key, def);
            if constexpr (std::is_same_v<T, double>) return store->getDoubleForKey(key, def);
            if constexpr (std::is_same_v<T, std::string>) return store->getStringForKey(key, def);
        },
        defaultValue);
}

// Stores through the setter of the type the variant holds: 7 goes to setIntegerForKey, 1.5f to
// setFloatForKey and 2.25 to setDoubleForKey. The literals in the case tables therefore choose the
// stored type.
void write(const std::string& key, const Value& value) {
    auto* store = KeyValueStore::getInstance();
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) store->setBoolForKey(key, v);
            if constexpr (std::is_same_v<T, int>) store->setIntegerForKey(key, v);
            if constexpr (std::is_same_v<T, float>) store->setFloatForKey(key, v);
            if constexpr (std::is_same_v<T, double>) store->setDoubleForKey(key, v);
            if constexpr (std::is_same_v<T, std::string>) store->setStringForKey(key, v);
        },
        value);
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance left over from an earlier test is dropped first, so that the next
        // getInstance starts with this test's directory.
        KeyValueStore::destroyInstance();
        FileUtils::getInstance()->setWritablePath(data.str());
    }
    // Runs before the fixture's members are destroyed, so the store is let go while data still
    // exists.
    void TearDown() override { KeyValueStore::destroyInstance(); }

    // Reopening is left to the next getInstance call. A store pointer taken before a restart must
    // be fetched again after it.
    static void restart() { KeyValueStore::destroyInstance(); }

    TempDir data;
};

TEST_F(KeyValueStoreTest, NeverWrittenKeysReadAsTheirDefault) {
    // Each type comes with two different defaults, so a getter that returned a fixed value instead
    // of its argument would fail on one of them.
    const Value defaults[] = {true, false, 7, 0, 1.5f, 0.0f, 2.25, 0.0, std::string("fa"), std::string()};
    for (const Value& def : defaults) {
        SCOPED_TRACE(def.index());
        EXPECT_EQ(read("never written", def), def);
    }
    // Called without a default, these getters fall back to false, 0 and the empty string.
    EXPECT_FALSE(KeyValueStore::getInstance()->getBoolForKey("never written"));
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("never written"), 0);
    EXPECT_EQ(KeyValueStore::getInstance()->getStringForKey("never written"), "");
}

TEST_F(KeyValueStoreTest, EveryTypeReadsBackExactlyAfterARestart) {
    struct Case {
        Value written;
        Value otherDefault;  // proves that the value, not the default, was read
    };
    // The comparison is exact, and 0.1 and 1.0 / 3 have no finite binary form, so digits lost in
    // storage would show. The last string is built with an explicit length of 3 because it holds a
    // NUL byte; handled as a C string it would come back as "a".
    const Case cases[] = {
        {true, false},
        {false, true},
        {-123456, 0},
        {std::numeric_limits<int>::max(), 0},
        {0.1f, 0.0f},
        {-3.4e38f, 0.0f},
        {0.1, 0.0},
        {1.0 / 3, 0.0},
        {1e300, 0.0},
        {std::string("خرگوش کوچولو"), std::string("x")},
        {std::string(), std::string("x")},
        {std::string("it's \"quoted\"; DROP TABLE entries; --"), std::string()},
        {std::string("a\0b", 3), std::string()},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) write("key " + std::to_string(i), cases[i].written);
    restart();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read("key " + std::to_string(i), cases[i].otherDefault), cases[i].written);
    }
}

TEST_F(KeyValueStoreTest, ValuesReadWithAGetterOfAnotherTypeAreConverted) {
    struct Case {
        Value written;
        Value readAs;  // also the default
        Value expected;
    };
    // Text is read by its leading number, so "12.9" gives 12, while "abc" leaves the default 5.
    // "yes" is not taken as a bool, which is why it appears with both defaults. Doubles are cut
    // toward zero, -2.75 to -2, and held at the int limits when they do not fit.
    const Case cases[] = {
        {3, false, true},
        {0, true, false},
        {true, 0, 1},
        {false, 5, 0},
        {std::string("12"), 0, 12},
        {std::string("12.9"), 0, 12},
        {std::string("-2.5"), 0.0, -2.5},
        {std::string("abc"), 5, 5},
        {std::string("true"), false, true},
        {std::string("yes"), true, true},
        {std::string("yes"), false, false},
        {2.75, 0, 2},
        {-2.75, 0, -2},
        {1e300, 0, std::numeric_limits<int>::max()},
        {-1e300, 0, std::numeric_limits<int>::min()},
        {1.5f, 0.0, 1.5},
        {2.5, 0.0f, 2.5f},
        {7, 0.0, 7.0},
        {7, std::string(), std::string("7")},
        {true, std::string(), std::string("true")},
        {0.5, std::string(), std::string("0.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.written.index() << " read as " << c.readAs.index());
        // The same key is rewritten for every row, so a leftover of the previous row's type would
        // show up here as well.
        write("key", c.written);
        // Variants are equal only if they hold the same alternative, so the result's type is
        // checked along with its value.
        EXPECT_EQ(read("key", c.readAs), c.expected);
    }
}

TEST_F(KeyValueStoreTest, EntriesListEveryKeyWithItsTypeSortedByKey) {
    auto* store = KeyValueStore::getInstance();
    store->setStringForKey("lang", "fa");
    store->setIntegerForKey("score", 130);
    store->setBoolForKey("isRTL", true);
    store->setDoubleForKey("volume", 0.75);
    store->setFloatForKey("scroll", 0.1f);
    store->setIntegerForKey("Music", 1);
    store->setBoolForKey("Music", false);  // a rewrite takes the new type

    using Entry = KeyValueStore::Entry;
    using Type = KeyValueStore::Type;
    // The order is by character code, not alphabetical: the capital M (77) puts "Music" before
    // "isRTL" (i is 105). The float is listed in its short form, "0.1", without the extra digits
    // that widening it to a double would add.
    const std::vector<Entry> expected{
        {"Music", Type::Bool, "false"},   {"isRTL", Type::Bool, "true"},      {"lang", Type::String, "fa"},
        {"score", Type::Integer, "130"}, {"scroll", Type::Float, "0.1"}, {"volume", Type::Double, "0.75"},
    };
    EXPECT_EQ(store->entries(), expected);
}

TEST_F(KeyValueStoreTest, ASetSurvivesTheProcessBeingKilledRightAfterIt) {
    restart();  // the child must not inherit an open connection
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore::getInstance()->setIntegerForKey("score", 4242);
        // SIGKILL cannot be caught, so no destructor or exit handler runs. What the parent finds
        // afterwards had already left the process when the setter returned.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died by its own kill; an exit for another reason would make the read
    // below meaningless.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // The default of -1 tells a lost write apart from a stored number.
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("score", -1), 4242);
}

bool logged(const testing_support::LogCapture& log, const std::string& text) {
    for (const auto& line : log.lines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Runs `work` in a child process that is killed with SIGKILL right after it.
void inKilledChild(const std::function<void()>& work) {
    KeyValueStore::destroyInstance();  // the child must not inherit an open connection
    const pid_t child = fork();
    // A failed ASSERT returns from this helper alone; the calling test goes on with its own
    // checks.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The work may raise SIGKILL itself in order to die inside a scope, and then the raise
        // below is not reached.
        work();
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(KeyValueStoreTest, ATransactionReachesTheDiskWholeWhenItsOutermostScopeEndsAndNotBefore) {
    struct Case {
        const char* what;
        std::function<void(KeyValueStore*)> work;
        int expectedScore;  // -1: nothing of it was kept
        bool expectedMark;
    };
    const Case cases[] = {
        {"killed inside the scope",
         [](KeyValueStore* store) {
             KeyValueStore::Transaction award(store);
             store->setIntegerForKey("score", 20);
             store->setBoolForKey("medal_1", true);
             raise(SIGKILL);
         },
         -1, false},
        {"killed after an inner scope ended, inside the outer one",
         [](KeyValueStore* store) {
             KeyValueStore::Transaction outer(store);
             {
                 // The end of the inner scope must not commit by itself: with the kill coming
                 // before the outer scope ends, the expected score is -1 and not 20.
                 KeyValueStore::Transaction inner(store);
                 store->setIntegerForKey("score", 20);
             }
             store->setBoolForKey("medal_1", true);
             raise(SIGKILL);
         },
         -1, false},
        {"killed right after the scope ended",
         [](KeyValueStore* store) {
             // The scope ends as the lambda returns, and inKilledChild raises the signal just
             // after that.
             KeyValueStore::Transaction award(store);
             store->setIntegerForKey("score", 20);
             store->setBoolForKey("medal_1", true);
         },
         20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a file, so a score kept by one case cannot be read by the next.
        FileUtils::getInstance()->removeFile(data.str() + "settings.sqlite");
        // getInstance is called inside the lambda, hence in the child after the fork, and the
        // connection belongs to the child alone.
        inKilledChild([&] { c.work(KeyValueStore::getInstance()); });
        auto* store = KeyValueStore::getInstance();
        EXPECT_EQ(store->getIntegerForKey("score", -1), c.expectedScore);
        EXPECT_EQ(store->getBoolForKey("medal_1", false), c.expectedMark);
        restart();
    }
}

TEST_F(KeyValueStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreKeepsTheNextRunsProgress) {
    // A real store with enough keys to fill several pages, so damage can hit a page
    // in the middle of the file.
    auto* store = KeyValueStore::getInstance();
    for (int i = 0; i < 400; ++i) store->setStringForKey("key" + std::to_string(i), std::string(40, 'x'));
    restart();
    const std::string path = data.str() + "settings.sqlite";
    const std::string good = readFile(path);
    // The overwrite at 4096 must fall inside the file, with more data following it.
    ASSERT_GT(good.size(), 8192u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string damagedPage = good;
    // Replaces 64 bytes with 64 others, so the length stays the same and only the content is
    // wrong.
    damagedPage.replace(4096, 64, std::string(64, '\xff'));
    const Case cases[] = {
        {"not a database at all", "this is not a database, only some text"},
        {"cut off halfway", good.substr(0, good.size() / 2)},
        {"a page overwritten in the middle", damagedPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the copy moved aside in the previous case as well; otherwise the count of such
        // copies below would grow with each case.
        std::filesystem::remove_all(data.str());
        std::filesystem::create_directories(data.str());
        data.write("settings.sqlite", c.bytes);
        testing_support::LogCapture log;
        restart();
        store = KeyValueStore::getInstance();
        store->setIntegerForKey("score", 7);
        EXPECT_TRUE(store->isPersistent());
        restart();
        EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("score", -1), 7);

        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(data.str())) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 can match at the start alone, which makes this a prefix test.
            if (name.rfind("settings.sqlite.damaged-", 0) == 0) aside.push_back(name);
        }
        // The store was opened twice on this directory, so exactly one copy also shows that the
        // fresh file was not moved aside at the second opening.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(data.str() + aside[0]), c.bytes);
        EXPECT_TRUE(logged(log, "moved aside as"));
        restart();
    }
}

TEST_F(KeyValueStoreTest, AWritableDirectoryThatCannotBeMadeKeepsTheStoreInMemoryAndSaysSo) {
    // A regular file stands where a parent directory is needed, so "blocker/data" cannot be
    // created under it.
    data.write("blocker", "a file where a directory should be");
    // The capture begins before the store is first opened, since the message may come from the
    // opening itself.
    testing_support::LogCapture log;
    FileUtils::getInstance()->setWritablePath(data.str() + "blocker/data");
    restart();

    auto* store = KeyValueStore::getInstance();
    store->setStringForKey("lang", "ar");

    EXPECT_EQ(store->getStringForKey("lang"), "ar");
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(logged(log, "kept in memory"));
}

} // namespace
