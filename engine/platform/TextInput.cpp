/*
 * Routes the host's typing to the one attached field, and tells the host through the bridge when
 * to show or hide its keyboard.
 */
#include "engine/platform/TextInput.h"

#include "engine/base/Log.h"

namespace engine {

TextInput* TextInput::getInstance() {
    static TextInput* input = new TextInput();
    return input;
}

void TextInput::attach(TextInputDelegate* delegate, InputMode mode) {
    TextInputDelegate* previous = attached_;
    attached_ = delegate;
    mode_ = mode;
    // Told only after the new delegate is in place, so a detach call made from here by the old one
    // changes nothing.
    if (previous && previous != delegate) previous->didDetachWithIME();
    if (bridge_ && attached_ == delegate) bridge_(true, mode_);
}

void TextInput::detach(TextInputDelegate* delegate) {
    if (attached_ != delegate) return;
    attached_ = nullptr;
    mode_ = InputMode::Any;
    if (bridge_) bridge_(false, mode_);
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
