#include "story/StoryScene.h"

#include "app/Config.h"
#include "content/ContentLayout.h"
#include "content/readPreloadList.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "story/AnimationLayer.h"
#include "story/StoryUI.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {
StoryScene* instance = nullptr;
// The page moves by this fraction of the finger's movement.
constexpr float PAN_FRACTION = 1.0f / 20;
} // namespace

StoryScene* StoryScene::create() {
    return engine::createAutoreleased<StoryScene>();
}

StoryScene* StoryScene::getInstance() {
    return instance;
}

StoryScene::~StoryScene() {
    if (instance == this) instance = nullptr;
}

bool StoryScene::init() {
    if (!Layer::init()) return false;
    instance = this;
    auto* store = engine::KeyValueStore::getInstance();
    store->setIntegerForKey("Music", store->getIntegerForKey("Music", 0));
    store->setIntegerForKey("Sound", store->getIntegerForKey("Sound", 0));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

engine::Scene* StoryScene::createScene(int story, int page, int pageCount) {
    engine::Scene* scene = engine::Scene::create();
    StoryScene* layer = StoryScene::create();
    if (!layer) return scene;
    Language::setInstance(story, page);
    layer->loadAnimation(story, page);
    Sound::playNarration(story, Language::getInstance()->getStoryNarrationFile(story, page));
    if (StoryUI* overlay = StoryUI::initStory(pageCount, story, page)) {
        scene->addChild(overlay, StoryUI::Z_ORDER);
        overlay->showDescription();
    }
    scene->addChild(layer);
    Config::getInstance()->currentStory = story;
    Config::getInstance()->currentSubStory = page;
    return scene;
}

void StoryScene::loadingAssets(int storyNumber, int pageNumber) {
    const std::string folder = ContentLayout::pageFolder(storyNumber, pageNumber);
    // A page without a preload list simply loads as it goes.
    const std::string list = folder + "resource.jsn";
    for (const std::string& name : readPreloadList(list, "resource", MissingList::Quiet)) {
        engine::TextureCache::getInstance()->addImage(folder + "resources-large/" + name);
    }
    for (const std::string& name : readPreloadList(list, "sounds", MissingList::Quiet)) {
        Sound::preloadSound(storyNumber, pageNumber, name);
    }
}

void StoryScene::loadAnimation(int storyNumber, int pageNumber) {
    story = storyNumber;
    page = pageNumber;
    // Made first: a new page layer stops and frees the sounds of the page before, which
    // would take this page's preloaded sounds with them.
    animationLayer = AnimationLayer::create();
    loadingAssets(storyNumber, pageNumber);
    if (!animationLayer) return;
    animationLayer->loadSubStory(storyNumber, pageNumber);
    animationLayer->touchEnabled = true;
    addChild(animationLayer, 1);
}

bool StoryScene::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void StoryScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!animationLayer || !animationLayer->container) return;
    engine::ParallaxNode* container = animationLayer->container;
    const engine::Vec2 delta = touch->getDelta();
    const float x = container->getPositionX();
    if ((x <= static_cast<float>(animationLayer->minWidth) && delta.x < 0) ||
        (x > static_cast<float>(animationLayer->maxWidth) && delta.x > 0)) {
        return;
    }
    container->setPosition(container->getPosition() + delta * PAN_FRACTION);
}
