/*
 * Builds a reward dialog in one pass: initResult makes the layer and build stacks its pictures,
 * title and greeting around the middle of the visible screen. The ribbon's position anchors the
 * title above it and the greeting below it, so moving the ribbon moves all three. Children are
 * added from back to front, which is what puts the sparkle behind the medal and the plate behind
 * the greeting.
 */
#include "story/ResultLayer.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/actions/ActionInterval.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

#include <cstdio>

namespace {

// An alpha of 225 out of 255 lets a little of the page show through.
const engine::Color4B PLATE_COLOR{36, 28, 84, 225};
// Added on both sides of the text, so the plate grows by twice these values.
const engine::Vec2 PLATE_PADDING{24, 14};

const DialogStyle RESULT_STYLE{DialogFamily::Story, 1.0f, true, "", 100, true, 0.2f};

// A missing picture leaves a gap in the dialog rather than ending the game.
engine::Sprite* addPicture(engine::Node* parent, const std::string& file, const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(Config::uiImage(file));
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

} // namespace

ResultLayer::ResultLayer(GameSession& session) : DialogLayer(session, RESULT_STYLE) {}

// The steps run in a fixed order: init must succeed before the layer goes to the autorelease pool,
// and build adds children only to a layer that is initialised. On failure the layer is not in the
// pool yet, so it is released by hand and the caller gets null.
ResultLayer* ResultLayer::initResult(GameSession& session, const std::string& first, const std::string& second, int medal,
                                     const std::string& questionKey) {
    auto* dialog = new ResultLayer(session);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    engine::autoreleased(dialog);
    dialog->build(first, second, medal, questionKey);
    return dialog;
}

void ResultLayer::build(const std::string& first, const std::string& second, int medal,
                        const std::string& questionKey) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(visible.width / 2, visible.height / 2);

    sparkle_ = addPicture(this, "particel.png", centre + engine::Vec2(0, 50));
    // Ten degrees every 0.8 seconds makes a full turn in 28.8 seconds.
    if (sparkle_) sparkle_->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.8f, 10)));
    setPanel(sparkle_);
    addPicture(this, "circle.png", centre + engine::Vec2(0, 50));
    char medalFile[32];
    // A medal of 3 gives "medal3.png". Even the longest int fits: 5 letters, 11 characters, 4 for
    // the extension and the terminator come to 21 of the 32 bytes.
    std::snprintf(medalFile, sizeof medalFile, "medal%i.png", medal);
    addPicture(this, medalFile, centre + engine::Vec2(0, 70));
    addPicture(this, "image.png", centre - engine::Vec2(0, 50));
    const engine::Vec2 ribbon = centre - engine::Vec2(0, 160);
    addPicture(this, "rebon.png", ribbon);

    Language* language = &session_.language();
    engine::Label* title = engine::Label::createWithTTF(
        language->getTrnsMedalType(first) + " " + language->getTrnsMedalType(second),
        session_.language().fntStoreResultDialogsTitle, static_cast<float>(session_.language().fntStoreResultDialogsTitleSize),
        engine::Size(), engine::TextHAlignment::Center);
    title->setPosition(ribbon + engine::Vec2(0, 40));
    title->setTextColor(palette::opaque(palette::ON_BUTTON));
    addChild(title);

    // Without a stored name this is empty, and the greeting's first line is just the translated
    // "good" and a space.
    const std::string user = session_.store().getStringForKey(StoreKeys::USER, "");
    // The silver medal ("medal_type_2") recalls the story's question; the others announce the medal.
    const std::string detail = first == "medal_type_2" ? language->getStoryQustion(questionKey)
                                                       : language->getTrnsGameString("get_new_medal");
    engine::Label* message = engine::Label::createWithTTF(
        language->getTrnsGameString("good") + " " + user + "\n\n" + detail, session_.language().fntStoreQuestionDialogs,
        static_cast<float>(session_.language().fntStoreQuestionDialogsSize), engine::Size(), engine::TextHAlignment::Center);
    message->setPosition(ribbon - engine::Vec2(0, 80));
    // On a plate of its own, the greeting reads over any page.
    const engine::Size text = message->getContentSize();
    // The plate is sized from the laid-out text, so the label has to exist first. A text of 200 by
    // 60 gives a plate of 248 by 88.
    const engine::Size plateSize(text.width + 2 * PLATE_PADDING.x, text.height + 2 * PLATE_PADDING.y);
    engine::LayerColor* plate = engine::LayerColor::create(PLATE_COLOR, plateSize.width, plateSize.height);
    plate->setName(GREETING_PLATE);
    // The label is placed by its middle and the plate by its lower left corner, hence the step
    // back by half the plate: 124 and 44 for a plate of 248 by 88.
    plate->setPosition(message->getPosition() - engine::Vec2(plateSize.width / 2, plateSize.height / 2));
    addChild(plate);
    addChild(message);
}
