/*
 * Shows the first screen and loads the preload lists in small portions between frames. init builds
 * the picture, reads the lists into phases_ and schedules loadingAssets; each frame that calls
 * loadNext until the time budget is spent. phase_ and counter_ mark the next file across frames,
 * and when the last list is spent the stage map replaces the scene.
 */
#include "content/LoadingScene.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/Screens.h"
#include "content/readPreloadList.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "core/Toast.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <chrono>

namespace {
const char* const INTERFACE_LIST = "UI/resources-large/resource.jsn";
const char* const STAGE_LIST = "stage/1/resource.jsn";
const char* const INTERFACE_PICTURES = "UI/resources-large/";
const char* const STAGE_PICTURES = "stage/1/resources-large/";
} // namespace

engine::Scene* LoadingScene::createScene(GameSession& session, double frameBudgetSeconds) {
    engine::Scene* scene = engine::Scene::create();
    scene->setColor(engine::Color3B::WHITE);
    // When the layer cannot be made, the scene is still returned, white and empty, and nothing in
    // it leads on to the stage map.
    if (LoadingScene* layer = LoadingScene::create(session, frameBudgetSeconds)) {
        layer->setColor(engine::Color3B::WHITE);
        scene->addChild(layer);
    }
    return scene;
}

LoadingScene* LoadingScene::create(GameSession& session, double frameBudgetSeconds) {
    auto* layer = new LoadingScene(session);
    layer->frameBudgetSeconds_ = frameBudgetSeconds;
    return engine::createAutoreleased(layer, &LoadingScene::init);
}

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // Drawing order: the white ground at 0, the logo and the bar at 1, the toast at 2 above them.
    addChild(engine::LayerColor::create({255, 255, 255, 255}, visible.width, visible.height), 0);
    // Said once a run, at its start: the child's progress will not outlive this run.
    if (!session_.store().isPersistent()) {
        if (Toast* toast = Toast::initToast(session_.language(), session_.language().ui_getTranslate("storage_unavailable"))) {
            addChild(toast, 2);
        }
    }

    // Stays 0 when the logo picture cannot be loaded, so the bar still gets a position, at half
    // the visible height.
    float logoHeight = 0;
    if (engine::Sprite* logo = engine::Sprite::create(Config::uiImage("LOGO1.png"))) {
        logo->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f + 50);
        logoHeight = logo->getContentSize().height;
        addChild(logo, 1);
    }
    const engine::Vec2 barPosition(origin.x + visible.width * 0.5f, visible.height * 0.5f - logoHeight * 0.5f);
    if (engine::Sprite* barBackground = engine::Sprite::create(Config::uiImage("progressB.png"))) {
        barBackground->setPosition(barPosition);
        addChild(barBackground, 1);
    }
    // The bar may be null when its picture is missing. Loading goes on without it, which is why
    // advanceProgress tests it too.
    bar_ = engine::ui::LoadingBar::create(Config::uiImage("progressA.png"), 0);
    if (bar_) {
        bar_->setAnchorPoint({0.5f, 0.5f});
        bar_->setPosition(barPosition);
        addChild(bar_, 1);
    }

    // The order here is the loading order. Sounds go through the game's sound object by bare name,
    // while pictures get their folder put in front.
    phases_ = {
        {readPreloadList(INTERFACE_LIST, "sounds"),
         [this](const std::string& name) { session_.sound().preloadSoundOfLoading(name); }},
        {readPreloadList(STAGE_LIST, "resource"),
         [](const std::string& name) { engine::TextureCache::getInstance()->addImage(STAGE_PICTURES + name); }},
        {readPreloadList(INTERFACE_LIST, "resource"),
         [](const std::string& name) { engine::TextureCache::getInstance()->addImage(INTERFACE_PICTURES + name); }},
    };
    schedule([this](float dt) { loadingAssets(dt); }, "loadingAssets");
    return true;
}

void LoadingScene::advanceProgress(std::size_t length) {
    // A whole list adds 52 points however long it is: with 4 names each file adds 13. The length
    // must not be 0, which loadNext ensures by calling this only when a name is left.
    progress_ = static_cast<float>(progress_ + 52.0 / static_cast<double>(length));
    if (bar_) bar_->setPercent(progress_);
}

bool LoadingScene::loadNext() {
    // A spent list hands over to the next at once, so empty lists all pass together.
    while (phase_ < phases_.size()) {
        const Phase& phase = phases_[phase_];
        if (counter_ < phase.names.size()) {
            advanceProgress(phase.names.size());
            phase.load(phase.names[counter_]);
            ++counter_;
            return true;
        }
        // Both change together: a counter left at the old list's end would skip files of the next
        // one.
        ++phase_;
        counter_ = 0;
    }
    return false;
}

void LoadingScene::loadingAssets(float) {
    // Updates may still come after the scene has been replaced; they must not load or replace
    // anything again.
    if (stageStarted_) return;
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::duration<double> budget(frameBudgetSeconds_);
    // The clock is read after each file, so even a budget of 0 loads one per frame. With 8 ms and
    // files of 3 ms each, the frame loads three and stops at 9 ms; a single long file can overrun
    // the budget.
    do {
        if (!loadNext()) {
            // The update stays scheduled until this scene leaves; the stage is made once.
            stageStarted_ = true;
            engine::Director::getInstance()->replaceScene(Screens::stageMap(session_, true));
            return;
        }
    } while (std::chrono::steady_clock::now() - start < budget);
}
