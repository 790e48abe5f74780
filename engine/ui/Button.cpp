/*
 * Draws one of up to three pictures by press state and scales the button while it is pressed. The
 * pictures sit in slots and are not added as children, so the button hands them its size, opacity
 * and colour itself and visits the chosen one in draw(); the title is an ordinary child. The
 * press-state callbacks record the state through showLook(), and currentImage() turns it into a
 * picture when one is needed. Nine-slice settings are kept here as well, so that pictures loaded
 * later receive them.
 */
#include "engine/ui/Button.h"

#include "engine/actions/ActionInterval.h"

namespace engine::ui {

namespace {
// Lets zoom() find and stop its own scaling without touching other actions on the button.
constexpr int PRESSED_ZOOM_ACTION_TAG = 0x7a6f6f6d;
constexpr float PRESSED_ZOOM_SECONDS = 0.05f;
constexpr Color3B DIMMED{128, 128, 128};
} // namespace

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    return createAutoreleased<Button>(normalImage, pressedImage, disabledImage);
}

Button::~Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    // The title is part of the button: it fades and tints with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage) {
    return init() && loadTextures(normalImage, pressedImage, disabledImage);
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    // All three are tried before the results are joined, so one missing picture does not keep the
    // others from loading.
    const bool normalLoaded = loadTextureNormal(normal);
    const bool pressedLoaded = loadTexturePressed(pressed);
    const bool disabledLoaded = loadTextureDisabled(disabled);
    return normalLoaded && pressedLoaded && disabledLoaded;
}

bool Button::loadTextureNormal(const std::string& file) {
    if (!loadImage(normal_, file)) return false;
    // Removing the normal picture leaves the size as it is. The base setter is called because the
    // button's own would set sizeSet_, and later pictures could no longer give the button its
    // size.
    if (normal_ && !sizeSet_) {
        Widget::setContentSize(normal_->getContentSize());
        fitContent();
    }
    // The picture may be replaced while the button is disabled, so its dimming is worked out
    // again.
    showLook(look_);
    return true;
}

bool Button::loadTexturePressed(const std::string& file) {
    return loadImage(pressed_, file);
}

bool Button::loadTextureDisabled(const std::string& file) {
    if (!loadImage(disabled_, file)) return false;
    // The normal picture is dimmed only while it stands in for a disabled one.
    showLook(look_);
    return true;
}

bool Button::loadImage(RefPtr<ImageView>& slot, const std::string& file) {
    if (file.empty()) {
        slot.reset();
        return true;
    }
    // Nine-slice and insets first, so the picture is built once in its final form.
    ImageView* image = ImageView::create();
    image->setScale9Enabled(scale9_);
    image->setCapInsets(capInsets_);
    if (!image->loadTexture(file)) return false;
    image->setAnchorPoint({0, 0});
    // The slot is filled before fitImage() runs, because that recognises the normal picture by
    // comparing it with normal_.
    slot = image;
    fitImage(image);
    return true;
}

void Button::fitImage(ImageView* image) {
    if (!image) return;
    // Until a size is set, the normal picture gives the button its size and keeps its own.
    if (image != normal_.get() || sizeSet_) image->setContentSize(getContentSize());
    image->updateDisplayedOpacity(getDisplayedOpacity());
    image->updateDisplayedColor(getDisplayedColor());
}

std::string Button::getNormalTextureFile() const {
    return normal_ ? normal_->getTextureFile() : std::string();
}

std::string Button::getPressedTextureFile() const {
    return pressed_ ? pressed_->getTextureFile() : std::string();
}

std::string Button::getDisabledTextureFile() const {
    return disabled_ ? disabled_->getTextureFile() : std::string();
}

std::string Button::getCurrentTextureFile() const {
    const ImageView* image = currentImage();
    return image ? image->getTextureFile() : std::string();
}

// A missing pressed or disabled picture falls back to the normal one, so the result is null only
// when that is missing too.
ImageView* Button::currentImage() const {
    switch (look_) {
    case Look::Pressed:
        return pressed_ ? pressed_.get() : normal_.get();
    case Look::Disabled:
        return disabled_ ? disabled_.get() : normal_.get();
    case Look::Normal:
        break;
    }
    return normal_.get();
}

