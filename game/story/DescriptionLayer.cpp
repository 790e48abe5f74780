#include "story/DescriptionLayer.h"

#include "app/Config.h"
#include "core/Language.h"
#include "story/AnimationLayer.h"
#include "story/TapOrPan.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

const engine::Size TITLE_BOX{300, 150};
const engine::Size TEXT_VIEW{425, 420};
constexpr float TEXT_WIDTH = 385;
const engine::Color4B TITLE_COLOR{176, 66, 29, 255};
// Light on the panel's dark blue: a contrast of well over 4.5 to 1.
const engine::Color4B TEXT_COLOR{246, 241, 226, 255};
// Room left between the text and an arrow.
constexpr float ARROW_MARGIN = 12;
constexpr std::uint8_t DIMMED_OPACITY = 50;
constexpr int DIMMING_Z_ORDER = -1000;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

DescriptionLayer::DescriptionLayer(Language& language) : language_(language) {}

DescriptionLayer* DescriptionLayer::createWith(Language& language, int story, int page, AnimationLayer* pageLayer,
                                               float edgeClearance) {
    auto* panel = new DescriptionLayer(language);
    if (!panel->init(story, page, pageLayer, edgeClearance)) {
        panel->release();
        return nullptr;
    }
    return engine::autoreleased(panel);
}

bool DescriptionLayer::init(int story, int page, AnimationLayer* pageLayer, float edgeClearance) {
    if (!Layer::init()) return false;
    pageLayer_ = pageLayer;
    rightToLeft_ = language_.isRightToLeft();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    // The picture is drawn for right-to-left layouts: its rolled edge faces the page.
    engine::Sprite* background =
        engine::Sprite::create(Config::uiImage("backgrounDis.png"));
    const engine::Size backgroundSize = background ? background->getContentSize() : engine::Size{};
    backgroundWidth_ = backgroundSize.width;
    const engine::Vec2 middle{visible.width + backgroundSize.width / 2, backgroundSize.height / 2};
    if (background) {
        background->setPosition(middle);
        if (!rightToLeft_) background->setScaleX(-1);
        addChild(background);
    }

    engine::Node* titleBox = engine::Node::create();
    titleBox->setContentSize(TITLE_BOX);
    titleBox->setAnchorPoint({0.5f, 0.5f});
    titleBox->setPosition(middle.x, middle.y + backgroundSize.height / 3.3f);
    addChild(titleBox);
    engine::Label* title = engine::Label::createWithTTF(
        language_.getStoryDescriptionTitle(), language_.fntDescriptionTitle,
        static_cast<float>(language_.fntDescriptionTitleSize), TITLE_BOX, engine::TextHAlignment::Center,
        engine::TextVAlignment::Top);
    if (title) {
        title->setTextColor(TITLE_COLOR);
        title->setPosition(TITLE_BOX.width / 2, TITLE_BOX.height / 4);
        titleBox->addChild(title);
    }

    // Where the panel comes to rest, and the text's box there: clear of the overlay's
    // arrows at the screen's edge.
    const engine::Vec2 rest =
        rightToLeft_ ? engine::Vec2{60 - backgroundWidth_, 0} : engine::Vec2{-visible.width - 60, 0};
    float left = middle.x + (rightToLeft_ ? -10.f : 10.f) - TEXT_VIEW.width / 2 + rest.x;
    float right = left + TEXT_VIEW.width;
    if (rightToLeft_) {
        right = std::min(right, visible.width - edgeClearance - ARROW_MARGIN);
    } else {
        left = std::max(left, edgeClearance + ARROW_MARGIN);
    }
    const engine::Size viewSize{right - left, TEXT_VIEW.height};
    const float textWidth = viewSize.width - (TEXT_VIEW.width - TEXT_WIDTH);

    engine::ui::ScrollView* textView = engine::ui::ScrollView::create();
    textView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    textView->setContentSize(viewSize);
    textView->setBounceEnabled(true);
    textView->setScrollBarEnabled(false);
    textView->setAnchorPoint({0.5f, 0.5f});
    textView->setPosition((left + right) / 2 - rest.x, middle.y - 55);
    // The view takes the touches on the text: a tap there closes the panel as a tap
    // anywhere else does, a drag scrolls.
    textView->addTouchEventListener([this, textView](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED &&
            TapOrPan::isTapOnPanel(textView->getTouchBeganPosition(), textView->getTouchEndPosition())) {
            close();
        }
    });
    addChild(textView);
    // Lines begin on the right in Persian and Arabic.
    engine::Label* text = engine::Label::createWithTTF(
        loadDescription(language_, story, page), language_.fntDescriptionContent,
        static_cast<float>(language_.fntDescriptionContentSize), {textWidth, 0},
        rightToLeft_ ? engine::TextHAlignment::Right : engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (text) {
        text->setName(TEXT_NAME);
        text->setTextColor(TEXT_COLOR);
        engine::Node* container = engine::Node::create();
        container->setContentSize(text->getContentSize());
        text->setAnchorPoint({0, 1});
        text->setPosition(0, container->getContentSize().height);
        container->addChild(text);
        // The view never shrinks its inner container below its own size, so a short
        // text is put at the inner container's top rather than at its foot.
        textView->setInnerContainerSize(container->getContentSize());
        container->setPosition(0, textView->getInnerContainerSize().height - container->getContentSize().height);
        textView->addChild(container);
    }

    setPosition(rightToLeft_ ? 0 : -visible.width - backgroundWidth_, 0);
    const engine::Vec2 overshoot =
        rightToLeft_ ? engine::Vec2{10 - backgroundWidth_, 0} : engine::Vec2{-visible.width - 10, 0};
    runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, overshoot), engine::MoveTo::create(0.2f, rest),
                                       engine::CallFunc::create([this] { activeEventDispatcher(); }),
                                       engine::DelayTime::create(1)));

    dimming_ = engine::LayerColor::create({0, 0, 0, 100}, visible.width * 5, visible.height * 5);
    dimming_->setOpacity(0);
    dimming_->runAction(engine::FadeTo::create(0.3f, DIMMED_OPACITY));
    addChild(dimming_, DIMMING_Z_ORDER);
    return true;
}

