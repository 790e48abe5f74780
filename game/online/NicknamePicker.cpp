/*
 * Offers a handful of nicknames in an overlay and stores the one that is tapped. The suggestions
 * are fetched once, while the dialog is built, and kept for its whole life; a button carries only
 * its place in that list. A tap turns the place back into the suggestion, stores it through
 * OnlineSharing, closes the dialog and then tells the caller. Closing the picker in another way
 * stores nothing here.
 */
#include "online/NicknamePicker.h"

#include "online/OnlineSharing.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

constexpr int PICKER_Z_ORDER = 200000;
const DialogStyle PICKER_STYLE{DialogFamily::Overlay, 0.2f, false, "", engine::Node::INVALID_TAG, false};

} // namespace

NicknamePicker::NicknamePicker(GameSession& session, std::function<void()> chosen)
    : DialogLayer(session, PICKER_STYLE), chosen_(std::move(chosen)) {}

NicknamePicker* NicknamePicker::open(GameSession& session, engine::Node* parent, std::function<void()> chosen) {
    if (!parent) return nullptr;
    auto* picker = new NicknamePicker(session, std::move(chosen));
    if (!picker->init()) {
        // A failed init gives up the reference that came with new, as nothing else holds the
        // picker yet.
        picker->release();
        return nullptr;
    }
    engine::autoreleased(picker);
    picker->build();
    parent->addChild(picker, PICKER_Z_ORDER, "NicknamePicker");
    picker->setBackgroundBlur(engine::LayerColor::create({0, 0, 0, 255}));
    return picker;
}

void NicknamePicker::build() {
    offers_ = OnlineSharing(session_.store(), session_.language()).offers(OFFERS);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* panel = engine::Sprite::create(Config::uiImage("gatePanel.png"));
    if (!panel) {
        // Without the image an empty sprite of fixed size stands in, because the title and the
        // buttons are placed by the panel's size.
        panel = engine::Sprite::create();
        panel->setContentSize({460, 560});
    }
    panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(panel);
    setPanel(panel);
    const engine::Size size = panel->getContentSize();

    engine::Label* title = engine::Label::createWithTTF(session_.language().ui_getTranslate("sharing_pick"),
                                                        session_.language().fntMain, static_cast<float>(session_.language().fntMainSize + 4),
                                                        engine::Size(size.width - 60, 0), engine::TextHAlignment::Center);
    title->setPosition(size.width / 2, size.height - 70);
    title->setTextColor(palette::opaque(palette::TITLE));
    panel->addChild(title);

    for (std::size_t i = 0; i < offers_.size(); ++i) {
        engine::ui::Button* button =
            engine::ui::Button::create(Config::uiImage("btnSetting.png"), Config::uiImage("btnSettingPressed.png"));
        // A button that can't be made leaves a gap; the others keep their tags and places, since i
        // still counts it.
        if (!button) continue;
        button->setTag(OFFER_TAG_BASE + static_cast<int>(i));
        button->setPosition({size.width / 2, size.height - 190 - 100 * static_cast<float>(i)});
        button->setTitleFontName(session_.language().fntMain);
        button->setTitleFontSize(static_cast<float>(session_.language().fntMainSize));
        button->setTitleColor(palette::ON_BUTTON);
        button->setTitleText(offers_[i].second);
        button->addTouchEventListener([this, i](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) choose(i);
        });
        panel->addChild(button);
    }
}

void NicknamePicker::choose(std::size_t offer) {
    // A second tap while the dialog closes must not replace the nickname just stored.
    if (isClosing() || offer >= offers_.size()) return;
    OnlineSharing(session_.store(), session_.language()).chooseNickname(offers_[offer].first, offers_[offer].second);
    // Moved into a local so that the last line touches no member once closing has begun.
    std::function<void()> chosen = std::move(chosen_);
    closeDialog();
    if (chosen) chosen();
}
