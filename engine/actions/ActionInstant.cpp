/*
 * Carries out the one-off effects in update(), ignoring the fraction. That lets them work both
 * through step(), when run on their own, and through a composite's direct update(1).
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    // The target is null once the action has been stopped, and then nothing happens.
    if (Node* target = getTarget()) target->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    if (Node* target = getTarget()) target->setVisible(false);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    // The function may stop this action; keep it alive until the call returns.
    RefPtr<CallFunc> keepAlive(this);
    // An empty function is allowed and simply does nothing.
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    // As in CallFunc, the function may stop this action, which must outlive the call.
    RefPtr<CallFuncN> keepAlive(this);
    if (function_) function_(getTarget());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float) {
    if (Node* target = getTarget()) target->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
