#pragma once

#include "app/ScoreSource.h"

#include "engine/base/Vec2.h"

#include <map>
#include <string>
#include <utility>

class GameSession;

// The game-wide state that outlives a change of scene, and the score ledger; part of
// the game session. Only the ledger is persisted (in the session's key-value store);
// the fields start afresh with every session.
class Config {
public:
    explicit Config(const GameSession& session) : session_(session) {}

    // Adds the points of `source` to "score" and, for gems and the default quiz
    // source, counts the gem. Values outside the known sources add nothing.
    void setScore(ScoreSource source);
    int getCurrentScore() const;
    // An interface picture (or other interface file): "UI/" + the resource profile's
    // directory (the one start-up puts in resourceDir) + "/" + file.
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
    // How many scenes of each story page (story, page) are alive, as while a page fades
    // into itself: the page's pictures leave the texture cache with the last of them.
    std::map<std::pair<int, int>, int> livePages;

private:
    const GameSession& session_;
};
