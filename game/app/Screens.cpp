/*
 * Both factories forward to StageScene and pass 1 as the number after the session, so callers
 * neither choose it nor include the stage layer.
 */
#include "app/Screens.h"

#include "stage/StageScene.h"

engine::Scene* Screens::stageMap(GameSession& session, bool showHelp) {
    return StageScene::createScene(session, 1, showHelp);
}

engine::Scene* Screens::stageMapAfterStory(GameSession& session, int story, int pageCount, float scrollX,
                                           engine::Vec2 launchPoint, const Qustion& question) {
    return StageScene::createSceneWithLunch(session, 1, story, pageCount, scrollX, launchPoint, question);
}
