#include "app/GameSession.h"
#include "core/Language.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

using engine::FileUtils;
using engine::KeyValueStore;
using testing_support::TempDir;

// Over the language fixtures as the package, with a fresh store.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { startOver(TAMBERLY_TEST_FIXTURES "/language/"); }
    void TearDown() override {
        session_.reset();
        KeyValueStore::destroyInstance();
    }

    // The folders first: a new session writes its starting settings into the store at
    // once, and that store must be the test's own.
    void startOver(const std::string& packageRoot) {
        session_.reset();
        KeyValueStore::destroyInstance();
        FileUtils::getInstance()->setPackageRoot(packageRoot);
        FileUtils::getInstance()->setSearchPaths({});
        FileUtils::getInstance()->setWritablePath(data.str());
        restart();
    }

    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    GameSession& session() { return *session_; }
    // The game as after a restart: a new session, whose language is made on first use.
    void restart() { session_ = std::make_unique<GameSession>(); }

    TempDir data;
    std::unique_ptr<GameSession> session_;
};

TEST_F(LanguageTest, FirstUseStartsInTheStoredLanguageOrInPersian) {
    EXPECT_EQ(session().language().ui_getTranslate("play"), "بازی");
    EXPECT_EQ(store()->getStringForKey("lang"), "fa");

    restart();
    store()->setStringForKey("lang", "en");
    EXPECT_EQ(session().language().ui_getTranslate("play"), "Play");
}

TEST_F(LanguageTest, ChangeLanguageStoresTheCodeAndDirectionAndLoadsTheTable) {
    struct Case {
        const char* given;
        const char* lang;
        bool rtl;
        const char* play;
    };
    const Case cases[] = {
        {"fa", "fa", true, "بازی"},
        {"ar", "ar", true, "العب"},
        {"en", "en", false, "Play"},
        {"de", "fa", true, "بازی"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        store()->setStringForKey("lang", "xx");
        store()->setBoolForKey("isRTL", !c.rtl);

        session().language().changeLanguage(c.given);

        EXPECT_EQ(store()->getStringForKey("lang"), c.lang);
        EXPECT_EQ(store()->getBoolForKey("isRTL", !c.rtl), c.rtl);
        EXPECT_EQ(session().language().ui_getTranslate("play"), c.play);
    }
}

TEST_F(LanguageTest, SectionGettersReadTheStoredLanguage) {
    struct Case {
        std::function<std::string(Language&)> get;
        const char* fa;
        const char* en;
    };
    const Case cases[] = {
        {[](Language& l) { return l.getTrnsGameString("result_title"); }, "آفرین!", "Well done!"},
        {[](Language& l) { return l.getTrnsMedalType("gold"); }, "مدال طلا", "Gold medal"},
        {[](Language& l) { return l.getTrnsMedalCat("reader"); }, "کتاب‌خوان", "Reader"},
        {[](Language& l) { return l.getTrnsMessanger("welcome"); }, "خوش آمدی", "Welcome"},
        {[](Language& l) { return l.getStoryQustion("carrots"); }, "خرگوش چند هویج پیدا کرد؟",
         "How many carrots did the rabbit find?"},
        {[](Language& l) { return l.getStoryNarrationFile(3, 2); }, "narration_3_2_fa.mp3", "narration_3_2_en.mp3"},
    };
    session().language().setPage(3, 1);
    Language* language = &session().language();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        language->changeLanguage("fa");
        EXPECT_EQ(cases[i].get(*language), cases[i].fa);
        language->changeLanguage("en");
        EXPECT_EQ(cases[i].get(*language), cases[i].en);
    }
}

