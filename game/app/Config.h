#pragma once

#include "app/ScoreSource.h"

#include "engine/base/Vec2.h"

#include <string>

// The game-wide state that outlives a change of scene, and the score ledger. Only the
// ledger is persisted (in the key-value store); the fields start afresh every run.
class Config {
public:
    static Config* getInstance();
    // Forgets the state, as a restart would.
    static void destroyInstance();

    // Adds the points of `source` to "score" and, for gems and the default quiz
    // source, counts the gem. Values outside the known sources add nothing.
    static void setScore(ScoreSource source);
    static int getCurrentScore();
    // An interface picture (or other interface file): "UI/" + resourceDir + "/" + file.
    static std::string uiImage(const std::string& file);

    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    std::string resourceDir;
    int backgroundMusicId = -1;
    int narrationId = -1;
    int currentStory = 0;
    int currentSubStory = 0;
    float stageScrollX = 0;
    engine::Vec2 launchPoint;
    std::string stageMusicPath;
    bool returnedFromStory = false;

private:
    Config() = default;

    static Config* instance_;
};
