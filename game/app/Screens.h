#pragma once

#include "story/Qustion.h"

#include "engine/base/Vec2.h"

class GameSession;

namespace engine {
class Scene;
}

// The screens that parts of the game open for one another, made here so that the
// loading scene, the story player and the dialogs reach the stage map without
// depending on the stage layer.
class Screens {
public:
    // The stage map after loading and after a change of profile or language.
    static engine::Scene* stageMap(GameSession& session, bool showHelp);
    // The stage map on the way back from a story: scrolled where the reader left it,
    // handed the story's end question (an empty one on every way back but the last page).
    static engine::Scene* stageMapAfterStory(GameSession& session, int story, int pageCount, float scrollX,
                                             engine::Vec2 launchPoint, const Qustion& question);
};