TEST_F(LanguageTest, NumbersAreWrittenWithTheLanguagesDigits) {
    struct Case {
        const char* lang;
        int number;
        const char* expected;
    };
    const Case cases[] = {
        {"fa", 205, "۲۰۵"}, {"fa", 0, "۰"},   {"fa", -1987, "−۱۹۸۷"},
        {"ar", 205, "٢٠٥"}, {"en", 205, "205"}, {"en", -42, "-42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lang << " " << c.number);
        session().language().changeLanguage(c.lang);
        EXPECT_EQ(session().language().convertCharToPersian(c.number), c.expected);
    }
}

TEST_F(LanguageTest, StoryTitlesComeFromTheStageTexts) {
    testing_support::LogCapture log;
    Language* language = &session().language();

    EXPECT_EQ(language->getStoryDescriptionTitle(3), "ماهی سیاه کوچولو");
    EXPECT_EQ(language->getStoryDescriptionTitle(99), "");
    session().language().setPage(1, 2);
    EXPECT_EQ(language->getStoryDescriptionTitle(), "خرگوش کوچولو");

    EXPECT_EQ(log.lines().size(), 0u) << "a story without an entry is not a fault";
}

TEST_F(LanguageTest, FontsChangeOnlyWhenTheSettingsAreLoaded) {
    Language* language = &session().language();
    language->LoadGameSetting();
    EXPECT_EQ(session().language().fntMain, "fonts/Vazirmatn.ttf");
    EXPECT_EQ(session().language().fntMainSize, 32);
    EXPECT_EQ(session().language().fntIntroAyat, "fonts/Nastaliq.ttf");
    EXPECT_EQ(session().language().fntDescriptionContentSize, 26);
    EXPECT_EQ(session().language().fntStoreResultDialogsTitle, "fonts/Vazirmatn-Bold.ttf");
    EXPECT_EQ(session().language().fntStoreResultDialogsTitleSize, 38);

    language->changeLanguage("en");
    EXPECT_EQ(session().language().fntMain, "fonts/Vazirmatn.ttf");

    language->LoadGameSetting();
    EXPECT_EQ(session().language().fntMain, "fonts/Nunito.ttf");
    EXPECT_EQ(session().language().fntMainSize, 24);
    EXPECT_EQ(session().language().fntStageScore, "fonts/Nunito-Bold.ttf");
    EXPECT_EQ(session().language().fntStoreQuestionDialogsSize, 21);
}

// Over a package of the test's own making.
class LanguageContentTest : public LanguageTest {
protected:
    void SetUp() override { startOver(package.str()); }

    TempDir package;
    testing_support::LogCapture log;
    const std::vector<std::string>& logged = log.lines();
};

TEST_F(LanguageContentTest, UiTextsComeFromTheLoadedTableWhileOtherSectionsAreReadAfresh) {
    package.write("i18n/fa/string.json", R"({"UI": {"play": "بازی"}, "strings": {"ok": "باشه"}})");
    Language* language = &session().language();
    package.write("i18n/fa/string.json", R"({"UI": {"play": "شروع"}, "strings": {"ok": "خوب"}})");

    EXPECT_EQ(language->ui_getTranslate("play"), "بازی");
    EXPECT_EQ(language->getTrnsGameString("ok"), "خوب");
}

TEST_F(LanguageContentTest, BadContentReadsAsEmptyAndIsLoggedOnce) {
    struct Case {
        const char* what;
        const char* table;  // null: there is no table
        std::function<std::string(Language&)> lookUp;
    };
    const auto ui = [](Language& l) { return l.ui_getTranslate("play"); };
    const Case cases[] = {
        {"missing table", nullptr, ui},
        {"missing table, read afresh", nullptr, [](Language& l) { return l.getTrnsMessanger("welcome"); }},
        {"not JSON", R"({"UI": {"play": )", ui},
        {"empty file", "", ui},
        {"not an object", R"(["play"])", ui},
        {"absent key", R"({"UI": {"settings": "تنظیمات"}})", ui},
        {"absent section", R"({"strings": {}})", ui},
        {"section not an object", R"({"UI": "play"})", ui},
        {"value not a string", R"({"UI": {"play": 5}})", ui},
        {"absent digit", R"({"numbers": {"-": "−"}})", [](Language& l) { return l.convertCharToPersian(77); }},
        {"absent narration", R"({})", [](Language& l) { return l.getStoryNarrationFile(1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver(package.str());
        std::filesystem::remove_all(package.path() / "i18n");
        if (c.table) {
            package.write("i18n/fa/string.json", c.table);
            package.write("story1/i18n/fa/Strings.json", c.table);
        }
        log.clear();

        Language* language = &session().language();
        EXPECT_EQ(c.lookUp(*language), "");
        EXPECT_EQ(c.lookUp(*language), "");
        EXPECT_EQ(c.lookUp(*language), "");

        EXPECT_EQ(logged.size(), 1u) << testing::PrintToString(logged);
    }
}

TEST_F(LanguageContentTest, FontSettingsMissingFromTheTableReadAsEmptyAndZero) {
    package.write("i18n/fa/string.json", R"({"UI": {}})");
    session().language().fntMain = "fonts/Old.ttf";
    session().language().fntMainSize = 7;
    session().language().fntStageScoreSize = 9;

    session().language().LoadGameSetting();

    EXPECT_EQ(session().language().fntMain, "");
    EXPECT_EQ(session().language().fntMainSize, 0);
    EXPECT_EQ(session().language().fntStageScoreSize, 0);
    EXPECT_EQ(logged.size(), 1u) << testing::PrintToString(logged);
}

} // namespace