void Button::showLook(Look look) {
    look_ = look;
    if (normal_) {
        // With no disabled picture the normal one turns grey (128 of 255 per channel) in the
        // disabled state. Loading a disabled picture, or leaving the state, comes back through
        // here and sets it to white again.
        normal_->setColor(look_ == Look::Disabled && !disabled_ ? DIMMED : Color3B::WHITE);
        normal_->updateDisplayedColor(getDisplayedColor());
    }
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    for (ImageView* image : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (image) image->setScale9Enabled(enabled);
    }
}

void Button::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    for (ImageView* image : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (image) image->setCapInsets(insets);
    }
}

void Button::setContentSize(const Size& size) {
    // Nothing clears this flag, so from now on a newly loaded normal picture is stretched to the
    // chosen size.
    sizeSet_ = true;
    Widget::setContentSize(size);
    fitContent();
}

void Button::fitContent() {
    for (ImageView* image : {normal_.get(), pressed_.get(), disabled_.get()}) fitImage(image);
    if (title_) title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

// Zooming back does not depend on pressedActionEnabled_, so a button whose effect is switched off
// in the middle of a press still returns to its scale.
void Button::onPressStateChangedToNormal() {
    showLook(Look::Normal);
    zoom(false);
}

void Button::onPressStateChangedToPressed() {
    showLook(Look::Pressed);
    if (pressedActionEnabled_) zoom(true);
}

void Button::onPressStateChangedToDisabled() {
    showLook(Look::Disabled);
    zoom(false);
}

void Button::zoom(bool pressed) {
    // A press that comes while the last one is still shrinking back keeps the rest scale.
    const bool atRest = !zoomed_ && !getActionByTag(PRESSED_ZOOM_ACTION_TAG);
    if (!pressed && atRest) return;
    stopActionByTag(PRESSED_ZOOM_ACTION_TAG);
    // The scale is read only when no zoom is in effect. Read halfway through one, it would take a
    // partly grown size as the new base, and quick presses would make the button creep larger.
    if (atRest) {
        restScaleX_ = getScaleX();
        restScaleY_ = getScaleY();
    }
    zoomed_ = pressed;
    const float factor = pressed ? 1 + zoomScale_ : 1;
    // Both directions aim at a multiple of the rest scale, not of the present one: with a rest
    // scale of 2 and a zoom scale of 0.1, a press goes to 2.2 and the release back to 2.
    Action* action = ScaleTo::create(PRESSED_ZOOM_SECONDS, restScaleX_ * factor, restScaleY_ * factor);
    action->setTag(PRESSED_ZOOM_ACTION_TAG);
    runAction(action);
}

// Makes the label on first use from the font, size and colour stored so far. The setters store
// their value before calling this, so a label made by that very call already starts with it.
Label* Button::title() {
    if (!title_) {
        const std::string& font = titleFont_.empty() ? Label::getDefaultFontFile() : titleFont_;
        title_ = Label::createWithTTF("", font, titleFontSize_, Size(), TextHAlignment::Center, TextVAlignment::Center);
        title_->setTextColor({titleColor_.r, titleColor_.g, titleColor_.b, 255});
        title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(title_.get());
    }
    return title_.get();
}

void Button::setTitleText(const std::string& text) {
    title()->setString(text);
}

std::string Button::getTitleText() const {
    // Reads the member directly, so that asking for the text does not create a label.
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontFile) {
    titleFont_ = fontFile;
    title()->setFontFile(fontFile);
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    title()->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    title()->setTextColor({color.r, color.g, color.b, 255});
}

void Button::draw(Renderer* renderer, const AffineTransform& transform) {
    if (ImageView* image = currentImage()) image->visit(renderer, transform);
}

void Button::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The base goes first, since the pictures take the displayed opacity it works out. Hidden
    // pictures are updated too, because a later change of state swaps them in without passing the
    // opacity on.
    Widget::updateDisplayedOpacity(parentOpacity);
    for (ImageView* image : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (image) image->updateDisplayedOpacity(getDisplayedOpacity());
    }
}

void Button::updateDisplayedColor(const Color3B& parentColor) {
    Widget::updateDisplayedColor(parentColor);
    for (ImageView* image : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (image) image->updateDisplayedColor(getDisplayedColor());
    }
}

} // namespace engine::ui
