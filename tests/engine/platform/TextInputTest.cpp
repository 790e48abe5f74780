/*
 * Checks both directions of text input: fields telling a keyboard bridge when they take, change or
 * release the keyboard, and window events reaching the attached field. The fixture records bridge
 * calls in order, and its typing helpers push SDL events and poll the view at once, so a test can
 * check the field right afterwards.
 */
#include "support/EmptyScene.h"
#include "support/RenderTest.h"

#include "engine/platform/TextInput.h"
#include "engine/render/GLView.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextField.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// The keyboard as the host sees it: the bridge told of every field that takes or lets
// go of it, and text typed into the window landing in the attached field.
class TextInputTest : public testing_support::WithEmptyScene<testing_support::RenderTest> {
protected:
    void SetUp() override {
        WithEmptyScene::SetUp();
        TextInput::getInstance()->setKeyboardBridge(
            [this](bool shown, InputMode mode) { calls.emplace_back(shown, mode); });
    }
    void TearDown() override {
        // The bridge captures this fixture, so it is removed before the fixture goes away.
        TextInput::getInstance()->setKeyboardBridge(nullptr);
        WithEmptyScene::TearDown();
    }
    ui::TextField* addField(InputMode mode) {
        ui::TextField* field = ui::TextField::create("", Label::getDefaultFontFile(), 30);
        field->setInputMode(mode);
        scene->addChild(field);
        return field;
    }
    void typeInWindow(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event starts zeroed and one byte is left uncopied, so even text that is too long
        // stays NUL-terminated.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
        view()->pollEvents();
    }
    void pressBackspace() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_BACKSPACE;
        SDL_PushEvent(&event);
        view()->pollEvents();
    }

    std::vector<std::pair<bool, InputMode>> calls;
};

TEST_F(TextInputTest, TheBridgeHearsEachFieldsKeyboardKind) {
    ui::TextField* phone = addField(InputMode::PhoneNumber);
    ui::TextField* email = addField(InputMode::EmailAddress);
    phone->attachWithIME();
    email->attachWithIME();
    // Changing the mode of the attached field reports to the bridge again. Moving from phone to
    // email gave no hide call in between; the single false comes from the detach below.
    email->setInputMode(InputMode::SingleLine);
    email->didNotSelectSelf();
    const std::vector<std::pair<bool, InputMode>> expected = {
        {true, InputMode::PhoneNumber}, {true, InputMode::EmailAddress}, {true, InputMode::SingleLine},
        {false, InputMode::Any}};
    EXPECT_EQ(calls, expected);
}

TEST_F(TextInputTest, TextTypedInTheWindowGoesToTheAttachedField) {
    ui::TextField* first = addField(InputMode::SingleLine);
    ui::TextField* second = addField(InputMode::SingleLine);
    second->attachWithIME();
    typeInWindow("سلام");
    typeInWindow("!");
    // Takes away the "!" and leaves the Arabic letters, each of several bytes, whole.
    pressBackspace();
    EXPECT_EQ(second->getString(), "سلام");
    EXPECT_EQ(first->getString(), "");
    first->attachWithIME();
    typeInWindow("é");
    EXPECT_EQ(first->getString(), "é");
    EXPECT_EQ(second->getString(), "سلام");
}

} // namespace
