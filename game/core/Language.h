#pragma once

#include <rapidjson/document.h>

#include <set>
#include <string>

class GameSession;

// The current language ("fa", "ar" or "en", kept in the store as "lang" with "isRTL"),
// its string table, the fonts it is shown with, and the story texts in it; part of the
// game session.
//
// Content is expected to be complete. A missing or broken table, section or key reads
// as "" (sizes as 0) and is logged once, not on every lookup.
class Language {
public:
    // In the stored language (Persian when none is stored); the session makes it on
    // first use, once the search paths are set.
    explicit Language(const GameSession& session);
    // Records the story and page whose texts are wanted.
    void setPage(int story, int page);

    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // Stores the language (an unknown code means Persian) and loads its table. The
    // fonts stay as they are until the next LoadGameSetting.
    void changeLanguage(const std::string& code);
    // Reads the fonts and their sizes of the stored language.
    void LoadGameSetting();
    // The stored language's code ("lang"; Persian when none is stored).
    std::string code() const;

    // From the table loaded by changeLanguage.
    // The layout direction, right to left for Persian and Arabic: "isRTL" as the
    // language was stored, or the stored language's own when that is missing. Every
    // screen that mirrors its layout reads it here.
    bool isRightToLeft() const;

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

    std::string fntMain;
    int fntMainSize = 0;
    std::string fntIntroTitle;
    int fntIntroTitleSize = 0;
    std::string fntIntroAyat;
    int fntIntroAyatSize = 0;
    std::string fntIntroButton;
    int fntIntroButtonSize = 0;
    std::string fntDescriptionTitle;
    int fntDescriptionTitleSize = 0;
    std::string fntDescriptionContent;
    int fntDescriptionContentSize = 0;
    std::string fntStageScore;
    int fntStageScoreSize = 0;
    std::string fntStoreQuestionDialogs;
    int fntStoreQuestionDialogsSize = 0;
    std::string fntStoreResultDialogsTitle;
    int fntStoreResultDialogsTitleSize = 0;

private:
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
    const GameSession& session_;
};
