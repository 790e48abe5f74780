// The stage map while it scrolls to and fro with every decoration animating (the
// scroll-driven ducks run while their pond is on screen), beside the 2,000-sprite scene
// of bench_sprites (32 × 32 sprites over 20 textures): main-thread CPU time and frame
// time per frame, and the map's cost over the sprite scene's. The map must not cost
// more per frame than that scene.
//
//   build/bin/bench_stage [frames]

#include "support/HeadlessGame.h"
#include "support/Measure.h"
#include "support/SpriteScene.h"

#include "app/StoryApp.h"
#include "stage/StageScene.h"

#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int SPRITES = 2000;

bench::FrameTiming measureSprites(int frames, engine::FrameDriver& driver) {
    const std::vector<engine::Texture2D*> textures = bench::makeSpriteTextures();
    engine::Director::getInstance()->replaceScene(bench::spriteScene(SPRITES, textures));
    driver.frames(2);
    const bench::FrameTiming timing = bench::measureFrames(frames, [&] { driver.frames(1); }, [] { glFinish(); });
    for (engine::Texture2D* texture : textures) texture->release();
    return timing;
}

bench::FrameTiming measureStage(GameSession& session, int frames, engine::FrameDriver& driver) {
    auto* director = engine::Director::getInstance();
    director->replaceScene(StageScene::createScene(session, 1, false));
    driver.frames(2);
    auto* map = static_cast<StageScene*>(director->getRunningScene()->getChildByName("stageLayer"));
    engine::ui::ScrollView* scroll = map->getScrollView();
    // Sways across the middle of the map, over the pond, 1,200 points each way.
    int frame = 0;
    return bench::measureFrames(
        frames,
        [&] {
            const float x = -3600 + 600 * std::sin(static_cast<float>(frame++) * 0.05f);
            scroll->setInnerContainerPosition({x, 0});
            driver.frames(1);
        },
        [] { glFinish(); });
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const std::string data = bench::prepareHeadlessGame(TAMBERLY_PACKAGE_DIR);
    if (data.empty()) return 1;
    // A reader who has started before: no help over the map.
    engine::KeyValueStore::getInstance()->setBoolForKey("FirstLunch", false);

    nativeStartHook();
    auto* application = engine::Application::getInstance();
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    GameSession& session = static_cast<StoryApp*>(application)->session();
    engine::FrameDriver driver;
    driver.frames(1);

    // Medians of interleaved rounds: drift of a shared machine falls on both alike.
    std::vector<bench::FrameTiming> stageRounds, spriteRounds;
    for (int round = 0; round < 5; ++round) {
        stageRounds.push_back(measureStage(session, frames, driver));
        spriteRounds.push_back(measureSprites(frames, driver));
    }
    const bench::FrameTiming stage = bench::median(stageRounds);
    const bench::FrameTiming sprites = bench::median(spriteRounds);
    bench::row("stage", "scrolling map", "main-thread CPU/frame", stage.threadCpuMilliseconds, "ms");
    bench::row("stage", "scrolling map", "frame time", stage.wallMilliseconds, "ms");
    bench::row("stage", "2000 sprites", "main-thread CPU/frame", sprites.threadCpuMilliseconds, "ms");
    bench::row("stage", "2000 sprites", "frame time", sprites.wallMilliseconds, "ms");
    bench::row("stage", "map / 2000 sprites", "CPU ratio", stage.threadCpuMilliseconds / sprites.threadCpuMilliseconds, "x");
    bench::goal("stage", "map / 2000 sprites", "frame-time ratio", stage.wallMilliseconds / sprites.wallMilliseconds, "x", 1.0);

    engine::AudioEngine::end();
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setOpenGLView(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
