/*
 * Runs the life of a pop-up, with the style's family choosing the branch at each stage. An opener
 * adds the dialog to its parent and then calls setBackgroundBlur; entering the scene pauses the
 * listeners beneath and registers the dialog's own. An outside touch or the back key leads to
 * closeDialog, which plays the closing motion and ends in finishClosing, where input is handed
 * back and the dialog removed. A target newly paused in pauseBeneath needs its counterpart in
 * finishClosing.
 */
#include "core/DialogLayer.h"

#include "app/Config.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"

namespace {

constexpr int DIALOG_Z_ORDER = 1001;
const char* const MENU_NAME = "MenuGame";
const char* const ACCOUNT_NAME = "AccountLayer";
const char* const ACCOUNT_BACKDROP_NAME = "blurAccountLayer";

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

engine::LayerColor* makeBackdrop() {
    return engine::LayerColor::create({0, 0, 0, 255});
}

void fadeAccountBackdrop(engine::Node* account, std::uint8_t opacity, float seconds) {
    if (!account) return;
    // The backdrop is found by name, so an account dialog whose style gives it another
    // backdropName is left as it is.
    if (engine::Node* backdrop = account->getChildByName(ACCOUNT_BACKDROP_NAME)) {
        backdrop->runAction(engine::FadeTo::create(seconds, opacity));
    }
}

} // namespace

void DialogLayer::openMenuDialog(DialogLayer* dialog, engine::Node* stageLayer, const std::string& name,
                                 bool growFromNothing) {
    if (!dialog || !stageLayer) return;
    dialog->setName(name);
    stageLayer->addChild(dialog, DIALOG_Z_ORDER);
    dialog->setBackgroundBlur(makeBackdrop());
    if (growFromNothing) dialog->setScale(0);
    // Overshoots to 1.1 and settles at 1.0, then calls Visibleenabel after 0.4 seconds; that call
    // shows a backdrop the style hides at first.
    dialog->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f),
                                               engine::CallFunc::create([dialog] { dialog->Visibleenabel(); })));
}

void DialogLayer::openAccountSubDialog(DialogLayer* dialog, engine::Node* parent) {
    if (!dialog || !parent) return;
    parent->addChild(dialog, DIALOG_Z_ORDER);
    // Must follow addChild, since the sub-dialog branch finds the account dialog through
    // getParent. No opening motion is started here, so a style with backdropHiddenAtFirst needs
    // the dialog itself to call Visibleenabel.
    dialog->setBackgroundBlur(makeBackdrop());
}

void DialogLayer::openStoryDialog(DialogLayer* dialog, engine::Node* scene) {
    if (!dialog || !scene) return;
    scene->addChild(dialog, DIALOG_Z_ORDER);
    dialog->setBackgroundBlur(makeBackdrop());
}

engine::Node* DialogLayer::findAccountDialog() const {
    engine::Node* parent = getParent();
    if (!parent) return nullptr;
    // The lookup by name can give null, so callers have to check the result.
    return style_.accountIsSibling ? parent->getChildByName(ACCOUNT_NAME) : parent;
}

void DialogLayer::setBackgroundBlur(engine::Node* backdrop) {
    if (!backdrop) return;
    backdrop_ = backdrop;
    // Starts from clear so that the fades below run from 0 up to BACKDROP_OPACITY.
    backdrop->setOpacity(0);
    if (style_.backdropName[0]) backdrop->setName(style_.backdropName);
    if (style_.backdropCascades) backdrop->setCascadeOpacityEnabled(true);

    switch (style_.family) {
    case DialogFamily::Menu:
    case DialogFamily::Overlay:
        backdrop->runAction(engine::FadeTo::create(style_.backdropFade, BACKDROP_OPACITY));
        break;
    case DialogFamily::AccountSubDialog: {
        // Only one dimming layer shows: the account dialog's own fades away meanwhile.
        engine::Node* account = findAccountDialog();
        backdrop->runAction(engine::Spawn::create(
            engine::FadeTo::create(style_.backdropFade, BACKDROP_OPACITY),
            engine::CallFunc::create([account, this] { fadeAccountBackdrop(account, 0, style_.backdropFade); })));
        break;
    }
    case DialogFamily::Story: {
        backdrop->runAction(engine::FadeTo::create(style_.backdropFade, BACKDROP_OPACITY));
        setScale(0);
        backdrop->setScale(1.0f);
        const bool showLater = style_.backdropHiddenAtFirst;
        // The growth is started from a CallFunc, which takes no time in the sequence, so
        // storyPause counts from the start of the growth and not from its end. With the default
        // 0.2 both finish together; a shorter pause would show the backdrop while the dialog is
        // still growing.
        runAction(engine::Sequence::create(
            engine::CallFunc::create([this] { runAction(engine::ScaleTo::create(0.2f, 1.0f)); }),
            engine::DelayTime::create(style_.storyPause), engine::CallFunc::create([this, showLater] {
                if (showLater && backdrop_) backdrop_->setVisible(true);
            })));
        break;
    }
    }
    // As a child the backdrop scales with the dialog; z-order -1 keeps it below the contents.
    addChild(backdrop, -1, style_.backdropTag);
    backdrop->setVisible(!style_.backdropHiddenAtFirst);
}

void DialogLayer::Visibleenabel() {
    if (backdrop_) backdrop_->setVisible(true);
}

