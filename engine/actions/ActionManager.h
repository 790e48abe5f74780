#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Node;

// Steps every running action once a frame. Actions belong to the manager while they
// run; their targets do not: a node removes its actions when it is cleaned up or
// destroyed.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Actions added during an update wait for the next one.
    void update(float dt);

private:
    struct Element {
        Node* target;
        bool paused;
        std::vector<RefPtr<Action>> actions;  // null where an action was removed mid-update
    };

    Element* find(const Node* target) const;
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    bool updating_ = false;
};

} // namespace engine
