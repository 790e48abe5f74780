/*
 * Builds the multiplication dialog and holds the caller's action until an answer is confirmed. ask
 * either runs the action directly or hands it to a new gate, whose build draws the factors and
 * lays out the question, the answer line and the pad. A key press goes by its tag through the
 * listener set in addKey to typeDigit, clearTyped or confirm. These share typed_, which showTyped
 * mirrors on the screen. confirm allows a single try: it gives up the action and closes the gate
 * whatever the answer was.
 */
#include "core/GrownUpGate.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <random>

namespace {

// Above every dialog of the screen it guards.
constexpr int GATE_Z_ORDER = 300000;
// At most two digits are needed: the largest answer is 81.
constexpr std::size_t MAX_TYPED = 2;

const DialogStyle GATE_STYLE{DialogFamily::Overlay, 0.2f, false, "", engine::Node::INVALID_TAG, false};

// Replaces the first occurrence of the mark only; a text without the mark comes back unchanged.
// The copy taken by value is what gets edited.
std::string replaced(std::string text, const std::string& mark, const std::string& with) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), with);
    return text;
}

} // namespace

bool GrownUpGate::isSwitchedOn() {
    // The gate counts as on when the setting is absent.
    return engine::Settings::getInstance()->getBool(engine::Settings::GROWN_UP_GATE, true);
}

void GrownUpGate::ask(GameSession& session, engine::Node* parent, std::function<void()> action) {
    if (!action) return;
    // Comes before the parent check, so with the gate switched off the action runs even when there
    // is no parent to lay a dialog over.
    if (!isSwitchedOn()) {
        action();
        return;
    }
    if (!parent) return;
    auto* gate = new GrownUpGate(session, std::move(action));
    if (!gate->init()) {
        // The gate was made with new and is not yet in the autorelease pool, so a failed init has
        // to give up that reference here.
        gate->release();
        return;
    }
    engine::autoreleased(gate);
    gate->build();
    parent->addChild(gate, GATE_Z_ORDER, "GrownUpGate");
    gate->setBackgroundBlur(engine::LayerColor::create({0, 0, 0, 255}));
}

GrownUpGate::GrownUpGate(GameSession& session, std::function<void()> action)
    : DialogLayer(session, GATE_STYLE), action_(std::move(action)) {}

void GrownUpGate::build() {
    // Neither factor is 0 or 1, so the answers run from 4 to 81 and fit the two digits that
    // typeDigit accepts.
    first_ = engine::randomBetween(2, 9);
    second_ = engine::randomBetween(2, 9);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* panel = engine::Sprite::create(Config::uiImage("gatePanel.png"));
    if (!panel) {
        // Without its picture the gate still works: an invisible panel of its size.
        panel = engine::Sprite::create();
        panel->setContentSize({460, 560});
    }
    panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(panel);
    setPanel(panel);
    const engine::Size size = panel->getContentSize();

    Language* language = &session_.language();
    // The font names and sizes come from Language::LoadGameSetting, which has to have run before a
    // gate is built; Language's constructor leaves them empty and 0.
    engine::Label* title = engine::Label::createWithTTF(language->ui_getTranslate("gate_title"), session_.language().fntMain,
                                                        static_cast<float>(session_.language().fntMainSize + 6), engine::Size(),
                                                        engine::TextHAlignment::Center);
    title->setPosition(size.width / 2, size.height - 50);
    title->setTextColor(palette::opaque(palette::TITLE));
    panel->addChild(title);

    // Factors are shown as words, so the UI section needs the entries gate_number_2 to
    // gate_number_9.
    const auto word = [language](int n) { return language->ui_getTranslate("gate_number_" + std::to_string(n)); };
    const std::string question =
        replaced(replaced(language->ui_getTranslate("gate_question"), "%1", word(first_)), "%2", word(second_));
    engine::Label* questionLabel =
        engine::Label::createWithTTF(question, session_.language().fntMain, static_cast<float>(session_.language().fntMainSize),
                                     engine::Size(size.width - 60, 0), engine::TextHAlignment::Center);
    questionLabel->setName("gateQuestion");
    questionLabel->setPosition(size.width / 2, size.height - 105);
    questionLabel->setTextColor(palette::opaque(palette::INK));
    panel->addChild(questionLabel);

    // The box is only decoration: without its picture the typed digits still appear at the same
    // point.
    if (engine::Sprite* box = engine::Sprite::create(Config::uiImage("inputbox.png"))) {
        box->setScale(0.5f, 1.0f);
        box->setPosition(size.width / 2, size.height - 160);
        panel->addChild(box);
    }
    answer_ = engine::Label::createWithTTF("", session_.language().fntStageScore, 40, engine::Size(), engine::TextHAlignment::Center);
    answer_->setName("gateAnswer");
    answer_->setPosition(size.width / 2, size.height - 160);
    answer_->setTextColor(palette::opaque(palette::TEAL));
    panel->addChild(answer_);

    // A telephone's pad: 1 2 3 at the top, then clear, 0 and OK at the bottom; not
    // mirrored in right-to-left layouts, as pads never are.
    const float column = 88, row = 82, left = size.width / 2 - column, top = size.height - 235;
    for (int digit = 1; digit <= 9; ++digit) {
        // Counting from 0 gives the cell by remainder and division. Digit 6 has index 5, so column
        // 2 and row 1; on the fallback panel of 460 by 560 that is x = 142 + 176 = 318 and y = 325
        // - 82 = 243.
        const int index = digit - 1;
        addKey(panel, KEY_TAG_BASE + digit, language->convertCharToPersian(digit),
               {left + column * static_cast<float>(index % 3), top - row * static_cast<float>(index / 3)});
    }
    const float bottom = top - row * 3;
    addKey(panel, CLEAR_TAG, language->ui_getTranslate("gate_clear"), {left, bottom});
    // Zero carries the bare KEY_TAG_BASE, so the listener's subtraction yields 0 for it as it
    // yields 1 to 9 for the others. Clear and OK have tags below the base and cannot be taken for
    // digits.
    addKey(panel, KEY_TAG_BASE, language->convertCharToPersian(0), {left + column, bottom});
    addKey(panel, OK_TAG, language->ui_getTranslate("ok"), {left + column * 2, bottom});
}

