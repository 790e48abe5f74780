/*
 * Assembles a touchable tile of 100 by 100 from pictures and a caption, and scales it while it is
 * touched. createbutton sends the tile's touches to touchEvent, which changes nothing but the
 * size.
 */
#include "core/myButton.h"

#include "app/Config.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

myButton* myButton::createbutton(const Language& language, const std::string& caption, const std::string& icon) {
    auto* tile = new myButton();
    if (!tile->init()) {
        tile->release();
        return nullptr;
    }
    engine::autoreleased(tile);
    tile->setAnchorPoint({0.5f, 0.5f});
    tile->setTouchEnabled(true);
    tile->setSwallowTouches(true);
    tile->setContentSize({100, 100});
    // The tile owns this listener, so it is captured as a bare pointer; a counted reference would
    // keep the tile alive through itself.
    tile->addTouchEventListener([tile](engine::Ref* sender, TouchEventType type) { tile->touchEvent(sender, type); });

    // A plate or icon that cannot be loaded is left out, and the tile is still returned.
    if (engine::Sprite* plate = engine::Sprite::create(Config::uiImage("AccountBtnItem.png"))) {
        plate->setPosition(50, 50);
        tile->addChild(plate);
    }
    if (engine::Sprite* image = engine::Sprite::create(icon)) {
        image->setPosition(50, 70);
        tile->addChild(image);
    }
    engine::Label* label = engine::Label::createWithTTF(caption, language.fntMain, 20, engine::Size(250, 0),
                                                        engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    label->setPosition(50, -15);
    label->setTextColor(palette::opaque(palette::INK));

    tile->addChild(label);
    return tile;
}

void myButton::touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* tile = static_cast<myButton*>(sender);
    switch (type) {
    case TouchEventType::BEGAN:
        tile->runAction(engine::ScaleTo::create(0.1f, 1.2f));
        break;
    // A cancelled touch shrinks the tile as a finished one does; otherwise it would stay at 1.2
    // times its size.
    case TouchEventType::CANCELED:
    case TouchEventType::ENDED:
        // The action each tag opens belongs to the account dialog that makes the tiles.
        tile->runAction(engine::ScaleTo::create(0.1f, 1.0f));
        break;
    case TouchEventType::MOVED:
        break;
    }
}
