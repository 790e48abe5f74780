/*
 * Opens the stage map for tests and drives it by taps at world positions. openMap or
 * returnFromStory must put a map scene up first, because launcher and openIntro search the running
 * scene through map(). Nothing is cached, so a lookup after a scene change finds the new nodes.
 */
#pragma once

#include "game/support/GameTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "stage/StageScene.h"
#include "stage/StoryIntro.h"
#include "story/Qustion.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <string>
#include <vector>

namespace testing_support {

// The stage map of the demo content, opened as the program opens it.
class StageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        session().config().resourceDir = "resources-large";
        engine::FileUtils::getInstance()->setSearchPaths({"resources-large"});
    }

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

    StageScene* openMap(bool showHelp = false) {
        runScene(StageScene::createScene(session(), 1, showHelp));
        return map();
    }

    // One frame runs after the switch so that map() finds the replacing scene.
    StageScene* returnFromStory(int story, float scrollX, const Qustion& question = {}) {
        engine::Director::getInstance()->replaceScene(
            StageScene::createSceneWithLunch(session(), 1, story, 3, scrollX, {}, question));
        frames(1);
        return map();
    }

    StageScene* map() const { return find<StageScene>("stageLayer"); }

    // Matches both name and tag. Null means no launcher for that story, and openIntro needs a
    // non-null one because worldCentre dereferences it.
    engine::ui::Button* launcher(int story) const {
        for (engine::Node* child : map()->getParallaxLayer()->getChildren()) {
            if (child->getName() == "button" && child->getTag() == story) return static_cast<engine::ui::Button*>(child);
        }
        return nullptr;
    }

    // Works from the node's own size: 200 by 80 gives the local point (100, 40), which is then
    // converted for tap().
    static engine::Vec2 worldCentre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }

    StoryIntro* intro() const { return findFirst<StoryIntro>(); }

    // Taps the launcher and lets the intro fly out.
    StoryIntro* openIntro(int story) {
        tap(worldCentre(launcher(story)));
        wait(StoryIntro::FLY_SECONDS + 0.2f);
        return intro();
    }

    static bool inputOn() { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }
};

} // namespace testing_support
