/*
 * Asks whether to share on the leaderboard and passes the answer on through two callbacks. The
 * static entry point creates the dialog, builds its panel with title, notice and two buttons, and
 * lays it over a parent node. Both buttons lead to one handler, which closes the dialog before
 * acting: declining runs its callback directly, while agreeing hands its callback to the grown-up
 * gate, opened on the same parent. Since closing can end the dialog's life, whatever is needed
 * afterwards is taken out of it first.
 */
#include "online/SharingConsent.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/GrownUpGate.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

// Above the ranking's rows and its pinned copy, below the gate it opens.
constexpr int CONSENT_Z_ORDER = 200000;
const DialogStyle CONSENT_STYLE{DialogFamily::Overlay, 0.2f, false, "", engine::Node::INVALID_TAG, false};

} // namespace

SharingConsent::SharingConsent(GameSession& session, std::function<void()> onAgree, std::function<void()> onDecline)
    : DialogLayer(session, CONSENT_STYLE), onAgree_(std::move(onAgree)), onDecline_(std::move(onDecline)) {}

// Returns null without a parent or when initialisation fails, and then neither callback runs.
// Until init has succeeded the new object is owned here and must be released by hand; after that
// it is autoreleased, and the parent keeps it as a child.
SharingConsent* SharingConsent::ask(GameSession& session, engine::Node* parent, std::function<void()> onAgree,
                                    std::function<void()> onDecline) {
    if (!parent) return nullptr;
    auto* consent = new SharingConsent(session, std::move(onAgree), std::move(onDecline));
    if (!consent->init()) {
        consent->release();
        return nullptr;
    }
    engine::autoreleased(consent);
    consent->build();
    parent->addChild(consent, CONSENT_Z_ORDER, "SharingConsent");
    consent->setBackgroundBlur(engine::LayerColor::create({0, 0, 0, 255}));
    return consent;
}

// Everything is placed relative to the panel's size, so the panel comes first. If its picture is
// missing, an empty sprite of 460 by 560 takes its place and the texts and buttons still have a
// frame to be laid out in.
void SharingConsent::build() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* panel = engine::Sprite::create(Config::uiImage("gatePanel.png"));
    if (!panel) {
        panel = engine::Sprite::create();
        panel->setContentSize({460, 560});
    }
    panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(panel);
    setPanel(panel);
    const engine::Size size = panel->getContentSize();

    Language* language = &session_.language();
    engine::Label* title = engine::Label::createWithTTF(language->ui_getTranslate("gate_title"), session_.language().fntMain,
                                                        static_cast<float>(session_.language().fntMainSize + 6), engine::Size(),
                                                        engine::TextHAlignment::Center);
    title->setPosition(size.width / 2, size.height - 50);
    title->setTextColor(palette::opaque(palette::TITLE));
    panel->addChild(title);

    // The width is fixed and the height left at 0, so a longer translation wraps into more lines.
    // The height is read back to keep the top edge 100 below the panel's top: in a 560 high panel,
    // a notice 120 high is centred at 400 and reaches up to 460.
    engine::Label* notice =
        engine::Label::createWithTTF(language->ui_getTranslate("sharing_notice"), session_.language().fntMain,
                                     static_cast<float>(session_.language().fntMainSize), engine::Size(size.width - 70, 0),
                                     engine::TextHAlignment::Center);
    notice->setName("sharingNotice");
    notice->setPosition(size.width / 2, size.height - 100 - notice->getContentSize().height / 2);
    notice->setTextColor(palette::opaque(palette::INK));
    panel->addChild(notice);

    // Takes the translation key, not the finished text, and a height measured from the panel's
    // bottom. A button that cannot be created is left out without affecting the other one.
    const auto addChoice = [this, panel, language](int tag, const char* image, const char* text, float y) {
        engine::ui::Button* button = engine::ui::Button::create(Config::uiImage(image), Config::uiImage(image));
        if (!button) return;
        button->setTag(tag);
        button->setPosition({panel->getContentSize().width / 2, y});
        button->setTitleFontName(session_.language().fntMain);
        button->setTitleFontSize(static_cast<float>(session_.language().fntMainSize));
        button->setTitleColor(palette::ON_BUTTON);
        button->setTitleText(language->ui_getTranslate(text));
        button->setPressedActionEnabled(true);
        // The tag is captured by value and tells choose which button was released; the other touch
        // phases decide nothing.
        button->addTouchEventListener([this, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) choose(tag);
        });
        panel->addChild(button);
    };
    addChoice(YES_TAG, "okButton.png", "sharing_yes", 175);
    addChoice(NO_TAG, "noButton.png", "sharing_no", 85);
}

void SharingConsent::choose(int tag) {
    // A tap that arrives once closing has begun must not answer a second time, as the callbacks
    // have already been moved out.
    if (isClosing()) return;
    // Closing an overlay removes it at once: what comes after needs its own copies.
    GameSession& session = session_;
    std::function<void()> agree = std::move(onAgree_);
    std::function<void()> decline = std::move(onDecline_);
    // The parent has to be read while the dialog is still attached to it. The RefPtr keeps it
    // alive through the closing, so that the gate can be opened on it.
    engine::RefPtr<engine::Node> parent(getParent());
    closeDialog();
    // Either callback may be empty: an empty decline is skipped, and without an agree callback the
    // gate is not opened.
    if (tag == NO_TAG) {
        if (decline) decline();
        return;
    }
    // Agreeing is for grown-ups only; a wrong answer leaves everything as it was.
    if (parent && agree) GrownUpGate::ask(session, parent.get(), std::move(agree));
}
