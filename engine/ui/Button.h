#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A widget with a picture for each of its states (normal, pressed, disabled) and an
// optional title in its middle. Without a pressed picture the normal one is shown
// pressed; without a disabled picture the normal one is shown dimmed. Its content size
// is the normal picture's until one is set; a set size stretches every picture, plainly
// or, with nine-slice on, keeping their corners. Touch is on from the start.
class Button : public Widget {
public:
    static Button* create();
    // Through the texture cache; an empty name means no such picture. Null when a
    // named picture is missing.
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");

    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage);

    // Each returns false, keeping the picture it had, when the file is missing; an
    // empty name removes that picture.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    bool loadTextureNormal(const std::string& file);
    bool loadTexturePressed(const std::string& file);
    bool loadTextureDisabled(const std::string& file);
    // Full paths (as Sprite::getTextureFile), "" when there is no such picture.
    std::string getNormalTextureFile() const;
    std::string getPressedTextureFile() const;
    std::string getDisabledTextureFile() const;
    // The picture shown in the button's present state.
    std::string getCurrentTextureFile() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // The centre rectangle of every picture, in its pixels from its top-left corner.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setContentSize(const Size& size) override;

    // While pressed, the button grows to (1 + zoom scale) times its scale, through an
    // action on its own scale; a negative zoom scale shrinks it. Off by default.
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // The title: a label, child of the button, kept at its centre, white at size 20
    // unless told otherwise. It is made by the first of these setters; until then
    // getTitleRenderer() is null.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    // A font file; until one is set, the labels' default font.
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return titleColor_; }
    Label* getTitleRenderer() const { return title_.get(); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

protected:
    ~Button() override;

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    enum class Look { Normal, Pressed, Disabled };

    bool loadImage(RefPtr<ImageView>& slot, const std::string& file);
    ImageView* currentImage() const;
    void showLook(Look look);
    void fitImage(ImageView* image);
    // Every picture and the title to the present size.
    void fitContent();
    void zoom(bool pressed);
    Label* title();

    RefPtr<ImageView> normal_;
    RefPtr<ImageView> pressed_;
    RefPtr<ImageView> disabled_;
    Look look_ = Look::Normal;
    bool scale9_ = false;
    Rect capInsets_;
    // Set once the size was chosen rather than taken from the normal picture.
    bool sizeSet_ = false;

    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
    bool zoomed_ = false;
    // The scale to go back to after a press.
    float restScaleX_ = 1;
    float restScaleY_ = 1;

    RefPtr<Label> title_;
    std::string titleFont_;
    float titleFontSize_ = 20;
    Color3B titleColor_ = Color3B::WHITE;
};

} // namespace engine::ui
