/*
 * Looks up texts, digits, font names and sizes in JSON tables picked by the stored language code.
 * changeLanguage writes the code and keeps the game table in gameTable_, which serves
 * ui_getTranslate alone; the other lookups load their file anew under the code stored at that
 * moment. Lookups run from loadTable through find to findString or findInteger, and a failure at
 * any stage ends as an empty string or 0, with the problem passed to reportOnce, so callers handle
 * no errors.
 */
#include "core/Language.h"

#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "content/ContentLayout.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

namespace {

// The name is wrapped without copying, which is enough for the length of the lookup. The result
// points into the object and is valid only while its document lives. The type is tested first
// because FindMember may be called on objects only.
const rapidjson::Value* member(const rapidjson::Value& object, const std::string& name) {
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(rapidjson::StringRef(name.data(), name.size()));
    return found == object.MemberEnd() ? nullptr : &found->value;
}

} // namespace

Language::Language(const GameSession& session) : session_(session) {
    // Passing the stored code through changeLanguage also writes it back, so an unknown code is
    // replaced by "fa" and the stored direction is brought into line.
    changeLanguage(code());
}

// Loads nothing. getStoryQustion and the getStoryDescriptionTitle without an argument use the
// story from the latest call, or 0 before the first.
void Language::setPage(int story, int page) {
    story_ = story;
    page_ = page;
}

std::string Language::code() const {
    return ContentLayout::currentLanguage(session_.store());
}

bool Language::isRightToLeft() const {
    engine::KeyValueStore& store = session_.store();
    // With no stored direction, "ar" gives true and "en" gives false; with no stored language
    // either, the "fa" default gives true.
    return store.getBoolForKey(StoreKeys::RIGHT_TO_LEFT, store.getStringForKey(StoreKeys::LANGUAGE, "fa") != "en");
}

void Language::changeLanguage(const std::string& code) {
    // Anything but "ar" and "en" falls to Persian: "de" is stored as "fa", with the direction
    // right to left.
    const std::string stored = code == "ar" || code == "en" ? code : "fa";
    engine::KeyValueStore& store = session_.store();
    store.setBoolForKey(StoreKeys::RIGHT_TO_LEFT, stored != "en");
    store.setStringForKey(StoreKeys::LANGUAGE, stored);
    // Must follow the store writes, because gameTableFile builds the path from the stored code;
    // done earlier, it would load the previous language's table.
    gameTableFile_ = gameTableFile();
    gameTable_ = loadTable(gameTableFile_);
}

void Language::LoadGameSetting() {
    struct Font {
        std::string* name;
        int* size;
        const char* nameKey;
        const char* sizeKey;
    };
    // Pairs each font's fields with their keys in the "setting" section, so one loop fills them
    // all. Keys need not resemble the fields: fntMain is read from "mainfont". A missing entry
    // overwrites the old value with "" or 0 instead of keeping it.
    const Font fonts[] = {
        {&fntMain, &fntMainSize, "mainfont", "main_font_size"},
        {&fntIntroTitle, &fntIntroTitleSize, "intro_title", "intro_title_size"},
        {&fntIntroAyat, &fntIntroAyatSize, "intro_ayat", "intro_ayat_size"},
        {&fntIntroButton, &fntIntroButtonSize, "intro_button", "intro_button_size"},
        {&fntDescriptionTitle, &fntDescriptionTitleSize, "description_title", "description_title_size"},
        {&fntDescriptionContent, &fntDescriptionContentSize, "description_content", "description_content_size"},
        {&fntStageScore, &fntStageScoreSize, "stage_score", "stage_score_size"},
        {&fntStoreQuestionDialogs, &fntStoreQuestionDialogsSize, "store_question_dialogs",
         "store_question_dialogs_size"},
        {&fntStoreResultDialogsTitle, &fntStoreResultDialogsTitleSize, "store_result_dialogs",
         "store_result_dialogs_size"},
    };
    const std::string file = gameTableFile();
    const rapidjson::Document table = loadTable(file);
    for (const Font& font : fonts) {
        *font.name = findString(table, file, "setting", font.nameKey);
        *font.size = findInteger(table, file, "setting", font.sizeKey);
    }
}

std::string Language::ui_getTranslate(const std::string& key) {
    return findString(gameTable_, gameTableFile_, "UI", key);
}

std::string Language::getTrnsGameString(const std::string& key) {
    return gameString("strings", key);
}

std::string Language::getTrnsMedalType(const std::string& key) {
    // Section names are matched exactly, so this spelling and that of "messanger" below have to
    // agree with the tables of all languages.
    return gameString("Medial", key);
}

std::string Language::getTrnsMedalCat(const std::string& key) {
    return gameString("medal_cat", key);
}

std::string Language::getTrnsMessanger(const std::string& key) {
    return gameString("messanger", key);
}

