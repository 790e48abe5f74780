#pragma once

#include <string>

namespace engine {
class KeyValueStore;
}

// Where content lives and how its names are made: the story folders, the archives on
// the content server, and the files whose presence says a story or one of its
// language packs is installed.
class ContentLayout {
public:
    static std::string storyFolder(int story);
    // The story a folder name "storyN" (or an archive name without ".zip") names; 0
    // when it names none.
    static int storyNumberOf(const std::string& name);
    // "story%d/%d/" and "story%d/i18n/<language>/", with the closing slash.
    static std::string pageFolder(int story, int page);
    static std::string languageFolder(int story, const std::string& language);
    static std::string storyArchive(int story);
    static std::string languagePackName(int story, const std::string& language);
    static std::string languageArchive(int story, const std::string& language);
    static std::string resourceArchive(int story, int subStory);
    static std::string storyPresenceMark(int story);
    static std::string languagePresenceMark(int story, const std::string& language);
    static std::string downloadProgressKey(int story);

    // The language the reader chose ("lang" in the store, Persian by default).
    static std::string currentLanguage(engine::KeyValueStore& store);

    // Through the search paths: found in the package (story 1) or in the writable
    // directory, which start-up puts on the search paths.
    static bool isStoryPresent(int story);
    static bool isLanguagePresent(int story, const std::string& language);
    // Downloaded into the writable directory but not yet unpacked: the story archive,
    // the language archive and the last resource archive are all there.
    static bool areArchivesWaiting(int story, int subStoryCount, const std::string& language);
};
