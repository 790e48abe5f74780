#pragma once

#include <memory>

class Config;
class Language;
class MyPlayFabStatistics;
class Sound;
class StoryCatalogue;

namespace engine {
class KeyValueStore;
}

// What outlives a scene: the progress ledger and settings, the language, the sound
// service, the stories on disk and the online client. The application makes one and
// hands it, by reference, to each scene it creates; scenes hand it on to their layers
// and dialogs. A test makes a fresh one for a fresh game state. Its parts are made
// with it and go with it, except the language and the story catalogue, made on first
// use (the language's tables are found through the search paths, and the catalogue
// works in the writable directory, which start-up sets after the session is made).
class GameSession {
public:
    GameSession();
    ~GameSession();

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The key-value store of the writable directory; the game reads and writes its
    // settings and progress only through here.
    engine::KeyValueStore& store() const;
    Config& config() { return *config_; }
    Language& language();
    Sound& sound() { return *sound_; }
    MyPlayFabStatistics& online() { return *online_; }
    // Which stories are on the device, their downloads and unpacking.
    StoryCatalogue& catalogue();
    // The catalogue has a download, a table request or an unpacking under way, or a
    // result of one not yet handled on the main thread; false before it is made.
    bool isContentBusy() const;

private:
    // The settings and marks a new player starts with, written when the session is
    // made, so that no screen's order decides them; what is stored already stays.
    void writeDefaults();

    std::unique_ptr<Config> config_;
    std::unique_ptr<Language> language_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<MyPlayFabStatistics> online_;
    std::unique_ptr<StoryCatalogue> catalogue_;
};
