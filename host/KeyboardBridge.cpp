#include "KeyboardBridge.h"

#include "engine/base/Log.h"
#include "engine/platform/TextInput.h"

#include <SDL2/SDL.h>

void installKeyboardBridge() {
    // SDL starts with text input on; without a field to take it, it stays off.
    SDL_StopTextInput();
    engine::TextInput::getInstance()->setKeyboardBridge([](bool shown, engine::InputMode mode) {
        if (!shown) {
            SDL_StopTextInput();
            return;
        }
        SDL_StartTextInput();
        engine::log("keyboard: shown for input mode %d", static_cast<int>(mode));
    });
}