void DialogLayer::onEnter() {
    Layer::onEnter();
    pauseBeneath();

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // onTouchBegan claims every touch and swallowing stops it there, so listeners of lower
    // priority get none. This is what shields the screens under a Story dialog, for which
    // pauseBeneath does nothing.
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };

    // Story dialogs register no key listener, so the back key does not close them.
    if (style_.family != DialogFamily::Story) {
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); };
        dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }
    dispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void DialogLayer::onExit() {
    if (touchListener_) dispatcher()->removeEventListener(touchListener_.get());
    touchListener_.reset();
    Layer::onExit();
}

void DialogLayer::pauseBeneath() {
    engine::Node* parent = getParent();
    if (!parent) return;
    switch (style_.family) {
    case DialogFamily::Menu:
        dispatcher()->pauseEventListenersForTarget(parent);
        // The menu is a separate event target, paused in addition to the layer that holds it.
        if (engine::Node* menu = parent->getChildByName(MENU_NAME)) dispatcher()->pauseEventListenersForTarget(menu);
        break;
    case DialogFamily::AccountSubDialog:
        if (engine::Node* account = findAccountDialog()) dispatcher()->pauseEventListenersForTarget(account);
        break;
    case DialogFamily::Overlay:
        dispatcher()->pauseEventListenersForTarget(parent);
        break;
    case DialogFamily::Story:
        break;
    }
}

bool DialogLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void DialogLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void DialogLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The dialog lies at the origin, so world and dialog coordinates agree.
    if (panel_ && panel_->getBoundingBox().containsPoint(touch->getLocation())) return;
    closeDialog();
}

void DialogLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The screens beneath are paused, so the back key reaches only the top dialog.
    if (key == engine::KeyCode::Back) closeDialog();
}

void DialogLayer::closeDialog() {
    // A second touch or key during the closing motion must not close it twice.
    if (closing_) return;
    // Set before willClose, so a hook that calls closeDialog again returns at once. It is not
    // reset, so a dialog object serves for one closing only.
    closing_ = true;
    willClose();

    switch (style_.family) {
    case DialogFamily::Menu:
        // Hidden first, as it would otherwise swell and shrink with the dialog during the 0.3
        // seconds of motion.
        if (backdrop_) backdrop_->setVisible(false);
        runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 1.1f),
            engine::Spawn::create(engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 0.2f)),
            engine::CallFunc::create([this] { finishClosing(); })));
        break;
    case DialogFamily::AccountSubDialog: {
        engine::Node* account = findAccountDialog();
        // The account dialog's backdrop returns to BACKDROP_OPACITY during the same 0.2 seconds in
        // which this dialog fades out, so the dimming passes from one to the other.
        runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.2f), engine::CallFunc::create([account] {
                                      fadeAccountBackdrop(account, BACKDROP_OPACITY, 0.2f);
                                  })),
            engine::CallFunc::create([this] { finishClosing(); })));
        break;
    }
    case DialogFamily::Story:
        if (engine::Node* backdrop = getChildByTag(style_.backdropTag)) backdrop->setVisible(false);
        // As on opening, the shrinking and the pause run side by side: a storyPause below 0.2
        // removes the dialog before it has shrunk to nothing.
        runAction(engine::Sequence::create(
            engine::CallFunc::create([this] { runAction(engine::ScaleTo::create(0.2f, 0)); }),
            engine::DelayTime::create(style_.storyPause), engine::CallFunc::create([this] { finishClosing(); })));
        break;
    case DialogFamily::Overlay:
        runOverlayClosing();
        break;
    }
}

// An override must end by calling finishClosing, or the parent's listeners stay paused and the
// dialog stays in place.
void DialogLayer::runOverlayClosing() {
    finishClosing();
}

void DialogLayer::finishClosing() {
    engine::Node* parent = getParent();
    if (!parent) return;
    switch (style_.family) {
    case DialogFamily::Menu:
        // Where there is a menu it alone gets input back: the layer beneath it stays as
        // pauseBeneath left it.
        if (engine::Node* menu = parent->getChildByName(MENU_NAME)) {
            dispatcher()->resumeEventListenersForTarget(menu);
        } else if (style_.returnsInputToOpener) {
            dispatcher()->resumeEventListenersForTarget(parent);
        }
        break;
    case DialogFamily::AccountSubDialog:
        if (engine::Node* account = findAccountDialog()) dispatcher()->resumeEventListenersForTarget(account);
        break;
    case DialogFamily::Overlay:
        dispatcher()->resumeEventListenersForTarget(parent);
        break;
    case DialogFamily::Story:
        break;
    }
    // Comes last: the steps above need the parent, and removal can destroy the dialog, so no
    // member may be touched after it.
    removeFromParentAndCleanup(true);
}

engine::ui::Button* DialogLayer::addPageArrow(const std::string& image, float edgeX, int zOrder,
                                              engine::ui::Widget::TouchCallback onTouch) {
    engine::ui::Button* arrow = engine::ui::Button::create(Config::uiImage(image), Config::uiImage(image));
    if (!arrow) return nullptr;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float width = arrow->getContentSize().width;
    arrow->setAnchorPoint({0.5f, 0.5f});
    arrow->setPressedActionEnabled(true);
    // The page arrows' pictures point in, towards the page: mirrored, each points out,
    // the way its page turns.
    arrow->setScaleX(-1);
    // The arrow is anchored at its centre, so half its width puts it flush against the edge. On a
    // screen 960 wide with an arrow of 40, edgeX 100 lies in the left half and gives x = 80, while
    // 860 gives 880.
    arrow->setPosition(edgeX < visible.width * 0.5f ? edgeX - width * 0.5f : edgeX + width * 0.5f, visible.height * 0.5f);
    arrow->addTouchEventListener(std::move(onTouch));
    addChild(arrow, zOrder);
    return arrow;
}
