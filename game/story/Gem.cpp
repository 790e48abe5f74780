#include "story/Gem.h"

#include "app/Config.h"
#include "core/Sound.h"

#include "engine/platform/KeyValueStore.h"

Gem* Gem::initGem(const std::string& type) {
    const std::string picture = "UI/" + Config::getInstance()->resourceDir + "/" + type + ".png";
    auto* gem = new Gem();
    if (!gem->init(picture, picture, "")) {
        gem->release();
        return nullptr;
    }
    gem->type = type;
    return engine::autoreleased(gem);
}

const std::string& Gem::persistedKey() const {
    return type == "question" ? qustion : answer;
}

void Gem::onTouched(engine::ui::Widget::TouchEventType event) {
    if (!isVisible() || event != TouchEventType::ENDED) return;
    Sound::playStageSoundEffect("Gem");
    if (type == "simin") {
        Config::setScore(ScoreSource::SilverGem);
    } else if (type == "blorin") {
        Config::setScore(ScoreSource::BronzeGem);
    } else if (type != "question") {
        // An unknown kind of gem only sparkles and stays.
        return;
    }
    engine::KeyValueStore::getInstance()->setBoolForKey(persistedKey(), true);
    setVisible(false);
}
