#include "story/StoryScene.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/ResourceProfile.h"
#include "content/ContentLayout.h"
#include "content/PageFiles.h"
#include "content/StoryCatalogue.h"
#include "content/readPreloadList.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "story/AnimationLayer.h"
#include "story/DescriptionLayer.h"
#include "story/StoryUI.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"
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
    const PageFiles files = session.catalogue().open(story, page, session.language().code());
    if (!files.isOpen()) {
        engine::log("StoryScene: page %d of story %d is not on the device in \"%s\"; it stays empty", page, story,
                    session.language().code().c_str());
    }
    // The page's pictures decode on worker threads meanwhile, so what needs none of them
    // (the narration, the overlay, the description panel) is made before the page's nodes.
    layer->startLoading(files);
    session.sound().playNarration(files, DescriptionLayer::loadNarration(session.language(), story, page));
    StoryUI* overlay = StoryUI::initStory(session, pageCount, story, page);
    DescriptionLayer* description = overlay ? overlay->makeDescription(layer->animationLayer) : nullptr;
    layer->loadAnimation(files);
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

void StoryScene::loadingAssets(const PageFiles& files) {
    const std::string folder = ContentLayout::pageFolder(files.story(), files.page());
    // A page without a preload list simply loads as it goes.
    const std::string list = files.path(folder + "resource.jsn");
    // Decoded on worker threads while the page's map and skeletons are read.
    std::vector<std::string> pictures;
    for (const std::string& name : readPreloadList(list, "resource", MissingList::Quiet)) {
        std::string picture = files.path(folder + currentResource.directory + "/" + name);
        if (files.has(folder + currentResource.directory + "/" + name)) pagePictures_.push_back(picture);
        pictures.push_back(std::move(picture));
    }
    engine::TextureCache::getInstance()->preloadImages(pictures);
    // The page's sounds play on taps later: decoded one a frame once the page's first
    // frame is out, rather than holding it up. A sound played sooner is decoded then.
    laterSounds_ = readPreloadList(list, "sounds", MissingList::Quiet);
    std::reverse(laterSounds_.begin(), laterSounds_.end());
    soundFiles_ = files;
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
    session_.sound().preloadSound(soundFiles_, laterSounds_.back());
    laterSounds_.pop_back();
}

void StoryScene::startLoading(const PageFiles& files) {
    if (!pageCounted_) {
        story = files.story();
        page = files.page();
        ++session_.config().livePages[{story, page}];
        pageCounted_ = true;
    }
    // A new page starts in silence: the sounds of the page before are stopped and
    // freed, before this page preloads its own.
    session_.sound().ClearSounds();
    animationLayer = AnimationLayer::create(session_);
    if (animationLayer) animationLayer->setFiles(files);
    if (files.isOpen()) loadingAssets(files);
    loading_ = true;
}

void StoryScene::loadAnimation(const PageFiles& files) {
    if (!std::exchange(loading_, false)) startLoading(files);
    if (!files.isOpen()) {
        if (animationLayer) addChild(animationLayer, 1);
        return;
    }
    if (!animationLayer) return;
    animationLayer->loadSubStory(files);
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
