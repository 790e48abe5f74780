// The game's string table and a story's, both read from the same bytes, and the
// lookups a screen makes of them.
#include "FuzzFiles.h"

#include "app/GameSession.h"
#include "core/Language.h"

#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(fuzz_support::scratchFolder());
    files->setWritablePath(fuzz_support::scratchFolder() + "data/");
    fuzz_support::writeScratch("i18n/fa/string.json", data, size);
    fuzz_support::writeScratch("story1/i18n/fa/Strings.json", data, size);
    // A fresh game for each input, as a restart makes.
    GameSession session;
    Language* language = &session.language();
    language->changeLanguage("fa");
    language->LoadGameSetting();
    language->ui_getTranslate("back_exit");
    language->getTrnsMedalType("medal_1");
    language->convertCharToPersian(1234);
    language->getStoryDescription(1, 1);
    language->getStoryDescriptionTitle(1);
    language->getStoryQustion("q1");
    language->getStoryNarrationFile(1, 1);
    fuzz_support::releaseAutoreleased();
    return 0;
}
