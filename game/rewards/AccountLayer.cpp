/*
 * Builds the account dialog and opens further dialogs from it. Construction lays out background,
 * avatar, tray, three tiles and a ranking button around the centre of the visible area, and fails
 * if the background or a tile cannot be made. The tiles start at scale 0 and pop in one after
 * another once the dialog has become visible. A released tile opens the dialog its tag stands for
 * after a short wait, while the ranking button opens the ranking at once; both paths do nothing
 * once the dialog is closing.
 */
#include "rewards/AccountLayer.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Language.h"
#include "core/Palette.h"
#include "online/Ranking.h"
#include "rewards/MedalsLayer.h"
#include "rewards/Messenger.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

const DialogStyle ACCOUNT_STYLE{DialogFamily::Menu, 1.0f, true, "blurAccountLayer"};

// The tags tie the two ends together: addTile stores one on each tile and openTile chooses the
// dialog by it, so a new tile needs a tag here and a case there.
constexpr int INSIGNIA_TAG = 1;
constexpr int MESSENGER_TAG = 2;
constexpr int DIAMOND_TAG = 3;

// Grows the item past its full size and back, which takes 0.4 seconds after the delay. The final
// scale of 1 is what leaves a tile visible, since addTile creates it at 0.
void popIn(engine::Node* item, float delay) {
    item->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.2f, 1.2f),
                                             engine::ScaleTo::create(0.2f, 1.0f)));
}

} // namespace

AccountLayer::AccountLayer(GameSession& session) : DialogLayer(session, ACCOUNT_STYLE) {}

// A failure in init or build releases the half-made dialog and returns null, so callers have to
// check the result.
AccountLayer* AccountLayer::initAccount(GameSession& session) {
    auto* dialog = new AccountLayer(session);
    if (!dialog->init() || !dialog->build()) {
        dialog->release();
        return nullptr;
    }
    return engine::autoreleased(dialog);
}

bool AccountLayer::build() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    setCascadeOpacityEnabled(true);

    engine::Sprite* background = engine::Sprite::create(Config::uiImage("AccountBackground.png"));
    if (!background) return false;
    background->setPosition(w * 0.5f, h * 0.5f - 50);
    addChild(background);
    setPanel(background);

    if (engine::Sprite* avatar = engine::Sprite::create(Config::uiImage("AccountAvatar.png"))) {
        avatar->setPosition(w * 0.5f, h * 0.5f + 70);
        addChild(avatar);
    }
    // The position is kept apart from the tray because the tiles and the ranking button are placed
    // from it even when the tray's picture is missing.
    engine::Vec2 plate(w * 0.5f, h * 0.5f - 175);
    float plateHeight = 0;
    if (engine::Sprite* tray = engine::Sprite::create(Config::uiImage("AccountBackgrounditem.png"))) {
        tray->setPosition(plate);
        plateHeight = tray->getContentSize().height;
        addChild(tray);
    }
    // This is the tray's top edge, so the tiles straddle it. With a visible height of 720 and a
    // tray 100 high, plate.y is 185 and tileY 235. The outer tiles sit 15 lower, at 220, and are
    // tilted 10 degrees in opposite directions, which gives a fan. Without a tray the height is 0
    // and the middle tile is centred on the plate position.
    const float tileY = plate.y + plateHeight * 0.5f;
    messengerTile = addTile("kardMessenger", "AccountKardMessenger.png", {w * 0.5f, tileY}, 0, MESSENGER_TAG);
    diamondTile = addTile("diamond", "AccountDiamond.png", {w * 0.5f + 150, tileY - 15}, 10, DIAMOND_TAG);
    insigniaTile = addTile("insignia", "AccountInsignia.png", {w * 0.5f - 150, tileY - 15}, -10, INSIGNIA_TAG);

    rankingButton = ButtonTTF::initButton(Config::uiImage("AccountBtnranking.png"), Config::uiImage("AccountBtnranking.png"));
    if (rankingButton) {
        rankingButton->setAnchorPoint({0.5f, 0.5f});
        rankingButton->setPosition(w * 0.5f, plate.y - 105);
        rankingButton->settitleText(session_.language().ui_getTranslate("ranking"), session_.language().fntMain, 25,
                                    palette::ON_BUTTON);
        rankingButton->setCascadeOpacityEnabled(true);
        // Both ways a touch can finish bring the button back to its normal scale, but only a
        // release on it opens the ranking.
        rankingButton->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            switch (type) {
            case engine::ui::Widget::TouchEventType::BEGAN:
                rankingButton->runAction(engine::ScaleTo::create(0.1f, 1.1f));
                break;
            case engine::ui::Widget::TouchEventType::CANCELED:
                rankingButton->runAction(engine::ScaleTo::create(0.1f, 1.0f));
                break;
            case engine::ui::Widget::TouchEventType::ENDED:
                rankingButton->runAction(engine::ScaleTo::create(0.1f, 1.0f));
                openRanking();
                break;
            case engine::ui::Widget::TouchEventType::MOVED:
                break;
            }
        });
        addChild(rankingButton, 2);
    }
    // Visibleenabel uses the three tiles without checking them, so a dialog lacking one must not
    // be handed out. The ranking button, avatar and tray may be absent.
    return messengerTile && diamondTile && insigniaTile;
}

myButton* AccountLayer::addTile(const char* caption, const char* icon, const engine::Vec2& position, float rotation,
                                int tag) {
    myButton* tile = myButton::createbutton(session_.language(), session_.language().ui_getTranslate(caption), Config::uiImage(icon));
    if (!tile) return nullptr;
    tile->setTag(tag);
    tile->setPosition(position);
    tile->setRotation(rotation);
    // Hidden until popIn scales it up; a tile that is not passed to popIn stays invisible.
    tile->setScale(0);
    tile->setCascadeOpacityEnabled(true);
    tile->setPropagateTouchEvents(true);
    // The tile's own feedback, then what its tag opens once it has settled back.
    tile->addTouchEventListener([this, tile](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        tile->touchEvent(sender, type);
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // The tag is read at the release and carried by value through the 0.1 second wait. The
        // wait runs as an action of the tile, so closing may begin before it ends; openTile checks
        // for that.
        const int opened = tile->getTag();
        tile->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                 engine::CallFunc::create([this, opened] { openTile(opened); })));
    });
    addChild(tile, 3);
    return tile;
}

void AccountLayer::openTile(int tag) {
    if (isClosing()) return;
    DialogLayer* dialog = nullptr;
    switch (tag) {
    case INSIGNIA_TAG:
        // One class serves two tiles, told apart by the second argument: 1 for the insignia tile,
        // 0 for the diamond tile.
        dialog = MedalsLayer::initMedal(session_, 1);
        break;
    case MESSENGER_TAG:
        dialog = Messenger::initMessenger(session_);
        break;
    case DIAMOND_TAG:
        dialog = MedalsLayer::initMedal(session_, 0);
        break;
    default:
        return;
    }
    DialogLayer::openAccountSubDialog(dialog, this);
}

void AccountLayer::openRanking() {
    if (isClosing()) return;
    Ranking::open(session_, this);
}

void AccountLayer::Visibleenabel() {
    DialogLayer::Visibleenabel();
    // The delays run from left to right and overlap: each tile starts 0.1 seconds after its
    // neighbour, and the last one settles 0.6 seconds after the start.
    popIn(insigniaTile, 0);
    popIn(messengerTile, 0.1f);
    popIn(diamondTile, 0.2f);
}
