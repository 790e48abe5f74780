#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <string>

// The game's standard button: two pictures, a text title in the middle and, for the
// quiz buttons, a small icon right of the centre.
class ButtonTTF : public engine::ui::Button {
public:
    // Null when the pictures cannot be loaded.
    static ButtonTTF* initButton(const std::string& normalImage, const std::string& pressedImage);
    static ButtonTTF* initButtonQ(const std::string& normalImage, const std::string& pressedImage,
                                  const std::string& iconImage);

    // Sets the title and centres it; may be called again to change it. While the button
    // is disabled its picture is dimmed and the title shows light instead of the colour.
    void settitleText(const std::string& text, const std::string& fontName, int fontSize, const engine::Color3B& color);
    // Does nothing: a caller that wants the button to act installs its own callback.
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Label* titleLabel = nullptr;
    engine::Sprite* iconSprite = nullptr;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    static ButtonTTF* build(const std::string& normalImage, const std::string& pressedImage, const std::string& iconImage);
    void showTitleColour();

    engine::Color3B titleColour_ = engine::Color3B::WHITE;
};
