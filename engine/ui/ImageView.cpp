/*
 * Shows one picture through a sprite that it holds and visits itself, not as a child. Loading,
 * switching nine-slice and resizing all end in fitImage(), which brings the sprite to the widget's
 * size, opacity and colour.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& file) {
    return createAutoreleased<ImageView>(file);
}

ImageView::~ImageView() = default;

bool ImageView::init(const std::string& file) {
    return init() && loadTexture(file);
}

bool ImageView::loadTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    image_ = makePicture(texture, scale9_, capInsets_);
    // The base setter leaves sizeSet_ alone, so the next picture can still set the size.
    if (!sizeSet_) Widget::setContentSize(texture->getContentSize());
    fitImage();
    return true;
}

std::string ImageView::getTextureFile() const {
    return image_ ? image_->getTextureFile() : std::string();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == scale9_) return;
    scale9_ = enabled;
    if (!image_) return;
    // The sprite is rebuilt from the texture it already has, as nine-slice needs a different kind
    // of sprite.
    image_ = makePicture(image_->getTexture(), scale9_, capInsets_);
    fitImage();
}

void ImageView::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    // A plain sprite takes no insets; the stored ones are used if nine-slice is turned on later.
    if (auto* panel = dynamic_cast<Scale9Sprite*>(image_.get())) panel->setCapInsets(insets);
}

void ImageView::setContentSize(const Size& size) {
    sizeSet_ = true;
    Widget::setContentSize(size);
    fitImage();
}

void ImageView::fitImage() {
    if (!image_) return;
    const Size size = getContentSize();
    if (scale9_) {
        // A scale other than 1 would stretch the corners too.
        image_->setScale(1);
        image_->setContentSize(size);
    } else {
        const Size own = image_->getTextureRect().size;
        // A picture 50 wide in a widget 200 wide gets scale 4; an empty side keeps 1, avoiding
        // division by zero.
        image_->setScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
    }
    image_->updateDisplayedOpacity(getDisplayedOpacity());
    image_->updateDisplayedColor(getDisplayedColor());
}

void ImageView::draw(Renderer* renderer, const AffineTransform& transform) {
    if (image_) image_->visit(renderer, transform);
}

void ImageView::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    Widget::updateDisplayedOpacity(parentOpacity);
    if (image_) image_->updateDisplayedOpacity(getDisplayedOpacity());
}

void ImageView::updateDisplayedColor(const Color3B& parentColor) {
    Widget::updateDisplayedColor(parentColor);
    if (image_) image_->updateDisplayedColor(getDisplayedColor());
}

} // namespace engine::ui
