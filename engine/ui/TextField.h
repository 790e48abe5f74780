#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/Label.h"
#include "engine/ui/SharedCallback.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

// An editable line or box of text. A tap on it attaches it to the keyboard (TextInput),
// asking for its input mode; typed text then lands in it, up to its maximum length in
// characters. A touch that begins elsewhere lets the keyboard go. While it is empty it
// shows its placeholder. Its content size follows the text until a size is set, which
// then stays fixed as the text area.
class TextField : public Widget, public TextInputDelegate {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // Empty, in the labels' default font at size 20.
    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontFile, float fontSize);

    using Widget::init;
    bool init(const std::string& placeholder, const std::string& fontFile, float fontSize);

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // A font file.
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return label_->getFontFile(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    void setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }
    void setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

    // Cut to the maximum length when there is one. Fires no event.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // In characters.
    std::size_t getStringLength() const;

    // The maximum counts characters, not bytes. Off by default.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }

    // Fixes the content size; the text wraps inside it and is centred as aligned.
    void setTextAreaSize(const Size& size);
    // Keeps the text on one line: once it is wider than the text area, the area shows
    // its end, where typing goes on, after an ellipsis, as a field scrolled sideways.
    void setSingleLine(bool singleLine);
    bool isSingleLine() const { return singleLine_; }
    // Whether the content size follows the text (the default); off keeps the present size.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return adaptSize_; }
    // Fixes the content size, as setTextAreaSize.
    void setContentSize(const Size& size) override;

    // Handed to the keyboard when the field attaches, or at once while it is attached.
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return inputMode_; }

    // Takes the keyboard (ATTACH_WITH_IME), as a tap on the field does.
    void attachWithIME();
    // Lets the keyboard go (DETACH_WITH_IME), as a touch elsewhere does.
    void didNotSelectSelf();
    bool isAttachedWithIME() const;

    // One callback per field: a new one replaces the old.
    void addEventListener(EventCallback callback) { eventCallback_.set(std::move(callback)); }

    // The label that draws the text or the placeholder, a child of the field.
    Label* getVirtualRenderer() const { return label_.get(); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onExit() override;

    // From the keyboard.
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void didDetachWithIME() override;

protected:
    ~TextField() override;

private:
    void showText();
    void showEndOf(const std::string& text);
    void dispatchEvent(EventType type);
    std::string limited(const std::string& text) const;

    RefPtr<Label> label_;
    std::string text_;
    std::string placeholder_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B placeholderColor_{127, 127, 127, 255};
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool adaptSize_ = true;
    bool singleLine_ = false;
    InputMode inputMode_ = InputMode::Any;
    SharedCallback<EventCallback> eventCallback_;
};

} // namespace engine::ui
