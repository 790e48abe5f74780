#include "story/DescriptionLayer.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "story/AnimationLayer.h"
#include "story/PageReader.h"
#include "story/TapOrPan.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace {

// The title stands on one line just above the ornament line under it (the picture's
// space, y up), as wide as the ornament: a long one shrinks, then shortens.
constexpr float TITLE_WIDTH = 300;
constexpr float TITLE_FOOT = 569;
constexpr float TITLE_SMALLEST_SIZE = 20;
const engine::Size TEXT_VIEW{425, 420};
constexpr float TEXT_WIDTH = 385;
const engine::Color4B TITLE_COLOR{176, 66, 29, 255};
// Light on the panel's dark blue: a contrast of well over 4.5 to 1.
const engine::Color4B TEXT_COLOR{246, 241, 226, 255};
// Room left between the text and an arrow.
constexpr float ARROW_MARGIN = 12;
constexpr std::uint8_t DIMMED_OPACITY = 50;
constexpr int DIMMING_Z_ORDER = -1000;

// The soft shape behind a lit word: a rounded box, stretched to the word by its
// middle, reaching this far beyond the glyphs' advances on either side.
constexpr int SHAPE_SIDE = 24;
constexpr float SHAPE_RADIUS = 9;
constexpr float SHAPE_MARGIN = 4;
// A lit word that leaves the view comes back to this fraction of it from the top.
constexpr float WORD_PLACE_IN_VIEW = 1.0f / 3;
constexpr float SCROLL_SECONDS = 0.3f;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

// White, opaque inside a rounded box and smooth at its edge: tinted by the sprite.
engine::Texture2D* roundedBox() {
    std::vector<std::uint8_t> rgba(SHAPE_SIDE * SHAPE_SIDE * 4, 255);
    for (int y = 0; y < SHAPE_SIDE; ++y) {
        for (int x = 0; x < SHAPE_SIDE; ++x) {
            // Distance beyond the rounded corner's circle, from the pixel's centre.
            const float dx = std::max(0.f, std::abs(x + 0.5f - SHAPE_SIDE / 2.f) - (SHAPE_SIDE / 2.f - SHAPE_RADIUS));
            const float dy = std::max(0.f, std::abs(y + 0.5f - SHAPE_SIDE / 2.f) - (SHAPE_SIDE / 2.f - SHAPE_RADIUS));
            const float outside = std::hypot(dx, dy) - SHAPE_RADIUS + 0.5f;
            rgba[(y * SHAPE_SIDE + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(255 * std::clamp(1 - outside, 0.f, 1.f)));
        }
    }
    return engine::Texture2D::createWithPixels(std::move(rgba), SHAPE_SIDE, SHAPE_SIDE);
}

// The narration as the audio engine plays it.
DescriptionLayer::NarrationClock engineClock(int id) {
    return [id]() -> std::optional<double> {
        if (id == engine::AudioEngine::INVALID_AUDIO_ID || audio()->getState(id) == engine::AudioEngine::AudioState::Error) {
            return std::nullopt;
        }
        return audio()->getCurrentTime(id);
    };
}

} // namespace

DescriptionLayer::DescriptionLayer(GameSession& session) : session_(session) {}

DescriptionLayer* DescriptionLayer::createWith(GameSession& session, int story, int page, AnimationLayer* pageLayer,
                                               float edgeClearance) {
    auto* panel = new DescriptionLayer(session);
    if (!panel->init(story, page, pageLayer, edgeClearance)) {
        panel->release();
        return nullptr;
    }
    return engine::autoreleased(panel);
}

