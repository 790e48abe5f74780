/*
 * Keeps running actions grouped by target node and steps them on each update, while allowing those
 * actions to add and remove others. Adding finds or creates the element of the target, then starts
 * the action. Removing empties a slot instead of erasing it; compact erases empty slots at once
 * or, while updating_ is set, after the loop has ended. Positions therefore stay valid for as long
 * as update walks the lists by index.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (const auto& element : elements_) {
        if (element->target == target) return element.get();
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        // The paused argument counts only for a new element. A node that already has one keeps its
        // present state.
        elements_.push_back(std::make_unique<Element>(Element{target, paused, {}}));
        element = elements_.back().get();
    }
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (const auto& element : elements_) {
        for (auto& slot : element->actions) {
            if (slot.get() == action) {
                // The local reference keeps the action alive through stop, after its slot has been
                // emptied.
                RefPtr<Action> removed = std::move(slot);
                removed->stop();
                // Erasing during an update would shift the positions that the loop there is
                // counting through.
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

// Searches again after each removal, because stop may change the list. Emptied slots are skipped
// by the search, so the loop moves on.
void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    while (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = find(target);
    if (!element) return;
    // Stopping may run code that touches this list; take the actions out first.
    std::vector<RefPtr<Action>> removed;
    for (auto& slot : element->actions) {
        if (slot) removed.push_back(std::move(slot));
    }
    // Hides the element from find, so an action added by one of the stops below gets a fresh
    // element. It also ends the inner loop of a running update.
    element->target = nullptr;
    for (const auto& action : removed) action->stop();
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    // Works from a copy, since each removal may compact elements_. A target that has gone in the
    // meantime is simply not found, as find compares addresses and does not follow them.
    std::vector<const Node*> targets;
    for (const auto& element : elements_) {
        if (element->target) targets.push_back(element->target);
    }
    for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* element = find(target)) {
        for (const auto& action : element->actions) {
            if (action && action->getTag() == tag) return action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) return 0;
    // Slots emptied during an update are still in the list and must not count: three slots with
    // one emptied give 2.
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const auto& a) { return bool(a); }));
}

void ActionManager::pauseTarget(const Node* target) {
    // Without an element there is nowhere to keep the state, so pausing a node that has no actions
    // has no effect.
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // New elements go to the end, so a count taken beforehand leaves them out of this pass. The
    // same holds for actionCount below.
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e].get();
        if (!element->target || element->paused) continue;
        // The target may be removed and released by one of its own actions.
        RefPtr<Node> target(element->target);
        const std::size_t actionCount = element->actions.size();
        for (std::size_t i = 0; i < actionCount && element->target; ++i) {
            // A copy, so that the action outlives a step that removes it. The slot is looked up by
            // index each time because an added action may reallocate the vector.
            RefPtr<Action> action = element->actions[i];
            if (!action) continue;
            action->step(dt);
            // The step may already have removed this action, and thereby stopped it; comparing the
            // slot prevents a second stop.
            if (action->isDone() && element->actions[i] == action) {
                element->actions[i].reset();
                action->stop();
            }
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    for (const auto& element : elements_) {
        std::erase_if(element->actions, [](const auto& action) { return !action; });
    }
    std::erase_if(elements_, [](const auto& element) { return !element->target || element->actions.empty(); });
}

} // namespace engine
