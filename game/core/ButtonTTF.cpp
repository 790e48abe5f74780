/*
 * Builds a picture button whose title and optional icon are child nodes, and recolours the title
 * as the button's state changes. Both factories end in build, the plain one with an empty icon
 * name. settitleText stores the caller's colour in titleColour_, and showTitleColour chooses
 * between it and the dimmed one, so disabling the button does not lose the colour.
 */
#include "core/ButtonTTF.h"

#include "core/Palette.h"

ButtonTTF* ButtonTTF::initButton(const std::string& normalImage, const std::string& pressedImage) {
    return build(normalImage, pressedImage, "");
}

ButtonTTF* ButtonTTF::initButtonQ(const std::string& normalImage, const std::string& pressedImage,
                                  const std::string& iconImage) {
    return build(normalImage, pressedImage, iconImage);
}

ButtonTTF* ButtonTTF::build(const std::string& normalImage, const std::string& pressedImage,
                            const std::string& iconImage) {
    auto* button = new ButtonTTF();
    if (!button->init(normalImage, pressedImage, "")) {
        // The new button holds one reference of its own, so a failed init must release it here; on
        // success autoreleased takes that reference over, and the caller has to add the button to
        // a parent or retain it.
        button->release();
        return nullptr;
    }
    engine::autoreleased(button);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        [button](engine::Ref* sender, TouchEventType type) { button->touchEvent(sender, type); });
    if (!iconImage.empty()) {
        button->iconSprite = engine::Sprite::create(iconImage);
        // An icon that cannot be loaded leaves iconSprite null and the button still usable.
        if (button->iconSprite) {
            const engine::Size size = button->getContentSize();
            // On a button 300 wide the icon's x is 150 + 70 = 220.
            button->iconSprite->setPosition(size.width * 0.5f + 70, size.height * 0.5f);
            button->addChild(button->iconSprite);
        }
    }
    // Added after the icon, so the title draws above it.
    button->titleLabel = engine::Label::createWithSystemFont("", "", 20);
    button->addChild(button->titleLabel);
    return button;
}

void ButtonTTF::settitleText(const std::string& text, const std::string& fontName, int fontSize,
                             const engine::Color3B& color) {
    titleLabel->setString(text);
    titleLabel->setFontFile(fontName);
    titleLabel->setFontSize(static_cast<float>(fontSize));
    // Stored before showTitleColour, which reads it.
    titleColour_ = color;
    showTitleColour();
    const engine::Size size = getContentSize();
    titleLabel->setPosition(size.width / 2, size.height / 2);
}

void ButtonTTF::showTitleColour() {
    // Called from the widget's state changes too, which may come before the title exists.
    if (!titleLabel) return;
    // Either condition alone dims the title, so a button that is enabled but not bright also shows
    // the dimmed colour.
    const bool dimmed = !isEnabled() || !isBright();
    titleLabel->setTextColor(palette::opaque(dimmed ? palette::ON_DIMMED : titleColour_));
}

void ButtonTTF::onPressStateChangedToNormal() {
    Button::onPressStateChangedToNormal();
    showTitleColour();
}

void ButtonTTF::onPressStateChangedToPressed() {
    Button::onPressStateChangedToPressed();
    showTitleColour();
}

void ButtonTTF::onPressStateChangedToDisabled() {
    Button::onPressStateChangedToDisabled();
    showTitleColour();
}

void ButtonTTF::touchEvent(engine::Ref*, engine::ui::Widget::TouchEventType) {}
