#pragma once

#include <memory>

class Config;
class Language;
class MyPlayFabStatistics;
class StoryCatalogue;

namespace engine {
class KeyValueStore;
}

// What outlives a scene: the progress ledger and settings, the language, the sound
// service, the stories on disk and the online client. The application makes one and
// hands it, by reference, to each scene it creates; scenes hand it on to their layers
// and dialogs. A test makes a fresh one for a fresh game state.
class GameSession {
public:
    GameSession();
    ~GameSession();

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The key-value store of the writable directory; the game reads and writes its
    // settings and progress only through here.
    engine::KeyValueStore& store() const;
    Config& config();
    Language& language();
    MyPlayFabStatistics& online();
    // Which stories are on the device, their downloads and unpacking. Made on first
    // use, over the writable directory the engine has by then.
    StoryCatalogue& catalogue();

private:
    std::unique_ptr<StoryCatalogue> catalogue_;
};
