#include "story/StoryScene.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/ResourceProfile.h"
#include "app/StoreKeys.h"
#include "content/ContentLayout.h"
#include "content/readPreloadList.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "story/AnimationLayer.h"
#include "story/DescriptionLayer.h"
#include "story/StoryUI.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>

namespace {
// The page moves by this fraction of the finger's movement.
constexpr float PAN_FRACTION = 1.0f / 20;
} // namespace

StoryScene* StoryScene::create(GameSession& session) {
    return engine::createAutoreleased(new StoryScene(session), &StoryScene::init);
}

StoryScene::~StoryScene() {
    // Pictures still drawn (by the page fading out) live on until their sprites go.
    // Another scene of the same page shares them and keeps them cached.
    if (pageCounted_) {
        auto& live = session_.config().livePages;
        const auto shown = live.find({story, page});
        if (--shown->second > 0) return;
        live.erase(shown);
    }
    auto* cache = engine::TextureCache::getInstance();
    for (const std::string& picture : pagePictures_) cache->removeTextureForKey(picture);
}

bool StoryScene::init() {
    if (!Layer::init()) return false;
    // The switches start off; a set is a durable write, so only a missing one is written.
    auto* store = &session_.store();
    for (const char* key : {StoreKeys::MUSIC, StoreKeys::SOUND}) {
        if (store->getIntegerForKey(key, -1) == -1) store->setIntegerForKey(key, 0);
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

engine::Scene* StoryScene::createScene(GameSession& session, int story, int page, int pageCount) {
    engine::Scene* scene = engine::Scene::create();
    StoryScene* layer = StoryScene::create(session);
    if (!layer) return scene;
    session.language().setPage(story, page);
    // The page's pictures decode on worker threads meanwhile, so what needs none of them
    // (the narration, the overlay, the description panel) is made before the page's nodes.
    layer->startLoading(story, page);
    session.sound().playNarration(story, DescriptionLayer::loadNarration(session.language(), story, page));
    StoryUI* overlay = StoryUI::initStory(session, pageCount, story, page);
    DescriptionLayer* description = overlay ? overlay->makeDescription(layer->animationLayer) : nullptr;
    layer->loadAnimation(story, page);
    if (overlay) {
        overlay->setPage(layer->animationLayer, layer->qustion);
        scene->addChild(overlay, StoryUI::Z_ORDER);
        overlay->showDescription(description);
    }
    scene->addChild(layer);
    session.config().currentStory = story;
    session.config().currentSubStory = page;
    return scene;
}

void StoryScene::loadingAssets(int storyNumber, int pageNumber) {
    const std::string folder = ContentLayout::pageFolder(storyNumber, pageNumber);
    // A page without a preload list simply loads as it goes.
    const std::string list = folder + "resource.jsn";
    // Decoded on worker threads while the page's map and skeletons are read.
    auto* files = engine::FileUtils::getInstance();
    std::vector<std::string> pictures;
    for (const std::string& name : readPreloadList(list, "resource", MissingList::Quiet)) {
        pictures.push_back(folder + "resources-large/" + name);
        if (std::string key = files->fullPathForFilename(pictures.back()); !key.empty()) pagePictures_.push_back(std::move(key));
    }
    engine::TextureCache::getInstance()->preloadImages(pictures);
    // The page's sounds play on taps later: decoded one a frame once the page's first
    // frame is out, rather than holding it up. A sound played sooner is decoded then.
    laterSounds_ = readPreloadList(list, "sounds", MissingList::Quiet);
    std::reverse(laterSounds_.begin(), laterSounds_.end());
    framesShown_ = 0;
    schedule([this](float) { preloadNextSound(); }, LATER_SOUNDS_KEY);
}

void StoryScene::preloadNextSound() {
    // The first tick comes before the page's first frame is drawn.
    if (framesShown_++ == 0) return;
    // Another page has been loaded since (this one is fading out): its sounds are not wanted.
    const Config& config = session_.config();
    if (laterSounds_.empty() || config.currentStory != story || config.currentSubStory != page) {
        laterSounds_.clear();
        unschedule(LATER_SOUNDS_KEY);
        return;
    }
    session_.sound().preloadSound(story, page, laterSounds_.back());
    laterSounds_.pop_back();
}

void StoryScene::usePageSearchPaths(int storyNumber, int pageNumber) {
    auto* files = engine::FileUtils::getInstance();
    const std::string pageFolder = ContentLayout::pageFolder(storyNumber, pageNumber);
    const std::string resourceDir = currentResource.directory;
    const std::string& writable = files->getWritablePath();
    // The empty entry first: a name is tried as it is (the package) before the
    // downloaded story's folders.
    files->setSearchPaths({""});
    files->addSearchPath(writable + pageFolder + resourceDir + "/");
    files->addSearchPath(writable + pageFolder);
    files->addSearchPath(writable);
    files->addSearchPath(pageFolder);
    files->addSearchPath(pageFolder + resourceDir + "/");
}

void StoryScene::startLoading(int storyNumber, int pageNumber) {
    if (!pageCounted_) {
        story = storyNumber;
        page = pageNumber;
        ++session_.config().livePages[{story, page}];
        pageCounted_ = true;
    }
    // A new page starts in silence: the sounds of the page before are stopped and
    // freed, before this page preloads its own.
    session_.sound().ClearSounds();
    animationLayer = AnimationLayer::create(session_);
    loadingAssets(storyNumber, pageNumber);
    usePageSearchPaths(storyNumber, pageNumber);
    loading_ = true;
}

void StoryScene::loadAnimation(int storyNumber, int pageNumber) {
    if (!std::exchange(loading_, false)) startLoading(storyNumber, pageNumber);
    if (!animationLayer) return;
    animationLayer->loadSubStory(storyNumber, pageNumber);
    engine::TextureCache::getInstance()->finishPreloads();
    qustion = animationLayer->qustion;
    animationLayer->touchEnabled = true;
    addChild(animationLayer, 1);
}

bool StoryScene::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void StoryScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (animationLayer) animationLayer->panBy(touch->getDelta() * PAN_FRACTION);
}
