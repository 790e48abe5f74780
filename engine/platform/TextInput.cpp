#include "engine/platform/TextInput.h"

#include "engine/base/Log.h"

namespace engine {

TextInput* TextInput::getInstance() {
    static TextInput* input = new TextInput();
    return input;
}

void TextInput::attach(TextInputDelegate* delegate) {
    attached_ = delegate;
}

void TextInput::detach(TextInputDelegate* delegate) {
    if (attached_ == delegate) attached_ = nullptr;
}

void TextInput::insertText(const std::string& text) {
    if (!attached_) {
        log("TextInput: typed text with no field attached is dropped");
        return;
    }
    attached_->insertText(text);
}

void TextInput::deleteBackward() {
    if (attached_) attached_->deleteBackward();
}

} // namespace engine
