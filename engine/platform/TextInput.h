#pragma once

#include <functional>
#include <string>

namespace engine {

// The kind of on-screen keyboard a field wants. The values are the ones the host's
// keyboard bridge understands (e-mail 1, phone 3, single line 6).
enum class InputMode {
    Any = 0,
    EmailAddress = 1,
    Numeric = 2,
    PhoneNumber = 3,
    Url = 4,
    Decimal = 5,
    SingleLine = 6,
};

// Receives what the keyboard types while it is attached.
class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // Another delegate took the keyboard away from this one.
    virtual void didDetachWithIME() {}
};

// The bridge between the host's keyboard and the text field that is attached to it:
// at most one field at a time receives typed text.
class TextInput {
public:
    static TextInput* getInstance();

    // Attaching a second delegate detaches the first, which is told so. Attaching the
    // attached delegate again only changes the keyboard it wants.
    void attach(TextInputDelegate* delegate, InputMode mode = InputMode::Any);
    // Only the attached delegate can detach itself.
    void detach(TextInputDelegate* delegate);
    TextInputDelegate* getAttached() const { return attached_; }
    // The keyboard the attached delegate wants; Any while nothing is attached.
    InputMode getInputMode() const { return mode_; }

    // What the host does with its keyboard: shown for the mode asked whenever a delegate
    // attaches (or asks again for another mode), hidden when it lets go.
    using KeyboardBridge = std::function<void(bool shown, InputMode mode)>;
    void setKeyboardBridge(KeyboardBridge bridge) { bridge_ = std::move(bridge); }

    // From the host. Text typed with nothing attached is dropped.
    void insertText(const std::string& text);
    void deleteBackward();

private:
    TextInputDelegate* attached_ = nullptr;
    InputMode mode_ = InputMode::Any;
    KeyboardBridge bridge_;
};

} // namespace engine
