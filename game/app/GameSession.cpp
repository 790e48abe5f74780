#include "app/GameSession.h"

#include "app/Config.h"
#include "content/StoryCatalogue.h"
#include "core/Language.h"
#include "online/MyPlayFabStatistics.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

GameSession::GameSession() = default;
GameSession::~GameSession() = default;

engine::KeyValueStore& GameSession::store() const {
    return *engine::KeyValueStore::getInstance();
}

Config& GameSession::config() {
    return *Config::getInstance();
}

Language& GameSession::language() {
    return *Language::getInstance();
}

MyPlayFabStatistics& GameSession::online() {
    return *MyPlayFabStatistics::getInstance();
}

StoryCatalogue& GameSession::catalogue() {
    if (!catalogue_) {
        catalogue_ = std::make_unique<StoryCatalogue>(store(), engine::FileUtils::getInstance()->getWritablePath());
    }
    return *catalogue_;
}
