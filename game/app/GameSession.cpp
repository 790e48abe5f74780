#include "app/GameSession.h"

#include "app/Config.h"
#include "content/StoryCatalogue.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "online/MyPlayFabStatistics.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

GameSession::GameSession()
    : config_(std::make_unique<Config>(*this)),
      sound_(std::make_unique<Sound>(*this)),
      online_(std::make_unique<MyPlayFabStatistics>(*this)) {}

// The catalogue goes first: its worker and downloads stop before the rest.
GameSession::~GameSession() {
    catalogue_.reset();
    online_.reset();
}

engine::KeyValueStore& GameSession::store() const {
    return *engine::KeyValueStore::getInstance();
}

Language& GameSession::language() {
    if (!language_) language_ = std::make_unique<Language>(*this);
    return *language_;
}

bool GameSession::isContentBusy() const {
    return catalogue_ && catalogue_->isBusy();
}

StoryCatalogue& GameSession::catalogue() {
    if (!catalogue_) {
        catalogue_ = std::make_unique<StoryCatalogue>(store(), engine::FileUtils::getInstance()->getWritablePath());
    }
    return *catalogue_;
}
