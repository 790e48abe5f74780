#include "engine/ui/TextField.h"

#include "engine/events/Touch.h"

#include <algorithm>

namespace engine::ui {

namespace {
// UTF-8: every byte but the continuation bytes (10xxxxxx) starts a character.
bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::size_t countCharacters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), startsCharacter));
}

std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i]) && seen++ == count) return text.substr(0, i);
    }
    return text;
}

TextInput* keyboard() {
    return TextInput::getInstance();
}
} // namespace

TextField* TextField::create() {
    return create("", Label::getDefaultFontFile(), 20);
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontFile, float fontSize) {
    return createAutoreleased<TextField>(placeholder, fontFile, fontSize);
}

TextField::~TextField() {
    keyboard()->detach(this);
}

bool TextField::init(const std::string& placeholder, const std::string& fontFile, float fontSize) {
    if (!Widget::init()) return false;
    label_ = Label::createWithTTF("", fontFile, fontSize);
    if (!label_) return false;
    placeholder_ = placeholder;
    // The label is part of the field: it fades and tints with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    addChild(label_.get());
    setTouchEnabled(true);
    showText();
    return true;
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    showText();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    placeholderColor_ = color;
    showText();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    showText();
}

void TextField::setFontName(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    showText();
}

void TextField::setFontSize(float size) {
    label_->setFontSize(size);
    showText();
}

void TextField::setString(const std::string& text) {
    text_ = limited(text);
    showText();
}

std::size_t TextField::getStringLength() const {
    return countCharacters(text_);
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    setString(text_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = length;
    setString(text_);
}

std::string TextField::limited(const std::string& text) const {
    if (!maxLengthEnabled_) return text;
    return firstCharacters(text, static_cast<std::size_t>(std::max(0, maxLength_)));
}

void TextField::setTextAreaSize(const Size& size) {
    adaptSize_ = false;
    Widget::setContentSize(size);
    showText();
}

void TextField::setContentSize(const Size& size) {
    setTextAreaSize(size);
}

void TextField::ignoreContentAdaptWithSize(bool ignore) {
    adaptSize_ = ignore;
    showText();
}

void TextField::showEndOf(const std::string& text) {
    // The longest end of the text, in whole characters, that fits after an ellipsis.
    std::size_t fits = text.size(), runsOver = 0;  // start offsets
    while (fits - runsOver > 1) {
        std::size_t mid = runsOver + (fits - runsOver) / 2;
        while (mid < fits && !startsCharacter(text[mid])) ++mid;
        if (mid == fits) break;
        label_->setString("\u2026" + text.substr(mid));
        if (label_->getContentSize().width <= getContentSize().width) fits = mid;
        else runsOver = mid;
    }
    label_->setString("\u2026" + text.substr(fits));
}

void TextField::setSingleLine(bool singleLine) {
    if (singleLine == singleLine_) return;
    singleLine_ = singleLine;
    showText();
}

void TextField::showText() {
    const bool empty = text_.empty();
    const std::string& shown = empty ? placeholder_ : text_;
    label_->setString(shown);
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    if (adaptSize_) {
        label_->setDimensions(Size());
        Widget::setContentSize(label_->getContentSize());
    } else if (singleLine_) {
        label_->setDimensions(Size());
        if (label_->getContentSize().width > getContentSize().width) showEndOf(shown);
        label_->setDimensions({getContentSize().width, 0});
    } else {
        label_->setDimensions(getContentSize());
    }
    label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void TextField::setInputMode(InputMode mode) {
    inputMode_ = mode;
    if (isAttachedWithIME()) keyboard()->attach(this, mode);
}

bool TextField::isAttachedWithIME() const {
    return keyboard()->getAttached() == this;
}

void TextField::attachWithIME() {
    if (isAttachedWithIME()) return;
    keyboard()->attach(this, inputMode_);
    dispatchEvent(EventType::ATTACH_WITH_IME);
}

void TextField::didNotSelectSelf() {
    if (!isAttachedWithIME()) return;
    keyboard()->detach(this);
    dispatchEvent(EventType::DETACH_WITH_IME);
}

void TextField::didDetachWithIME() {
    dispatchEvent(EventType::DETACH_WITH_IME);
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
    if (Widget::onTouchBegan(touch, event)) return true;
    didNotSelectSelf();
    return false;
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<TextField> keepAlive(this);
    const bool inside = isHighlighted();
    Widget::onTouchEnded(touch, event);
    if (inside && isEnabled() && isRunning()) attachWithIME();
}

void TextField::onExit() {
    // Leaving the scene closes the keyboard without a word: whoever listens is leaving too.
    keyboard()->detach(this);
    Widget::onExit();
}

void TextField::insertText(const std::string& text) {
    // The text held is within the maximum already, so only the typed part is cut.
    const std::string joined = limited(text_ + text);
    if (joined.size() == text_.size()) return;
    text_ = joined;
    showText();
    dispatchEvent(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    std::size_t end = text_.size() - 1;
    while (end > 0 && !startsCharacter(text_[end])) --end;
    text_.erase(end);
    showText();
    dispatchEvent(EventType::DELETE_BACKWARD);
}

void TextField::dispatchEvent(EventType type) {
    if (!eventCallback_) return;
    // The callback may remove this field.
    RefPtr<TextField> keepAlive(this);
    eventCallback_(this, type);
}

} // namespace engine::ui
