/*
 * Checks how a Node orders and finds its children, keeps references, computes its geometry, passes
 * down opacity and colour, and carries hooks and schedules through joining and leaving a scene.
 * The tests build small trees and read results straight back. Where time or a running scene
 * matters, they go through the fixture's runScene and frames. Nodes come from create()
 * autoreleased, so one that must outlive a frame or a removal needs a parent or an explicit
 * retain, paired with a release at the end.
 */
#include "support/EngineTest.h"
#include "support/Journal.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class NodeTest : public testing_support::EngineTest {};

using JournalNode = testing_support::Journal<Node>;

// Follows the order getChildren() gives. The ordering test calls this with no frame in between, so
// the order has to be right as soon as a child is added or moved.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

TEST_F(NodeTest, ChildrenAreOrderedByZOrderThenArrival) {
    Node* parent = Node::create();
    auto add = [&](const char* name, int z) {
        Node* child = Node::create();
        parent->addChild(child, z, name);
        return child;
    };
    // b and c tie at 1 and b arrived first, so sorting by z gives d (-2), a (0), b, c.
    add("b", 1);
    add("a", 0);
    Node* c = add("c", 1);
    add("d", -2);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "a", "b", "c"}));
    // A reorder counts as a new arrival among equals.
    parent->reorderChild(parent->getChildByName("b"), 1);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "a", "c", "b"}));
    // Setting the order on the child itself must also re-sort the parent's list: -5 lies below d's
    // -2, so c goes to the front.
    c->setLocalZOrder(-5);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"c", "d", "a", "b"}));
}

TEST_F(NodeTest, ChildrenAreFoundByTagAndNameAndRemovedByThem) {
    Node* parent = Node::create();
    // The type of the third argument picks the overload: a number is a tag, a string is a name.
    parent->addChild(Node::create(), 0, 11);
    parent->addChild(Node::create(), 0, "named");
    EXPECT_NE(parent->getChildByTag(11), nullptr);
    EXPECT_EQ(parent->getChildByTag(12), nullptr);
    EXPECT_NE(parent->getChildByName("named"), nullptr);
    parent->removeChildByTag(11);
    parent->removeChildByName("named");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AutoreleasedNodesLiveUntilTheEndOfTheFrameUnlessKept) {
    Node* kept = Node::create();
    Node* child = Node::create();
    kept->retain();
    kept->addChild(child);
    // One reference is the parent's, the other belongs to the pool until the frame ends.
    EXPECT_EQ(child->getReferenceCount(), 2u);
    frames(1);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    // Balances the retain above. The child's count was 1, held by this parent, so it must not be
    // used after this.
    kept->release();
}

TEST_F(NodeTest, BoundingBoxFollowsPositionAnchorScaleAndRotation) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    // The anchor sits at the position, so the corner is 200 - 0.5 · 100 = 150 and 100 - 0.5 · 50 =
    // 75.
    EXPECT_EQ(node->getBoundingBox(), Rect(150, 75, 100, 50));
    node->setScale(2, -1);
    // Doubling the width about the anchor moves the left edge to 200 - 100 = 100. The negative
    // scale mirrors about the vertical centre, so y stays 75 and the height must still come out
    // positive.
    EXPECT_EQ(node->getBoundingBox(), Rect(100, 75, 200, 50));
    node->setScale(1);
    node->setRotation(90);
    const Rect turned = node->getBoundingBox();
    // A quarter turn swaps the sides to 50 by 100 around (200, 100), so the corner is (175, 50).
    // Float sine and cosine of 90° are inexact, hence the tolerance.
    EXPECT_NEAR(turned.getMinX(), 175, 1e-3);
    EXPECT_NEAR(turned.getMinY(), 50, 1e-3);
    EXPECT_NEAR(turned.size.width, 50, 1e-3);
    EXPECT_NEAR(turned.size.height, 100, 1e-3);
}

TEST_F(NodeTest, RotationIsClockwise) {
    Node* node = Node::create();
    node->setRotation(90);
    // With no parent and no position, the conversion is the rotation alone. As y points up,
    // clockwise takes the x axis to negative y.
    const Vec2 p = node->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTest, LayersAndScenesArePlacedByTheirCornerWhateverTheAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1280, 720));
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 1280, 720));
    // Scale still pivots about the centre.
    layer->setScale(0.5f);
    // The centre is (10 + 640, 20 + 360) = (650, 380). Half the size leaves 640 by 360 around it,
    // so the corner is (650 - 320, 380 - 180).
    EXPECT_EQ(layer->getBoundingBox(), Rect(330, 200, 640, 360));
}

TEST_F(NodeTest, PointsConvertBetweenNodeAndWorldSpace) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(50, 0);
    parent->addChild(child);
    // The child's corner is (50 - 5, 0 - 5) = (45, -5) in its parent, then doubled and moved by
    // 100. The AR variant measures from the anchor instead: 50 · 2 + 100 = 200.
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(190, 90));
    EXPECT_EQ(child->convertToWorldSpaceAR({0, 0}), Vec2(200, 100));
    const Vec2 back = child->convertToNodeSpace({190, 90});
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_EQ(child->convertToNodeSpaceAR({200, 100}), Vec2(0, 0));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = LayerColor::create({255, 255, 255, 255});
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeOpacityEnabled(true);
    // 128 · 128 / 255 is about 64. The grandchild stays at 255 because its own parent does not
    // cascade yet.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    // Cascading changes the displayed value and leaves the node's own one, so it can be worked out
    // again when the parent changes.
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 0});
    child->setColor({255, 255, 0});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(child->getColor(), (Color3B{255, 255, 0}));
}

TEST_F(NodeTest, EnterAndExitHooksRunAsNodesJoinAndLeaveTheRunningScene) {
    std::vector<std::string> journal;
    // The scene has to be running before the parent is added, or addChild would have no reason to
    // fire the enter hooks.
    Scene* scene = runScene(Scene::create());
    JournalNode* parent = JournalNode::create(&journal, "parent");
    parent->addChild(JournalNode::create(&journal, "child"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    // The second pair of hooks waits until the whole subtree has entered. Leaving runs the other
    // way round, parent before child.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:enter", "parent:enter", "child:entered", "parent:entered"}));

    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:exit", "child:exit"}));
}

TEST_F(NodeTest, RemovingWithCleanupStopsSchedulesAndWithoutKeepsThem) {
    Scene* scene = runScene(Scene::create());
    Node* node = Node::create();
    // Removal drops the scene's reference and the frames empty the pool, so without this the node
    // would be gone before it is added again.
    node->retain();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    frames(2);
    EXPECT_EQ(ticks, 2);

    // Without cleanup the schedule survives but rests while the node is outside the scene: ticks
    // holds at 2, then reaches 3 after one frame back.
    node->removeFromParentAndCleanup(false);
    frames(2);
    EXPECT_EQ(ticks, 2);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(ticks, 3);

    // The plain removal cleans up, so adding the node again does not bring the schedule back.
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(ticks, 3);
    node->release();
}

} // namespace