bool DescriptionLayer::init(int story, int page, AnimationLayer* pageLayer, float edgeClearance) {
    if (!Layer::init()) return false;
    pageLayer_ = pageLayer;
    rightToLeft_ = session_.language().isRightToLeft();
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

    // Centred over the ornament, as the text's board is.
    const float titleX = middle.x + (rightToLeft_ ? -10.f : 10.f);
    engine::Label* title = engine::Label::createWithTTF(
        session_.language().getStoryDescriptionTitle(), session_.language().fntDescriptionTitle,
        static_cast<float>(session_.language().fntDescriptionTitleSize), {}, engine::TextHAlignment::Center,
        engine::TextVAlignment::Top);
    if (title) {
        title->setName(TITLE_NAME);
        // As high as the unwrapped title: two lines of the smallest size do not fit.
        title->setFitWithin({TITLE_WIDTH, title->getContentSize().height}, TITLE_SMALLEST_SIZE);
        title->setTextColor(TITLE_COLOR);
        title->setAnchorPoint({0.5f, 0});
        title->setPosition(titleX, middle.y - backgroundSize.height / 2 + TITLE_FOOT);
        addChild(title);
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
    // A tap on a word that has its timing plays the word instead, when sound is on.
    textView->addTouchEventListener([this, textView](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED ||
            !TapOrPan::isTapOnPanel(textView->getTouchBeganPosition(), textView->getTouchEndPosition())) {
            return;
        }
        // With sound off there is nothing to hear: the tap closes the panel as any other.
        const auto word = session_.sound().isMout() ? std::nullopt : wordAt(textView->getTouchEndPosition());
        if (word) {
            playWord(*word);
        } else {
            close();
        }
    });
    addChild(textView);
    // Lines begin on the right in Persian and Arabic.
    const std::string description = loadDescription(session_.language(), story, page);
    engine::Label* text = engine::Label::createWithTTF(
        description, session_.language().fntDescriptionContent,
        static_cast<float>(session_.language().fntDescriptionContentSize), {textWidth, 0},
        rightToLeft_ ? engine::TextHAlignment::Right : engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (text) {
        text->setName(TEXT_NAME);
        text->setTextColor(TEXT_COLOR);
        engine::Node* container = engine::Node::create();
        container->setContentSize(text->getContentSize());
        text->setAnchorPoint({0, 1});
        text->setPosition(0, container->getContentSize().height);
        container->addChild(text);
        text_ = text;
        textView_ = textView;
        highlight_ = engine::Node::create();
        highlight_->setName(HIGHLIGHT_NAME);
        container->addChild(highlight_, -1);
        // The view never shrinks its inner container below its own size, so a short
        // text is put at the inner container's top rather than at its foot.
        textView->setInnerContainerSize(container->getContentSize());
        container->setPosition(0, textView->getInnerContainerSize().height - container->getContentSize().height);
        textView->addChild(container);
    }

    if (text_) setUpReadAlong(story, loadNarration(session_.language(), story, page), description);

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
    inputHold_.emplace(*dispatcher());
}

void DescriptionLayer::onExit() {
    endWord();
    if (touchListener_) dispatcher()->removeEventListener(touchListener_.get());
    touchListener_.reset();
    // Taken away before its slide-in ended, the panel must not leave the game deaf.
    inputHold_.reset();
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
    inputHold_.reset();
}

void DescriptionLayer::closeDescriptionCallback() {
    removeFromParentAndCleanup(true);
}

// ----------------------------------------------------------------------------- reading along

void DescriptionLayer::setUpReadAlong(int story, const std::string& narration, const std::string& text) {
    if (narration.empty() || session_.store().getIntegerForKey(READ_ALONG_KEY, 1) != 1) return;
    narrationFile_ = narration;
    // The narration and its timings are the page's files.
    if (!pageLayer_) return;
    const std::string folder = ContentLayout::languageFolder(story, session_.language().code());
    timings_ = PageReader::readTimings(pageLayer_->files().path(folder + PageReader::timingFileOf(narration)), text).words;
    if (timings_.empty()) return;
    for (const WordTiming& word : timings_) wordBoxes_.push_back(text_->getBoxesOf(word.firstByte, word.endByte));
    shape_ = roundedBox();
    clock_ = engineClock(session_.config().narrationId);
    scheduleUpdate();
}

void DescriptionLayer::setNarrationClock(NarrationClock clock) {
    clock_ = std::move(clock);
}

const WordTiming* DescriptionLayer::getLitWord() const {
    return lit_ ? &timings_[*lit_] : nullptr;
}

void DescriptionLayer::update(float) {
    if (wordSound_ != engine::AudioEngine::INVALID_AUDIO_ID) {
        if (audio()->getState(wordSound_) != engine::AudioEngine::AudioState::Error) {
            light(tappedWord_);
            return;
        }
        endWord();
    }
    const std::optional<double> now = clock_ ? clock_() : std::nullopt;
    std::optional<std::size_t> word;
    if (now) {
        // The last word begun stays lit through the pause after it.
        const auto next = std::upper_bound(timings_.begin(), timings_.end(), *now,
                                           [](double t, const WordTiming& w) { return t < w.start; });
        if (next != timings_.begin()) word = static_cast<std::size_t>(next - timings_.begin() - 1);
    }
    light(word);
}

void DescriptionLayer::light(std::optional<std::size_t> index) {
    if (index == lit_) return;
    lit_ = index;
    const std::vector<engine::Rect> none;
    const std::vector<engine::Rect>& boxes = index ? wordBoxes_[*index] : none;
    if (index) {
        text_->setRangeColor(timings_[*index].firstByte, timings_[*index].endByte, LIT_TEXT_COLOR);
    } else {
        text_->setRangeColor(0, 0, LIT_TEXT_COLOR);
    }
    const float inset = SHAPE_RADIUS;
    // The label's own space is its parent's here: it sits at the container's top-left
    // with its anchor there.
    const engine::Vec2 corner = text_->getPosition() - engine::Vec2(0, text_->getContentSize().height);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i == pieces_.size()) {
            engine::Scale9Sprite* piece = engine::Scale9Sprite::createWithTexture(
                shape_.get(), engine::Rect(inset, inset, SHAPE_SIDE - 2 * inset, SHAPE_SIDE - 2 * inset));
            if (!piece) break;
            piece->setColor(LIT_SHAPE_COLOR);
            piece->setAnchorPoint({0, 0});
            highlight_->addChild(piece);
            pieces_.push_back(piece);
        }
        engine::Scale9Sprite* piece = pieces_[i];
        piece->setVisible(true);
        piece->setPosition(corner + boxes[i].origin - engine::Vec2(SHAPE_MARGIN, 0));
        piece->setContentSize({boxes[i].size.width + 2 * SHAPE_MARGIN, boxes[i].size.height});
    }
    for (std::size_t i = boxes.size(); i < pieces_.size(); ++i) pieces_[i]->setVisible(false);
    if (index) keepInView(*index);
}

