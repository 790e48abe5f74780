/*
 * Runs a callback for a menu entry and shows its state through child nodes. The base class holds
 * the flags and the callback; sprite items choose which child picture is visible, while label
 * items change their label's colour and their own scale. Sprite and label items copy their size
 * from the normal picture or the label, and a menu's hit test rests on that size.
 */
#include "engine/scene/MenuItem.h"

#include "engine/actions/ActionInterval.h"

namespace engine {

namespace {
// Marks the zoom action, so that stopping it leaves the item's other actions running.
constexpr int SELECTED_ZOOM_ACTION_TAG = 0x7a6f6f6d;
constexpr float SELECTED_ZOOM_SECONDS = 0.1f;
// A factor on the resting scale: an item at 0.5 grows to 0.6.
constexpr float SELECTED_ZOOM = 1.2f;
} // namespace

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleased<MenuItem>(std::move(callback));
}

MenuItem::~MenuItem() = default;

bool MenuItem::init(Callback callback) {
    if (!Node::init()) return false;
    // Places the item by its middle and lets a label item's zoom grow evenly to all sides.
    setAnchorPoint({0.5f, 0.5f});
    // The item's pictures and text are its children: they fade and tint with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item or replace itself.
    RefPtr<MenuItem> keepAlive(this);
    const Callback callback = callback_;
    callback(this);
}

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Sprite* disabled, Callback callback) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

MenuItemSprite::~MenuItemSprite() = default;

bool MenuItemSprite::init(Sprite* normal, Sprite* selected, Sprite* disabled, Callback callback) {
    if (!normal || !MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::setNormalImage(Sprite* image) {
    if (!image) return;
    replaceImage(normalImage_, image);
    // The normal picture alone sets the size, so a larger selected picture does not widen the
    // touch area.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Sprite* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Sprite* image) {
    replaceImage(disabledImage_, image);
}

// The old picture leaves the children while the slot still holds it, and the new one is stored
// before showImage compares the slots. A null image empties the slot.
void MenuItemSprite::replaceImage(RefPtr<Sprite>& slot, Sprite* image) {
    if (slot == image) return;
    if (slot) removeChild(slot.get());
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    showImage();
}

// Disabled outranks selected: an item that is both, with no disabled picture, shows the normal one
// and not the selected one.
void MenuItemSprite::showImage() {
    Sprite* shown = normalImage_.get();
    if (!isEnabled()) {
        if (disabledImage_) shown = disabledImage_.get();
    } else if (isSelected() && selectedImage_) {
        shown = selectedImage_.get();
    }
    for (Sprite* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

// The flag must change first, because showImage reads it; the two overrides below keep the same
// order.
void MenuItemSprite::selected() {
    MenuItem::selected();
    showImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImage();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

MenuItemImage::~MenuItemImage() = default;

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         Callback callback) {
    // An empty name counts as success and leaves the sprite null; an empty normal name is then
    // refused by MenuItemSprite::init.
    auto load = [](const std::string& file, Sprite*& sprite) {
        if (file.empty()) return true;
        sprite = Sprite::create(file);
        return sprite != nullptr;
    };
    Sprite* normalImage = nullptr;
    Sprite* selectedImage = nullptr;
    Sprite* disabledImage = nullptr;
    if (!load(normal, normalImage) || !load(selected, selectedImage) || !load(disabled, disabledImage)) return false;
    return MenuItemSprite::init(normalImage, selectedImage, disabledImage, std::move(callback));
}

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
}

MenuItemLabel::~MenuItemLabel() = default;

bool MenuItemLabel::init(Label* label, Callback callback) {
    if (!label || !MenuItem::init(std::move(callback))) return false;
    label_ = label;
    // The colour to restore on enabling is taken once, here; later colour changes on the label are
    // not recorded.
    enabledColor_ = label->getColor();
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    fitLabel();
    return true;
}

void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    fitLabel();
}

void MenuItemLabel::fitLabel() {
    // The item's size is a copy, so it has to be taken again after a text change, as setString
    // does.
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    disabledColor_ = color;
    if (!isEnabled()) label_->setColor(color);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // This compares with the old flag, so it must precede the base call. Enabling an enabled item
    // leaves the label's colour alone.
    if (enabled != isEnabled()) label_->setColor(enabled ? enabledColor_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    // Taken while no zoom is in force: a second call midway, at 1.1, would otherwise make 1.1 the
    // rest scale and 1.32 the target.
    if (!zoomed_) restScale_ = getScale();
    zoomed_ = true;
    stopActionByTag(SELECTED_ZOOM_ACTION_TAG);
    Action* action = ScaleTo::create(SELECTED_ZOOM_SECONDS, restScale_ * SELECTED_ZOOM);
    action->setTag(SELECTED_ZOOM_ACTION_TAG);
    runAction(action);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    if (!zoomed_) return;
    zoomed_ = false;
    // A zoom still running would go on writing the scale after the reset below.
    stopActionByTag(SELECTED_ZOOM_ACTION_TAG);
    setScale(restScale_);
}

} // namespace engine
