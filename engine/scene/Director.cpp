/*
 * Steps the engine one frame at a time and takes scenes through their enter and exit calls.
 * replaceScene() only notes the next scene; mainLoop() makes the switch after the scheduler has
 * run and before drawing, so scheduled work that asks for a new scene finishes in the old one.
 * Actions have no call of their own in the loop, as they run as a scheduled update. reset()
 * rebuilds these parts for another run but keeps the view and the design and frame sizes.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

#include <GLES2/gl2.h>

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during exit still reach their subsystems.
    static Director* director = new Director();
    return director;
}

Director::Director() : scheduler_(std::make_unique<Scheduler>()) {
    createSubsystems();
}

void Director::createSubsystems() {
    // The old update lambda holds a bare pointer to the action manager, so the scheduler is
    // emptied before that manager is replaced.
    scheduler_->reset();
    MainThreadQueue::instance().clear();
    actionManager_ = std::make_unique<ActionManager>();
    eventDispatcher_ = std::make_unique<EventDispatcher>();
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false, [actions](float dt) { actions->update(dt); });
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: no scene to run");
        return;
    }
    nextScene_ = scene;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    designSize_ = {width, height};
}

Vec2 Director::convertWindowToDesign(const Vec2& windowPoint, const Size& windowSize) const {
    const float x = windowPoint.x * designSize_.width / windowSize.width;
    // The window's y runs down and the design's up: with a 1280 x 720 design and a 640 x 360
    // window, (160, 90) becomes (320, 540).
    const float y = designSize_.height - windowPoint.y * designSize_.height / windowSize.height;
    return {x, y};
}

void Director::setNextScene() {
    // Taken before the callbacks run, so a replaceScene() made inside one of them stays queued for
    // the next step.
    RefPtr<Scene> next = std::move(nextScene_);
    const bool leavingTransition = dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
    const bool enteringTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;

    // A transition takes over the old scene's exit; when one ends, its new scene has
    // already entered.
    if (runningScene_ && !enteringTransition) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_ = std::move(next);
    if (runningScene_ && !leavingTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    if (animating_) {
        MainThreadQueue::instance().runPending();
        scheduler_->update(dt);
        if (nextScene_) setNextScene();
        if (view_ && drawsFrames_) {
            drawScene();
            view_->swapBuffers();
        } else if (view_) {
            // What the visit queues in the renderer is discarded, so that it does not add up until
            // the next drawn frame.
            if (runningScene_) runningScene_->visit(Renderer::getInstance(), AffineTransform::identity());
            Renderer::getInstance()->discard();
        }
        ++totalFrames_;
    }
    // Runs while the animation is stopped too, or objects made meanwhile would pile up in the
    // pool.
    AutoreleasePool::getInstance()->clear();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    // Taking the view away leaves the last frame size in use.
    if (view_) frameSize_ = view_->getFrameSize();
}

void Director::drawScene() {
    if (!view_) return;
    view_->makeCurrent();
    glViewport(0, 0, static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height));
    if (runningScene_) runningScene_->visit(Renderer::getInstance(), AffineTransform::identity());
    Renderer::getInstance()->render(designSize_, clearColor_);
}

void Director::reset() {
    nextScene_.reset();
    if (runningScene_) {
        RefPtr<Scene> leaving = std::move(runningScene_);
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        leaving->cleanup();
    }
    // Cleared while the old action manager and dispatcher still exist, since objects dying here
    // may call on them.
    AutoreleasePool::getInstance()->clear();
    createSubsystems();
    animationInterval_ = 1.0 / 60;
    animating_ = true;
    drawsFrames_ = true;
    totalFrames_ = 0;
    clearColor_ = {0, 0, 0, 1};
}

} // namespace engine
