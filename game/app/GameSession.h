#pragma once

class Config;
class DownloadManager;
class Language;
class MyPlayFabStatistics;

namespace engine {
class KeyValueStore;
}

// What outlives a scene: the progress ledger and settings, the language, the sound
// service, the stories on disk and the online client. The application makes one and
// hands it, by reference, to each scene it creates; scenes hand it on to their layers
// and dialogs. A test makes a fresh one for a fresh game state.
class GameSession {
public:
    GameSession() = default;

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The key-value store of the writable directory; the game reads and writes its
    // settings and progress only through here.
    engine::KeyValueStore& store() const;
    Config& config();
    Language& language();
    MyPlayFabStatistics& online();
    // The stories' downloads and unpacking.
    DownloadManager& downloads();
};
