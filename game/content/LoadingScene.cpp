#include "content/LoadingScene.h"

#include "app/Config.h"
#include "core/Sound.h"
#include "stage/StageScene.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <rapidjson/document.h>

namespace {
const char* const INTERFACE_LIST = "UI/resources-large/resource.jsn";
const char* const STAGE_LIST = "stage/1/resource.jsn";
const char* const INTERFACE_PICTURES = "UI/resources-large/";
const char* const STAGE_PICTURES = "stage/1/resources-large/";
} // namespace

engine::Scene* LoadingScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setColor(engine::Color3B::WHITE);
    if (LoadingScene* layer = LoadingScene::create()) {
        layer->setColor(engine::Color3B::WHITE);
        scene->addChild(layer);
    }
    return scene;
}

LoadingScene* LoadingScene::create() {
    return engine::createAutoreleased<LoadingScene>();
}

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    addChild(engine::LayerColor::create({255, 255, 255, 255}, visible.width, visible.height), 0);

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
    bar_ = engine::ui::LoadingBar::create(Config::uiImage("progressA.png"), 0);
    if (bar_) {
        bar_->setAnchorPoint({0.5f, 0.5f});
        bar_->setPosition(barPosition);
        addChild(bar_, 1);
    }

    schedule([this](float dt) { loadingAssets(dt); }, 0.05f, "loadingAssets");
    return true;
}

std::vector<std::string> LoadingScene::readList(const std::string& list, const char* member) {
    rapidjson::Document document;
    document.Parse(engine::FileUtils::getInstance()->getStringFromFile(list).c_str());
    std::vector<std::string> names;
    if (document.HasParseError() || !document.IsObject() || !document.HasMember(member) ||
        !document[member].IsArray()) {
        const std::string problem = list + " has no \"" + member + "\" list";
        if (reported_.insert(problem).second) engine::log("LoadingScene: %s; nothing to load from it", problem.c_str());
        return names;
    }
    for (const auto& name : document[member].GetArray()) {
        if (name.IsString()) names.emplace_back(name.GetString());
    }
    return names;
}

void LoadingScene::advanceProgress(std::size_t length) {
    progress_ = static_cast<float>(progress_ + 52.0 / static_cast<double>(length));
    if (bar_) bar_->setPercent(progress_);
}

void LoadingScene::loadingAssets(float) {
    if (stageStarted_) return;
    if (phase_ == InterfaceSounds) {
        const auto sounds = readList(INTERFACE_LIST, "sounds");
        if (soundCounter_ < sounds.size()) {
            advanceProgress(sounds.size());
            Sound::preloadSoundOfLoading(sounds[soundCounter_]);
            ++soundCounter_;
        } else {
            phase_ = StagePictures;
        }
    }
    if (phase_ == StagePictures) {
        const auto pictures = readList(STAGE_LIST, "resource");
        if (stageCounter_ < pictures.size()) {
            advanceProgress(pictures.size());
            engine::TextureCache::getInstance()->addImage(STAGE_PICTURES + pictures[stageCounter_]);
            ++stageCounter_;
        } else {
            phase_ = InterfacePictures;
        }
    }
    if (phase_ == InterfacePictures) {
        const auto pictures = readList(INTERFACE_LIST, "resource");
        if (interfaceCounter_ < pictures.size()) {
            advanceProgress(pictures.size());
            engine::TextureCache::getInstance()->addImage(INTERFACE_PICTURES + pictures[interfaceCounter_]);
            ++interfaceCounter_;
        } else {
            // The tick stays scheduled until this scene leaves; the stage is made once.
            stageStarted_ = true;
            engine::Director::getInstance()->replaceScene(StageScene::createScene(1, true));
        }
    }
}
