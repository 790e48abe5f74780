#include "app/GameSession.h"

#include "app/Config.h"
#include "content/DownloadManager.h"
#include "core/Language.h"
#include "online/MyPlayFabStatistics.h"

#include "engine/platform/KeyValueStore.h"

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

DownloadManager& GameSession::downloads() {
    return *DownloadManager::getInstance();
}