std::string DescriptionLayer::loadDescription(Language& language, int story, int page) {
    return language.getStoryDescription(story, page);
}

std::string DescriptionLayer::loadNarration(Language& language, int story, int page) {
    return language.getStoryNarrationFile(story, page);
}

void DescriptionLayer::onEnter() {
    Layer::onEnter();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    dispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    // Until the slide-in is over, nothing on screen may react.
    dispatcher()->setEnabled(false);
    holdingInput_ = true;
}

void DescriptionLayer::onExit() {
    if (touchListener_) dispatcher()->removeEventListener(touchListener_.get());
    touchListener_.reset();
    // Taken away before its slide-in ended, the panel must not leave the game deaf.
    if (holdingInput_) activeEventDispatcher();
    Layer::onExit();
}

bool DescriptionLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void DescriptionLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void DescriptionLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    close();
}

void DescriptionLayer::close() {
    AnimationLayer* page = pageLayer_.get();
    // The panel goes only once, and only when the page can slide back beside it.
    if (closing_ || !page || !page->descriptionReady) return;
    closing_ = true;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 nudge{rightToLeft_ ? -50.f : 50.f, 0};
    const engine::Vec2 away = rightToLeft_ ? engine::Vec2{545, 0} : engine::Vec2{-visible.width - backgroundWidth_, 0};
    runAction(engine::Sequence::create(engine::MoveBy::create(0.2f, nudge), engine::MoveTo::create(0.6f, away),
                                       engine::CallFunc::create([this] { closeDescriptionCallback(); })));
    dimming_->runAction(engine::FadeTo::create(0.3f, 0));
    page->hideDescription();
}

void DescriptionLayer::activeEventDispatcher() {
    holdingInput_ = false;
    dispatcher()->setEnabled(true);
}

void DescriptionLayer::closeDescriptionCallback() {
    removeFromParentAndCleanup(true);
}
