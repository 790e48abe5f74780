#pragma once

#include "engine/platform/KeyValueStore.h"

#include <rapidjson/document.h>

#include <set>
#include <string>

// The current language ("fa", "ar" or "en", kept in the store as "lang" with "isRTL"),
// its string table, the fonts it is shown with, and the story texts in it.
//
// Content is expected to be complete. A missing or broken table, section or key reads
// as "" (sizes as 0) and is logged once, not on every lookup.
class Language {
public:
    // Created on first use in the stored language (Persian when none is stored).
    static Language* getInstance();
    // Records the story and page whose texts are wanted.
    static void setInstance(int story, int page);
    // Forgets the instance, as a restart would.
    static void destroyInstance();

    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // Stores the language (an unknown code means Persian) and loads its table. The
    // fonts stay as they are until the next LoadGameSetting.
    void changeLanguage(const std::string& code);
    // Reads the fonts and their sizes of the stored language.
    void LoadGameSetting();

    // From the table loaded by changeLanguage.
    // The layout direction, right to left for Persian and Arabic: "isRTL" as the
    // language was stored, or the stored language's own when that is missing. Every
    // screen that mirrors its layout reads it here.
    static bool isRightToLeft() {
        auto* store = engine::KeyValueStore::getInstance();
        return store->getBoolForKey("isRTL", store->getStringForKey("lang", "fa") != "en");
    }

    std::string ui_getTranslate(const std::string& key);
    // These read the stored language's table afresh on every call.
    std::string getTrnsGameString(const std::string& key);
    std::string getTrnsMedalType(const std::string& key);
    std::string getTrnsMedalCat(const std::string& key);
    std::string getTrnsMessanger(const std::string& key);
    // The number written with the language's digits.
    std::string convertCharToPersian(int number);

    std::string getStoryQustion(const std::string& key);
    std::string getStoryNarrationFile(int story, int page);
    // The page's text, shown in its description panel.
    std::string getStoryDescription(int story, int page);
    // "" when the stage texts have no entry for the story.
    std::string getStoryDescriptionTitle(int story);
    std::string getStoryDescriptionTitle();

    inline static std::string fntMain;
    inline static int fntMainSize = 0;
    inline static std::string fntIntroTitle;
    inline static int fntIntroTitleSize = 0;
    inline static std::string fntIntroAyat;
    inline static int fntIntroAyatSize = 0;
    inline static std::string fntIntroButton;
    inline static int fntIntroButtonSize = 0;
    inline static std::string fntDescriptionTitle;
    inline static int fntDescriptionTitleSize = 0;
    inline static std::string fntDescriptionContent;
    inline static int fntDescriptionContentSize = 0;
    inline static std::string fntStageScore;
    inline static int fntStageScoreSize = 0;
    inline static std::string fntStoreQuestionDialogs;
    inline static int fntStoreQuestionDialogsSize = 0;
    inline static std::string fntStoreResultDialogsTitle;
    inline static int fntStoreResultDialogsTitleSize = 0;

private:
    Language() = default;

    std::string gameTableFile() const;
    std::string storyTableFile(int story) const;
    // Null when the file is missing or is not a JSON object.
    rapidjson::Document loadTable(const std::string& file);
    // Null when the table, its section or the key is missing.
    const rapidjson::Value* find(const rapidjson::Value& table, const std::string& file,
                                 const std::string& section, const std::string& key);
    std::string findString(const rapidjson::Value& table, const std::string& file,
                           const std::string& section, const std::string& key);
    int findInteger(const rapidjson::Value& table, const std::string& file,
                    const std::string& section, const std::string& key);
    std::string gameString(const std::string& section, const std::string& key);
    void reportOnce(const std::string& problem);

    rapidjson::Document gameTable_;
    std::string gameTableFile_;
    int story_ = 0;
    int page_ = 0;
    std::set<std::string> reported_;

    static Language* instance_;
};
