#include "app/GameSession.h"

#include "app/Config.h"
#include "content/DownloadManager.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "online/MyPlayFabStatistics.h"

#include "engine/platform/KeyValueStore.h"

GameSession::GameSession()
    : config_(std::make_unique<Config>(*this)),
      sound_(std::make_unique<Sound>(*this)),
      online_(std::make_unique<MyPlayFabStatistics>(*this)),
      downloads_(std::make_unique<DownloadManager>(*this)) {}

// Downloads go first: their callbacks reach the other parts.
GameSession::~GameSession() {
    downloads_.reset();
    online_.reset();
}

engine::KeyValueStore& GameSession::store() const {
    return *engine::KeyValueStore::getInstance();
}

Language& GameSession::language() {
    if (!language_) language_ = std::make_unique<Language>(*this);
    return *language_;
}
