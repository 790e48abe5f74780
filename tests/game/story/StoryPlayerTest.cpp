/*
 * Builds the package that the story page tests run on and gives them ways to open a page, find its
 * parts and tap them. The constructor links demo and fixture folders into a temporary directory,
 * which packageRoot then hands to the engine fixture. SetUp prepares the session, and openPage
 * starts a scene that button, overlay and panel search afterwards.
 */
#include "game/story/StoryPlayerTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "story/DescriptionLayer.h"
#include "story/StoryScene.h"
#include "story/StoryUI.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace testing_support {

// Runs before SetUp, as in any gtest fixture, so the links are in place when the engine is set up.
StoryPlayerTest::StoryPlayerTest() {
    const fs::path demo = TAMBERLY_PACKAGE_DIR;
    const fs::path fixture = fs::path(TAMBERLY_TEST_FIXTURES) / "story";
    const fs::path root = package_.path();
    for (const char* folder : {"fonts", "i18n", "stage", "sound"}) {
        fs::create_directory_symlink(demo / folder, root / folder);
    }
    for (const char* story : {"story8", "story9"}) fs::create_directory_symlink(fixture / story, root / story);
    // The fixture's gem pictures win over the demo's of the same name.
    const fs::path pictures = root / "UI" / "resources-large";
    fs::create_directories(pictures);
    for (const fs::path& source : {demo / "UI" / "resources-large", fixture / "UI" / "resources-large"}) {
        for (const auto& entry : fs::directory_iterator(source)) {
            const fs::path link = pictures / entry.path().filename();
            // The fixture's folder comes second, so its link takes the place of the demo's.
            // Removing deletes the link and not the picture it points to, and does nothing if
            // there is none; creating a link over an existing name would throw.
            fs::remove(link);
            fs::create_symlink(entry.path(), link);
        }
    }
    fs::create_symlink(fixture / "UI" / "touch.png", root / "UI" / "touch.png");
}

void StoryPlayerTest::SetUp() {
    FreshGameState::SetUp();
    session().config().resourceDir = "resources-large";
    engine::Label::setDefaultFontFile("fonts/default.ttf");
    // Tests that choose no language run in "fa", right to left.
    useLanguage("fa");
}

void StoryPlayerTest::useLanguage(const std::string& code) {
    session().language().changeLanguage(code);
    session().language().LoadGameSetting();
}

StoryScene* StoryPlayerTest::openPage(int story, int page, int pageCount) {
    runScene(StoryScene::createScene(session(), story, page, pageCount));
    return findFirst<StoryScene>();
}

engine::ui::Button* StoryPlayerTest::button(const std::string& picture) const {
    return dynamic_cast<engine::ui::Button*>(findMatching([&](const engine::Node* node) {
        const auto* found = dynamic_cast<const engine::ui::Button*>(node);
        return found && found->getNormalTextureFile().ends_with("/" + picture);
    }));
}

engine::Vec2 StoryPlayerTest::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void StoryPlayerTest::tapButton(const std::string& picture) {
    const engine::ui::Button* found = button(picture);
    // A missing button ends this helper without a tap, but the calling test goes on after it.
    ASSERT_NE(found, nullptr) << picture;
    tap(centreOf(found));
}

StoryUI* StoryPlayerTest::overlay() const {
    return findFirst<StoryUI>();
}

DescriptionLayer* StoryPlayerTest::panel() const {
    return findFirst<DescriptionLayer>();
}

} // namespace testing_support
