#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A container widget with an optional background: a picture (stretched plainly or
// as nine slices, tinted, with its own opacity) and/or a solid colour. With clipping
// on, children are drawn only inside its rectangle.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    // Anchored at its lower-left corner unless told otherwise.
    bool init() override;

    void setBackGroundImage(const std::string& file);
    const std::string& getBackGroundImageFile() const { return backgroundFile_; }
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return scale9_; }
    // The centre rectangle, in the picture's pixels from its top-left corner.
    void setBackGroundImageCapInsets(const Rect& insets);
    void setBackGroundImageColor(const Color3B& color);
    void setBackGroundImageOpacity(std::uint8_t opacity);
    Node* getBackGroundImage() const { return background_.get(); }

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { backgroundColor_ = color; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { backgroundColorOpacity_ = opacity; }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    void setContentSize(const Size& size) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

protected:
    ~Layout() override;

private:
    void fitBackground();

    RefPtr<Sprite> background_;
    std::string backgroundFile_;
    bool scale9_ = false;
    Rect capInsets_;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B backgroundColor_ = Color3B::WHITE;
    std::uint8_t backgroundColorOpacity_ = 255;
    bool clipping_ = false;
};

} // namespace engine::ui