std::string Language::convertCharToPersian(int number) {
    const std::string file = gameTableFile();
    const rapidjson::Document table = loadTable(file);
    std::string converted;
    // Looks up each character by itself in the "numbers" section and joins the results in the same
    // order: 27 becomes the entries for "2" and "7". A negative number would also look up "-". The
    // table is loaded once for the whole number.
    for (const char c : std::to_string(number)) converted += findString(table, file, "numbers", std::string(1, c));
    return converted;
}

std::string Language::getStoryQustion(const std::string& key) {
    const std::string file = storyTableFile(story_);
    return findString(loadTable(file), file, "question", key);
}

std::string Language::getStoryNarrationFile(int story, int page) {
    const std::string file = storyTableFile(story);
    // For story 3 and page 12 the key is "3_12_sound"; the page's text lies in the same section
    // under "3_12".
    const std::string key = std::to_string(story) + "_" + std::to_string(page) + "_sound";
    return findString(loadTable(file), file, "narration", key);
}

std::string Language::getStoryDescription(int story, int page) {
    const std::string file = storyTableFile(story);
    const std::string key = std::to_string(story) + "_" + std::to_string(page);
    return findString(loadTable(file), file, "narration", key);
}

std::string Language::getStoryDescriptionTitle(int story) {
    const std::string file = "stage/1/i18n/" + code() + "/stage.json";
    const rapidjson::Document table = loadTable(file);
    const std::string section = "story_" + std::to_string(story);
    // Stories the stage texts do not list simply have no title.
    if (!member(table, section)) return "";
    return findString(table, file, section, "title");
}

std::string Language::getStoryDescriptionTitle() {
    return getStoryDescriptionTitle(story_);
}

std::string Language::gameTableFile() const {
    return "i18n/" + code() + "/string.json";
}

std::string Language::storyTableFile(int story) const {
    // The file name is appended directly, so languageFolder has to end in a slash.
    return ContentLayout::languageFolder(story, code()) + "Strings.json";
}

rapidjson::Document Language::loadTable(const std::string& file) {
    const auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        reportOnce("Language: string table " + file + " is missing");
        // An empty Document holds JSON null, not an object; find recognises a failed load by that
        // and stays quiet, so one missing file does not log every key asked of it.
        return {};
    }
    const std::string text = files->getStringFromFile(path);
    rapidjson::Document table;
    std::string fault;
    if (!engine::parseJson(text, table, file.c_str(), &fault)) {
        reportOnce("Language: string table " + file + ": " + fault);
        return {};
    }
    if (!table.IsObject()) {
        reportOnce("Language: string table " + file + " is not a JSON object");
        return {};
    }
    return table;
}

// Returns a pointer into the table, so the document must outlive its use. A missing section and a
// missing key are logged as separate problems.
const rapidjson::Value* Language::find(const rapidjson::Value& table, const std::string& file,
                                       const std::string& section, const std::string& key) {
    // A table that did not load was reported when it was read.
    if (!table.IsObject()) return nullptr;
    const rapidjson::Value* entries = member(table, section);
    if (!entries || !entries->IsObject()) {
        reportOnce("Language: " + file + " has no section \"" + section + "\"");
        return nullptr;
    }
    const rapidjson::Value* value = member(*entries, key);
    if (!value) reportOnce("Language: " + file + " has no \"" + key + "\" in \"" + section + "\"");
    return value;
}

std::string Language::findString(const rapidjson::Value& table, const std::string& file, const std::string& section,
                                 const std::string& key) {
    const rapidjson::Value* value = find(table, file, section, key);
    if (!value) return "";
    if (!value->IsString()) {
        reportOnce("Language: \"" + key + "\" in \"" + section + "\" of " + file + " is not a string");
        return "";
    }
    // Copies the text, which lets callers pass a temporary document from loadTable. Giving the
    // length keeps a text whole even if it contains a zero character.
    return {value->GetString(), value->GetStringLength()};
}

int Language::findInteger(const rapidjson::Value& table, const std::string& file, const std::string& section,
                          const std::string& key) {
    const rapidjson::Value* value = find(table, file, section, key);
    if (!value) return 0;
    // Only a JSON integer that fits an int passes: 24 is accepted, while 24.0 and "24" are logged
    // and read as 0.
    if (!value->IsInt()) {
        reportOnce("Language: \"" + key + "\" in \"" + section + "\" of " + file + " is not an integer");
        return 0;
    }
    return value->GetInt();
}

std::string Language::gameString(const std::string& section, const std::string& key) {
    const std::string file = gameTableFile();
    return findString(loadTable(file), file, section, key);
}

void Language::reportOnce(const std::string& problem) {
    // insert reports true only for a text not seen before. Messages name the file, so the same key
    // missing in two languages is logged once for each. The "%s" keeps percent signs in a key from
    // being read as format marks.
    if (reported_.insert(problem).second) engine::log("%s", problem.c_str());
}
