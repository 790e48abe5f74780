#pragma once

#include <string>

namespace engine {

// Receives what the keyboard types while it is attached.
class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
};

// The bridge between the host's keyboard and the text field that is attached to it:
// at most one field at a time receives typed text.
class TextInput {
public:
    static TextInput* getInstance();

    void attach(TextInputDelegate* delegate);
    // Only the attached delegate can detach itself.
    void detach(TextInputDelegate* delegate);
    TextInputDelegate* getAttached() const { return attached_; }

    // From the host. Text typed with nothing attached is dropped.
    void insertText(const std::string& text);
    void deleteBackward();

private:
    TextInputDelegate* attached_ = nullptr;
};

} // namespace engine
