/*
 * Keeps two scenes alive while one replaces the other, passing both the calls they would otherwise
 * get from the director. A subclass animates from onEnter, may call hideOutShowIn midway, and
 * calls finish to hand the incoming scene to the director.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

bool TransitionScene::init(float duration, Scene* inScene) {
    if (!inScene) {
        log("TransitionScene: no scene to move to");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration;
    inScene_ = inScene;
    outScene_ = Director::getInstance()->getRunningScene();
    if (!outScene_) {
        // Nothing to leave: an empty scene stands in for the old one.
        outScene_ = Scene::create();
        // The director was not running this scene, so it is entered by hand.
        outScene_->onEnter();
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setHeldForTransition(true);
    outScene_->onExitTransitionDidStart();
    inScene_->setVisible(false);
    inScene_->onEnter();
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::finish() {
    inScene_->setVisible(true);
    // Hiding the old scene was only for the transition, so its flag is restored in case it is
    // shown again.
    outScene_->setVisible(true);
    Director::getInstance()->replaceScene(inScene_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setHeldForTransition(false);
    if (outScene_->isRunning()) outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // Neither scene is a child of the transition, so both are visited explicitly.
    outScene_->visit(renderer, parentTransform);
    inScene_->visit(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Only the outgoing scene is cleaned up, because the incoming one goes on running.
    outScene_->cleanup();
}

} // namespace engine