void GrownUpGate::addKey(engine::Node* panel, int tag, const std::string& text, const engine::Vec2& position) {
    engine::ui::Button* key =
        engine::ui::Button::create(Config::uiImage("gateKey.png"), Config::uiImage("gateKeyPressed.png"));
    // A key that cannot be made is left out, and the rest of the pad is still built.
    if (!key) return;
    key->setTag(tag);
    key->setScale(0.85f);
    key->setPosition(position);
    key->setTitleFontName(session_.language().fntMain);
    key->setTitleFontSize(tag == CLEAR_TAG || tag == OK_TAG ? 20.0f : 32.0f);
    key->setTitleColor(palette::ON_BUTTON);
    key->setTitleText(text);
    // The listener keeps a plain pointer to the gate, so the key must not outlive it; it is
    // therefore added only under the gate's own panel.
    key->addTouchEventListener([this, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // Acting on ENDED alone makes one press count once, when the finger lifts. Presses during
        // the closing are dropped.
        if (type != engine::ui::Widget::TouchEventType::ENDED || isClosing()) return;
        if (tag == OK_TAG) {
            confirm();
        } else if (tag == CLEAR_TAG) {
            clearTyped();
        } else {
            typeDigit(tag - KEY_TAG_BASE);
        }
    });
    panel->addChild(key);
}

void GrownUpGate::typeDigit(int digit) {
    // A third digit is ignored rather than replacing an earlier one; the player has to clear
    // first.
    if (digit < 0 || digit > 9 || typed_.size() >= MAX_TYPED) return;
    // Stored as a plain ASCII digit in every language, so that std::stoi can read the answer back;
    // only showTyped turns it into the language's own digits.
    typed_ += static_cast<char>('0' + digit);
    showTyped();
}

void GrownUpGate::clearTyped() {
    typed_.clear();
    showTyped();
}

void GrownUpGate::showTyped() {
    if (!answer_) return;
    // The number is shown, not the characters: "07" appears as 7, though it already fills both
    // places. The empty case is split off because std::stoi throws on an empty string.
    answer_->setString(typed_.empty() ? "" : session_.language().convertCharToPersian(std::stoi(typed_)));
}

void GrownUpGate::confirm() {
    if (isClosing()) return;
    // An empty answer counts as wrong. Comparing numbers lets "06" pass for 2 times 3.
    const bool right = !typed_.empty() && std::stoi(typed_) == first_ * second_;
    // Taken out of the gate before closeDialog, so the action no longer depends on the gate's
    // lifetime. A moved-from std::function has an unspecified value, hence the explicit reset that
    // follows.
    std::function<void()> action = right ? std::move(action_) : nullptr;
    action_ = nullptr;
    closeDialog();
    if (!right) {
        engine::log("GrownUpGate: wrong answer, nothing opened");
        return;
    }
    // After the gate is gone, so that what it opens takes input from a clean slate.
    engine::MainThreadQueue::instance().post(std::move(action));
}
