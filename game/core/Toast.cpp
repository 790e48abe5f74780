/*
 * Builds a message from a stretchable background and a label, with the background sized to the
 * text. initToast returns it autoreleased with its fade already started, so the caller should add
 * it to a node at once. The last step of the fade hands the toast to destroyToast, which detaches
 * it from its parent.
 */
#include "core/Toast.h"

#include "app/Config.h"
#include "core/Language.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

Toast* Toast::initToast(const Language& language, const std::string& text) {
    const std::string picture = Config::uiImage("toast.png");
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
    if (!texture) return nullptr;
    auto* toast = new Toast();
    if (!toast->initWithTexture(texture, engine::Rect(engine::Vec2(), texture->getContentSize()))) {
        toast->release();
        return nullptr;
    }
    engine::autoreleased(toast);

    engine::Label* label =
        engine::Label::createWithTTF(" " + text + " ", language.fntMain, static_cast<float>(language.fntMainSize + 5),
                                     engine::Size(), engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    const engine::Size labelSize = label->getContentSize();
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(0, labelSize.height * 0.5f);
    toast->addChild(label);

    toast->setAnchorPoint({0.5f, 0.5f});
    toast->setPosition(engine::Director::getInstance()->getVisibleSize().width * 0.5f, 50);
    // The background is as wide as the label and a fifth taller: a label of 200 by 40 gives 200 by
    // 48.
    toast->setContentSize({labelSize.width, labelSize.height * 1.2f});
    toast->setCapInsets(engine::Rect(15, 17, 25, 25));

    // The label has its own fade of the same length, so text and background vanish together.
    label->runAction(engine::FadeOut::create(3));
    toast->runAction(engine::Sequence::create(
        engine::FadeOut::create(3), engine::CallFuncN::create([toast](engine::Node* node) { toast->destroyToast(node); })));
    return toast;
}

void Toast::destroyToast(engine::Node* node) {
    node->removeFromParentAndCleanup(true);
}
