#include "stage/StageScene.h"

#include "app/Config.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

engine::Scene* StageScene::createScene(int, bool) {
    engine::Scene* scene = engine::Scene::create();
    if (StageScene* layer = StageScene::create()) {
        layer->setName("stageLayer");
        scene->addChild(layer);
    }
    return scene;
}

StageScene* StageScene::create() {
    return engine::createAutoreleased<StageScene>();
}

bool StageScene::init() {
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (engine::Sprite* sky = engine::Sprite::create(Config::uiImage("asman.png"))) {
        sky->setName("asman");
        sky->setAnchorPoint({0, 0});
        sky->setPosition(origin);
        sky->setScale(visible.width / sky->getContentSize().width, visible.height / sky->getContentSize().height);
        addChild(sky);
    }
    return true;
}