void DescriptionLayer::keepInView(std::size_t index) {
    const std::vector<engine::Rect>& boxes = wordBoxes_[index];
    if (boxes.empty()) return;
    // The word's top and foot in the view's own space.
    const engine::Vec2 top = textView_->convertToNodeSpace(text_->convertToWorldSpace({0, boxes.front().getMaxY()}));
    const engine::Vec2 foot = textView_->convertToNodeSpace(text_->convertToWorldSpace({0, boxes.back().getMinY()}));
    const float height = textView_->getContentSize().height;
    if (top.y <= height && foot.y >= 0) return;
    const float wanted = height * (1 - WORD_PLACE_IN_VIEW);
    const engine::Vec2 inner = textView_->getInnerContainerPosition();
    const float lowest = height - textView_->getInnerContainerSize().height;
    const float y = std::clamp(inner.y + wanted - top.y, lowest, 0.f);
    textView_->scrollToInnerContainerPosition({inner.x, y}, SCROLL_SECONDS, true);
}

std::optional<std::size_t> DescriptionLayer::wordAt(engine::Vec2 world) const {
    if (timings_.empty() || !text_) return std::nullopt;
    const engine::Vec2 point = text_->convertToNodeSpace(world);
    for (std::size_t i = 0; i < timings_.size(); ++i) {
        for (const engine::Rect& box : wordBoxes_[i]) {
            // The shape's margin is part of the word, as the child sees it.
            const engine::Rect touchable(box.getMinX() - SHAPE_MARGIN, box.getMinY(), box.size.width + 2 * SHAPE_MARGIN,
                                         box.size.height);
            if (touchable.containsPoint(point)) return i;
        }
    }
    return std::nullopt;
}

void DescriptionLayer::playWord(std::size_t index) {
    const int narration = session_.config().narrationId;
    if (pausedNarration_ == engine::AudioEngine::INVALID_AUDIO_ID &&
        audio()->getState(narration) == engine::AudioEngine::AudioState::Playing) {
        audio()->pause(narration);
        pausedNarration_ = narration;
    }
    if (wordSound_ != engine::AudioEngine::INVALID_AUDIO_ID) audio()->stop(wordSound_);
    const WordTiming& word = timings_[index];
    wordSound_ = session_.sound().playNarrationSpan(pageLayer_->files(), narrationFile_, word.start, word.end);
    tappedWord_ = index;
    if (wordSound_ == engine::AudioEngine::INVALID_AUDIO_ID) {
        endWord();
        return;
    }
    light(index);
}

void DescriptionLayer::endWord() {
    if (wordSound_ != engine::AudioEngine::INVALID_AUDIO_ID) audio()->stop(wordSound_);
    wordSound_ = engine::AudioEngine::INVALID_AUDIO_ID;
    if (pausedNarration_ != engine::AudioEngine::INVALID_AUDIO_ID) audio()->resume(pausedNarration_);
    pausedNarration_ = engine::AudioEngine::INVALID_AUDIO_ID;
}
