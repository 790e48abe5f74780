#pragma once

#include "game/support/FreshGameState.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <string>

class DescriptionLayer;
class StoryScene;
class StoryUI;

namespace engine::ui {
class Button;
}

namespace testing_support {

// Story pages as the reader sees them: the story fixture's stories 8 (one page) and 9
// (three pages) in a package that also holds the demo content's interface pictures,
// fonts and texts, so the overlay and the description panel are built from the real
// pictures.
class StoryPlayerTest : public FreshGameState<EngineTest> {
protected:
    StoryPlayerTest();
    void SetUp() override;
    std::string packageRoot() const override { return package_.str(); }

    // "fa" lays the screens out right to left, "en" left to right.
    void useLanguage(const std::string& code);
    // Runs the page's scene as the first one, as the preview of a page does.
    StoryScene* openPage(int story, int page, int pageCount);

    // The button showing the picture of that name, in the running scene.
    engine::ui::Button* button(const std::string& picture) const;
    static engine::Vec2 centreOf(const engine::Node* node);
    void tapButton(const std::string& picture);
    // A point clear of every button and of the panel's text.
    static engine::Vec2 clearPoint() { return {640, 200}; }

    StoryUI* overlay() const;
    DescriptionLayer* panel() const;

private:
    TempDir package_;
};

} // namespace testing_support
