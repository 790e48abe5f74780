/*
 * Builds the parts of a session, fills in the settings that are still absent, and makes the
 * language and the catalogue when first asked for. Each part but the catalogue gets a reference to
 * the session itself, so the session must outlive them.
 */
#include "app/GameSession.h"

#include "app/Config.h"
#include "app/StoreKeys.h"
#include "content/StoryCatalogue.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "online/MyPlayFabStatistics.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

GameSession::GameSession()
    : config_(std::make_unique<Config>(*this)),
      sound_(std::make_unique<Sound>(*this)),
      online_(std::make_unique<MyPlayFabStatistics>(*this)) {
    writeDefaults();
}

// The catalogue goes first: its worker and downloads stop before the rest.
GameSession::~GameSession() {
    catalogue_.reset();
    online_.reset();
}

void GameSession::writeDefaults() {
    engine::KeyValueStore& kv = store();
    engine::KeyValueStore::Transaction together(&kv);
    // Each line reads with a default and writes the result back: a stored false stays false, while
    // a missing key becomes true here.
    kv.setBoolForKey(StoreKeys::RIGHT_TO_LEFT, kv.getBoolForKey(StoreKeys::RIGHT_TO_LEFT, true));
    kv.setIntegerForKey(StoreKeys::SCORE, kv.getIntegerForKey(StoreKeys::SCORE, 0));
    kv.setIntegerForKey(StoreKeys::MUSIC, kv.getIntegerForKey(StoreKeys::MUSIC, 1));
    kv.setIntegerForKey(StoreKeys::SOUND, kv.getIntegerForKey(StoreKeys::SOUND, 1));
    kv.setBoolForKey(StoreKeys::REGISTERED_USER, kv.getBoolForKey(StoreKeys::REGISTERED_USER, false));
    kv.setBoolForKey(StoreKeys::BOY_PROFILE, kv.getBoolForKey(StoreKeys::BOY_PROFILE, true));
    kv.setBoolForKey(StoreKeys::GIRL_PROFILE, kv.getBoolForKey(StoreKeys::GIRL_PROFILE, false));
}

engine::KeyValueStore& GameSession::store() const {
    return *engine::KeyValueStore::getInstance();
}

Language& GameSession::language() {
    if (!language_) language_ = std::make_unique<Language>(*this);
    return *language_;
}

bool GameSession::isContentBusy() const {
    // Asks the pointer rather than catalogue(), which would create one just to answer.
    return catalogue_ && catalogue_->isBusy();
}

StoryCatalogue& GameSession::catalogue() {
    if (!catalogue_) {
        // The writable path is read only at this first call, so it has to be set by then.
        catalogue_ = std::make_unique<StoryCatalogue>(store(), engine::FileUtils::getInstance()->getWritablePath());
    }
    return *catalogue_;
}
