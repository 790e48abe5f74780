/*
 * Checks who receives touches, keys and custom events, in which order, and what happens when
 * listeners or nodes change during delivery. Most tests place rectangular nodes whose listeners
 * write "name:event" into a shared journal, simulate input, and compare the journal with the exact
 * sequence expected. A listener claims a touch by returning true from onTouchBegan; only then does
 * it get the moves and the end. Because the journal keeps growing, a test clears it between taps
 * unless it has just been shown to be empty.
 */
#include "support/EmptyScene.h"
#include "support/EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/InputHold.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class EventDispatcherTest : public testing_support::WithEmptyScene<testing_support::EngineTest> {
protected:
    EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }

    // A node covering the given rectangle with a one-by-one listener that claims touches
    // inside it and writes what it receives into the journal.
    Node* addTouchNode(Node* parent, const std::string& name, Rect area, bool swallow, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        node->setPosition(area.origin);
        node->setContentSize(area.size);
        parent->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Captures the node as a plain pointer, so the listener must not be called once its node
        // is destroyed.
        listener->onTouchBegan = [this, node, name](Touch* touch, Event*) {
            // The touch is brought into the node's own space, so the test rectangle starts at 0, 0
            // and the positions of the parents are accounted for.
            const Vec2 p = node->convertTouchToNodeSpace(touch);
            const bool inside = Rect(0, 0, node->getContentSize().width, node->getContentSize().height).containsPoint(p);
            if (inside) journal.push_back(name + ":began");
            return inside;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { journal.push_back(name + ":cancelled"); };
        // Bound to the node, so the listener's turn follows the node's place in the scene graph
        // and its pause state.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    // What the listeners received, in order of delivery across all nodes of the test.
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(EventDispatcherTest, ASwallowingFrontNodeBlocksTheNodeBehindButANonSwallowingOneDoesNot) {
    addTouchNode(scene, "back", {0, 0, 400, 400}, false);
    addTouchNode(scene, "front", {100, 100, 100, 100}, true);
    tap({150, 150});
    EXPECT_EQ(journal, (Journal{"front:began", "front:ended"}));

    journal.clear();
    // Inside "back" but outside "front", which spans 100 to 200 on both axes: a swallowing
    // listener blocks only the touches it claims.
    tap({300, 300});
    EXPECT_EQ(journal, (Journal{"back:began", "back:ended"}));
}

TEST_F(EventDispatcherTest, ANonSwallowingFrontNodeLetsTheTouchReachTheNodeBehind) {
    addTouchNode(scene, "back", {0, 0, 400, 400}, false);
    addTouchNode(scene, "front", {100, 100, 100, 100}, false);
    // Both nodes claim the touch, and the end is delivered in the same front-to-back order as the
    // beginning.
    tap({150, 150});
    EXPECT_EQ(journal, (Journal{"front:began", "back:began", "front:ended", "back:ended"}));
}

TEST_F(EventDispatcherTest, DrawOrderDecidesWhoIsInFront) {
    // Added first but with a higher z-order, so drawn last.
    addTouchNode(scene, "high", {0, 0, 400, 400}, true, 5);
    addTouchNode(scene, "low", {0, 0, 400, 400}, true, 1);
    // A local z-order counts only among siblings: the child's 100 cannot lift it over "high" and
    // "low", because its parent stands at -1.
    Node* parentBehind = Node::create();
    scene->addChild(parentBehind, -1);
    addTouchNode(parentBehind, "childOfBackParent", {0, 0, 400, 400}, true, 100);
    tap({10, 10});
    EXPECT_EQ(journal, (Journal{"high:began", "high:ended"}));

    // With z-order 0 "high" falls behind "low" at 1, so the order in use must follow a change made
    // after the listeners were added.
    findByName("high")->setLocalZOrder(0);
    journal.clear();
    tap({10, 10});
    EXPECT_EQ(journal, (Journal{"low:began", "low:ended"}));

    // A higher global z-order puts a node in front whatever the tree says.
    findByName("childOfBackParent")->setGlobalZOrder(1);
    journal.clear();
    tap({10, 10});
    EXPECT_EQ(journal, (Journal{"childOfBackParent:began", "childOfBackParent:ended"}));
}

TEST_F(EventDispatcherTest, OnlyTheClaimingListenerGetsMovesAndTheEnd) {
    addTouchNode(scene, "left", {0, 0, 100, 100}, false);
    addTouchNode(scene, "right", {200, 0, 100, 100}, false);
    // 0.05 s is three frames, hence three moves. The touch ends over "right", which hears nothing
    // because it did not claim the touch at its beginning.
    drag({50, 50}, {250, 50}, 0.05f);
    EXPECT_EQ(journal, (Journal{"left:began", "left:moved", "left:moved", "left:moved", "left:ended"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
    addTouchNode(scene, "node", {0, 0, 1280, 720}, false);
    // These listeners return false, so none claims the touch and it travels on through the whole
    // order.
    auto addFixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            journal.push_back(name);
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    // Added out of order on purpose of the check: negative priorities run before the scene graph,
    // positive ones after it, and lower numbers come first on either side.
    addFixed("after2", 2);
    addFixed("before-1", -1);
    addFixed("after1", 1);
    addFixed("before-5", -5);
    touchDown({10, 10});
    EXPECT_EQ(journal, (Journal{"before-5", "before-1", "node:began", "after1", "after2"}));
}

TEST_F(EventDispatcherTest, PausingANodeLeavesItsChildrenWorkingUnlessRecursive) {
    Node* parent = addTouchNode(scene, "parent", {0, 0, 400, 400}, false);
    addTouchNode(parent, "child", {0, 0, 100, 100}, false);
    // Without the recursive flag only the parent's own listeners pause.
    dispatcher()->pauseEventListenersForTarget(parent);
    tap({50, 50});
    EXPECT_EQ(journal, (Journal{"child:began", "child:ended"}));

    dispatcher()->pauseEventListenersForTarget(parent, true);
    journal.clear();
    tap({50, 50});
    EXPECT_TRUE(journal.empty());

    dispatcher()->resumeEventListenersForTarget(parent, true);
    // The child is in front of its parent, so it comes first; neither swallows, so both get the
    // touch.
    tap({50, 50});
    EXPECT_EQ(journal, (Journal{"child:began", "parent:began", "child:ended", "parent:ended"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOffTheStageAndTheGlobalSwitchSilenceDelivery) {
    Node* node = addTouchNode(scene, "node", {0, 0, 400, 400}, false);
    // The extra reference keeps the node alive while it has no parent; it is given back once the
    // scene holds the node again.
    node->retain();
    // Without cleanup the listener stays registered but silent, and works again when the node
    // returns, as the last tap of this test shows.
    node->removeFromParentAndCleanup(false);
    tap({50, 50});
    EXPECT_TRUE(journal.empty());
    scene->addChild(node);
    node->release();

    {
        // Holds count: input comes back only when the last one goes.
        InputHold first(*dispatcher());
        // Optional, so this hold can be ended before the scope does, while the first still stands.
        std::optional<InputHold> second(std::in_place, *dispatcher());
        tap({50, 50});
        second.reset();
        EXPECT_FALSE(dispatcher()->isEnabled());
        tap({50, 50});
        EXPECT_TRUE(journal.empty());
        // A hold handed on still holds.
        InputHold handed(std::move(first));
        tap({50, 50});
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_TRUE(dispatcher()->isEnabled());
    tap({50, 50});
    EXPECT_EQ(journal, (Journal{"node:began", "node:ended"}));
}

TEST_F(EventDispatcherTest, ANodeRemovedDuringATouchGetsNothingMoreAndItsListenerIsGone) {
    addTouchNode(scene, "button", {0, 0, 100, 100}, true);
    touchDown({10, 10});
    // The button has claimed the touch, so it would be due the end event; removal must cancel that
    // claim as well as the listener.
    findByName("button")->removeFromParent();
    frames(1);
    touchUp({10, 10});
    EXPECT_EQ(journal, (Journal{"button:began"}));
}

TEST_F(EventDispatcherTest, PausingATreeDuringATouchPassesOverNodesDestroyedInIt) {
    addTouchNode(scene, "doomed", {0, 0, 100, 100}, false);
    addTouchNode(scene, "survivor", {0, 0, 100, 100}, false);
    auto* pauser = EventListenerTouchOneByOne::create();
    pauser->onTouchBegan = [&](Touch*, Event*) {
        // Destroys a node in the middle of a dispatch and then walks the tree. The lookup guards
        // against a later call, when the node is already gone.
        if (Node* doomed = findByName("doomed")) doomed->removeFromParent();
        dispatcher()->pauseEventListenersForTarget(scene, true);
        return false;
    };
    // Priority -1 runs before the scene graph, so the pause takes effect before "survivor" has its
    // turn with this same touch.
    dispatcher()->addEventListenerWithFixedPriority(pauser, -1);
    frames(1);
    tap({10, 10});
    EXPECT_TRUE(journal.empty());

    // Removed first, or the next tap would pause the tree again before reaching "survivor".
    dispatcher()->removeEventListener(pauser);
    dispatcher()->resumeEventListenersForTarget(scene, true);
    tap({10, 10});
    EXPECT_EQ(journal, (Journal{"survivor:began", "survivor:ended"}));
}

TEST_F(EventDispatcherTest, AListenerAddedDuringDispatchWaitsForTheNextEvent) {
    int late = 0;
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        auto* second = EventListenerTouchOneByOne::create();
        second->onTouchBegan = [&](Touch*, Event*) {
            ++late;
            return false;
        };
        // Priority 5 comes after the running listener's 1, so the new one would still get this
        // touch if it joined the order at once.
        dispatcher()->addEventListenerWithFixedPriority(second, 5);
        // The listener removes itself while its own callback is running, and so adds just one late
        // listener over the whole test.
        dispatcher()->removeEventListener(first);
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(first, 1);
    touchDown({1, 1});
    touchUp({1, 1});
    EXPECT_EQ(late, 0);
    // The second touch is a new event, so the late listener now takes part.
    touchDown({1, 1});
    EXPECT_EQ(late, 1);
}

TEST_F(EventDispatcherTest, AListenerRemovedAndAddedAgainDuringDispatchIsCalledOnce) {
    int pings = 0;
    auto* ping = EventListenerCustom::create("ping", [&](EventCustom*) { ++pings; });
    dispatcher()->addEventListenerWithFixedPriority(ping, 2);
    dispatcher()->addCustomEventListener("re-add", [&](EventCustom*) {
        // Both steps happen while an event is being delivered. A stale entry left beside the new
        // one would give two pings, and a removal carried out after the re-adding would give none.
        dispatcher()->removeEventListener(ping);
        dispatcher()->addEventListenerWithFixedPriority(ping, 2);
    });
    dispatcher()->dispatchCustomEvent("re-add");
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(pings, 1);
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetTheTouchesNoOneSwallowed) {
    addTouchNode(scene, "swallower", {0, 0, 100, 100}, true);
    std::vector<std::string> seen;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        seen.push_back("began " + std::to_string(touches.size()));
    };
    all->onTouchesEnded = [&](const std::vector<Touch*>& touches, Event*) {
        seen.push_back("ended " + std::to_string(touches.front()->getId()));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);
    // The one-by-one listener swallows this touch, so the all-at-once listener is not even called
    // with an empty list.
    tap({50, 50});
    EXPECT_TRUE(seen.empty());
    // Outside the swallower, with id 3 to show that the id reaches the listener unchanged.
    touchDown({500, 500}, 3);
    touchUp({500, 500}, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 1", "ended 3"}));
}

TEST_F(EventDispatcherTest, TheBackKeyAndCustomEventsReachTheirListeners) {
    std::vector<int> keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](KeyCode key, Event*) { keys.push_back(static_cast<int>(key)); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keyboard, scene);
    keyBack();
    // Compared as a number, so renumbering KeyCode would fail here too.
    EXPECT_EQ(keys, std::vector<int>{6});

    int value = 0;
    int other = 0;
    dispatcher()->addCustomEventListener("event_a", [&](EventCustom* e) { value = *static_cast<int*>(e->getUserData()); });
    dispatcher()->addCustomEventListener("event_b", [&](EventCustom*) { ++other; });
    int payload = 42;
    // The payload travels as an untyped pointer; sender and listener have to agree on its type,
    // and it must live until the dispatch is over.
    dispatcher()->dispatchCustomEvent("event_a", &payload);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(other, 0);
    dispatcher()->removeCustomEventListeners("event_a");
    // A changed payload makes a delivery after the removal visible: value would become 7.
    payload = 7;
    dispatcher()->dispatchCustomEvent("event_a", &payload);
    EXPECT_EQ(value, 42);
}

} // namespace
