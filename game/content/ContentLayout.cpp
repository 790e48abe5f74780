/*
 * Turns story, page and language values into folder, archive and key names, and asks the file
 * system whether the files behind some of them exist. The page, language and story archive names
 * all grow from storyFolder, so a change there moves them together; resource archives and the
 * progress key are spelled on their own. Installed content is looked up by relative name, waiting
 * archives by full path in the writable directory.
 */
#include "content/ContentLayout.h"

#include "app/StoreKeys.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

std::string ContentLayout::storyFolder(int story) {
    return "story" + std::to_string(story);
}

int ContentLayout::storyNumberOf(const std::string& name) {
    // The size limits leave one to three digits after "story", so std::stoi never gets an empty or
    // overflowing number. "story12" gives 12, while "story0", "story012", "story1234" and a
    // language pack's "story2fa" give 0.
    if (name.size() > 5 && name.size() < 9 && name.starts_with("story") && name[5] != '0' &&
        name.find_first_not_of("0123456789", 5) == std::string::npos) {
        return std::stoi(name.substr(5));
    }
    return 0;
}

std::string ContentLayout::pageFolder(int story, int page) {
    return storyFolder(story) + "/" + std::to_string(page) + "/";
}

std::string ContentLayout::languageFolder(int story, const std::string& language) {
    return storyFolder(story) + "/i18n/" + language + "/";
}

std::string ContentLayout::storyArchive(int story) {
    return storyFolder(story) + ".zip";
}

std::string ContentLayout::languagePackName(int story, const std::string& language) {
    return storyFolder(story) + language;
}

std::string ContentLayout::languageArchive(int story, const std::string& language) {
    return languagePackName(story, language) + ".zip";
}

std::string ContentLayout::resourceArchive(int story, int subStory) {
    return "resources-large" + std::to_string(story) + "-" + std::to_string(subStory) + ".zip";
}

std::string ContentLayout::storyPresenceMark(int story) {
    return pageFolder(story, 1) + "story.tmx";
}

std::string ContentLayout::languagePresenceMark(int story, const std::string& language) {
    return languageFolder(story, language) + "Strings.json";
}

std::string ContentLayout::downloadProgressKey(int story) {
    return "story_" + std::to_string(story);
}

std::string ContentLayout::currentLanguage(engine::KeyValueStore& store) {
    return store.getStringForKey(StoreKeys::LANGUAGE, "fa");
}

bool ContentLayout::isStoryPresent(int story) {
    return engine::FileUtils::getInstance()->isFileExist(storyPresenceMark(story));
}

bool ContentLayout::isLanguagePresent(int story, const std::string& language) {
    return engine::FileUtils::getInstance()->isFileExist(languagePresenceMark(story, language));
}

bool ContentLayout::areArchivesWaiting(int story, int subStoryCount, const std::string& language) {
    auto* files = engine::FileUtils::getInstance();
    const std::string& writable = files->getWritablePath();
    // DownloadManager fetches the lowest missing resource archive first, so the last one on disk
    // stands for those before it.
    return files->isFileExist(writable + storyArchive(story)) &&
           files->isFileExist(writable + languageArchive(story, language)) &&
           files->isFileExist(writable + resourceArchive(story, subStoryCount));
}
