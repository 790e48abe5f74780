#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A picture as a widget. Its content size is the picture's until one is set; a set
// size stretches the picture, plainly or, with nine-slice on, keeping its corners.
class ImageView : public Widget {
public:
    static ImageView* create();
    // Null when the picture is missing.
    static ImageView* create(const std::string& file);

    using Widget::init;
    bool init(const std::string& file);

    // Through the texture cache. False, keeping the picture it had, when the file is
    // missing (the cache logs it).
    bool loadTexture(const std::string& file);
    // The full path of the picture shown, "" when none (as Sprite::getTextureFile).
    std::string getTextureFile() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // The centre rectangle, in the picture's pixels from its top-left corner; an empty
    // one means the middle third on each axis.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    void setContentSize(const Size& size) override;
    // The sprite that draws the picture; null before one is loaded.
    Sprite* getVirtualRenderer() const { return image_.get(); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

protected:
    ~ImageView() override;

private:
    void fitImage();

    RefPtr<Sprite> image_;
    bool scale9_ = false;
    Rect capInsets_;
    // Set once the size was chosen rather than taken from the picture.
    bool sizeSet_ = false;
};

} // namespace engine::ui
