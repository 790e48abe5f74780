#include "engine/ui/Text.h"

namespace engine::ui {

Text* Text::create() {
    return create("", Label::getDefaultFontFile(), 20);
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return createAutoreleased<Text>(text, fontFile, fontSize);
}

Text::~Text() = default;

bool Text::init(const std::string& text, const std::string& fontFile, float fontSize) {
    if (!Widget::init()) return false;
    label_ = Label::createWithTTF(text, fontFile, fontSize);
    if (!label_) return false;
    // The label is part of the widget: it fades and tints with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    addChild(label_.get());
    fitLabel();
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fitLabel();
}

void Text::setFontName(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    fitLabel();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    fitLabel();
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size);
    fitLabel();
}

void Text::fitLabel() {
    const Size size = label_->getContentSize();
    Widget::setContentSize(size);
    label_->setPosition(size.width / 2, size.height / 2);
}

} // namespace engine::ui
