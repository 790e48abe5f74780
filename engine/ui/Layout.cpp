/*
 * Draws a container's background and keeps it in step with the container. The picture is a node
 * held by reference, not inserted as a child, so the size, opacity, colour and drawing that a
 * child would get from its parent are passed on to it by hand. Making a picture and changing the
 * size both end in fitBackground(), which reads the current picture, mode and size. Drawing runs
 * from back to front: clip, solid colour, picture, then the node with its children.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

Layout* Layout::create() {
    return createAutoreleased<Layout>();
}

Layout::~Layout() = default;

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

// When the cache gives no texture, the picture and file name set before stay in place.
void Layout::setBackGroundImage(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    backgroundFile_ = file;
    background_ = makePicture(texture, scale9_, capInsets_);
    fitBackground();
}

void Layout::removeBackGroundImage() {
    background_.reset();
    backgroundFile_.clear();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    if (enabled == scale9_) return;
    scale9_ = enabled;
    // Without a picture the flag is just stored, and the next setBackGroundImage() builds with it.
    if (!background_) return;
    // The same picture cut the other way keeps the tint and opacity given to it.
    const RefPtr<Sprite> previous = background_;
    background_ = makePicture(previous->getTexture(), scale9_, capInsets_);
    background_->setColor(previous->getColor());
    background_->setOpacity(previous->getOpacity());
    fitBackground();
}

// The insets are stored even while the picture is plain, so a later switch to nine slices picks
// them up.
void Layout::setBackGroundImageCapInsets(const Rect& insets) {
    capInsets_ = insets;
    if (auto* panel = dynamic_cast<Scale9Sprite*>(background_.get())) panel->setCapInsets(insets);
}

void Layout::setBackGroundImageColor(const Color3B& color) {
    if (background_) background_->setColor(color);
}

void Layout::setBackGroundImageOpacity(std::uint8_t opacity) {
    if (background_) background_->setOpacity(opacity);
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    fitBackground();
}

// Has to run after the picture is made or the size changes. In a 200 by 100 container a nine-slice
// picture is stretched to 200 by 100, while a plain one is centred at (100, 50).
void Layout::fitBackground() {
    if (!background_) return;
    const Size size = getContentSize();
    if (scale9_) {
        background_->setContentSize(size);
        background_->setScale(1);
    } else {
        // A plain picture keeps its own size and sits in the middle, as a picture
        // behind a panel does.
        background_->setScale(1);
        background_->setAnchorPoint({0.5f, 0.5f});
        background_->setPosition(size.width / 2, size.height / 2);
    }
    // A newly made picture has not been given the container's displayed opacity and colour yet,
    // and waiting for the next change in a parent would show it wrongly until then.
    background_->updateDisplayedOpacity(getDisplayedOpacity());
    background_->updateDisplayedColor(getDisplayedColor());
}

void Layout::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    Widget::updateDisplayedOpacity(parentOpacity);
    if (background_) background_->updateDisplayedOpacity(getDisplayedOpacity());
}

void Layout::updateDisplayedColor(const Color3B& parentColor) {
    Widget::updateDisplayedColor(parentColor);
    if (background_) background_->updateDisplayedColor(getDisplayedColor());
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    const Size size = getContentSize();
    // The clip goes through the same transform as the drawing and is pushed first, so it bounds
    // the background as well as the children.
    if (clipping_) renderer->pushClip(transform.apply(Rect(0, 0, size.width, size.height)));

    if (colorType_ == BackGroundColorType::SOLID) {
        // The solid colour has no node of its own, so tint and opacity are multiplied in at
        // drawing time and its setters have nothing to refresh.
        const Color3B c = multiplyColor(backgroundColor_, getDisplayedColor());
        renderer->addColorRect(transform, size,
                               {c.r, c.g, c.b, multiplyChannel(backgroundColorOpacity_, getDisplayedOpacity())},
                               getGlobalZOrder());
    }
    if (background_) background_->visit(renderer, transform);

    // The node's own drawing and its children, inside the clip when there is one.
    visitWithTransform(renderer, transform);
    if (clipping_) renderer->popClip();
}

} // namespace engine::ui
