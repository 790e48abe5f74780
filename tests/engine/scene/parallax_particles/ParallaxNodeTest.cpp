#include "support/EmptyScene.h"
#include "support/EngineTest.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"

#include <vector>

using namespace engine;

namespace {

// Children are plain nodes (anchor at their origin), so a child's world position is
// where the parallax rule put it: p·ratio + offset + displacement on screen, with p the
// parallax node's absolute position.
class ParallaxNodeTest : public testing_support::WithEmptyScene<testing_support::EngineTest> {
protected:
    void SetUp() override {
        WithEmptyScene::SetUp();
        holder = Node::create();
        holder->setPosition(30, 0);
        scene->addChild(holder);
        parallax = ParallaxNode::create();
        holder->addChild(parallax);
    }

    Node* addChild(Vec2 ratio, Vec2 offset) {
        Node* child = Node::create();
        parallax->addChild(child, 0, ratio, offset);
        return child;
    }
    static Vec2 onScreen(const Node* child) { return child->convertToWorldSpace(Vec2()); }

    Node* holder = nullptr;
    ParallaxNode* parallax = nullptr;
};

TEST_F(ParallaxNodeTest, ChildrenMoveAtTheirRatioOfTheNodesMoveFromTheirOffsets) {
    struct Case {
        Vec2 ratio;
        Vec2 offset;
        Vec2 displacement;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {10, 20}, {}},    // stays on screen
        {{0.5f, 0}, {200, 0}, {}}, // half the speed of the map
        {{1, 0}, {0, 50}, {}},     // with the map
        {{2, 0}, {0, 0}, {}},      // faster than the map
        {{1, 1}, {5, 5}, {}},
        {{0.5f, 0}, {0, 0}, {25, -5}},
    };
    const auto expectPlaced = [&](const std::vector<Node*>& children, Vec2 p, const char* when) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const Vec2 expected(p.x * c.ratio.x + c.offset.x + c.displacement.x,
                                p.y * c.ratio.y + c.offset.y + c.displacement.y);
            const Vec2 actual = onScreen(children[i]);
            EXPECT_TRUE(actual.fuzzyEquals(expected, 1e-3f))
                << when << ", case " << i << ": at " << actual.x << ", " << actual.y;
        }
    };

    // Placed at once when added, for where the node stands (its ancestors count).
    parallax->setPosition(10, 0);
    std::vector<Node*> children;
    for (const Case& c : cases) children.push_back(addChild(c.ratio, c.offset));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Vec2 expected = Vec2(40 * cases[i].ratio.x, 0) + cases[i].offset;
        EXPECT_TRUE(onScreen(children[i]).fuzzyEquals(expected, 1e-3f)) << "when added, case " << i;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) parallax->setDisplacement(children[i], cases[i].displacement);

    // Moved by anything that runs in the frame: placed in that frame without drawing.
    parallax->setPosition(-100, 40);
    frames(1);
    expectPlaced(children, {-70, 40}, "after the node moved");
    holder->setPosition(130, 0);
    frames(1);
    expectPlaced(children, {30, 40}, "after its parent moved");

    // Drawing checks too, so moves made after the updates still show in the frame.
    parallax->setPosition(-400, 0);
    parallax->visit(Renderer::getInstance(), AffineTransform::identity());
    expectPlaced(children, {-270, 0}, "when drawn");
}

TEST_F(ParallaxNodeTest, ATravellingChildKeepsItsPlaceThroughItsDisplacementWhenTheNodeMoves) {
    Node* walker = addChild({1, 0}, {559, 0});
    Node* decoration = addChild({0.5f, 0}, {100, 0});
    frames(1);

    // Each frame the walker steps 2 to the right and records how far it has gone; the
    // decoration walks by its position alone.
    float travelled = 0;
    for (int i = 0; i < 10; ++i) {
        travelled += 2;
        walker->setPositionX(walker->getPositionX() + 2);
        parallax->setDisplacement(walker, {travelled, 0});
        decoration->setPositionX(decoration->getPositionX() + 2);
        frames(1);
    }
    EXPECT_FLOAT_EQ(onScreen(walker).x, 30 + 559 + 20);
    EXPECT_FLOAT_EQ(onScreen(decoration).x, 30 * 0.5f + 100 + 20) << "nothing moves a child while the node stands";
    EXPECT_EQ(parallax->getDisplacement(walker), Vec2(20, 0));

    // Panning: the walker stays where it has got to on its layer, the decoration is put
    // back at its offset's place.
    parallax->setPosition(-300, 0);
    frames(1);
    EXPECT_FLOAT_EQ(onScreen(walker).x, 30 - 300 + 559 + 20);
    EXPECT_FLOAT_EQ(onScreen(decoration).x, (30 - 300) * 0.5f + 100);
}

TEST_F(ParallaxNodeTest, WhileDisabledChildrenStayWhereTheyAre) {
    Node* child = addChild({0.5f, 0}, {100, 0});
    frames(1);
    const Vec2 before = child->getPosition();

    parallax->setEnabled(false);
    parallax->setPosition(-200, 0);
    frames(2);
    parallax->visit(Renderer::getInstance(), AffineTransform::identity());
    EXPECT_EQ(child->getPosition(), before);

    // Enabled again, the move made meanwhile is caught up on.
    parallax->setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(onScreen(child).x, (30 - 200) * 0.5f + 100);
}

TEST_F(ParallaxNodeTest, AChildsEntryLivesAsLongAsTheChildStays) {
    Node* child = addChild({0.5f, 0}, {100, 7});
    parallax->setDisplacement(child, {40, 0});
    EXPECT_EQ(parallax->getRatio(child), Vec2(0.5f, 0));
    EXPECT_EQ(parallax->getOffset(child), Vec2(100, 7));

    child->retain();
    parallax->removeChild(child);
    EXPECT_EQ(parallax->getRatio(child), Vec2());
    EXPECT_EQ(parallax->getDisplacement(child), Vec2());
    // Not a child: ignored, so a child added later starts without displacement.
    parallax->setDisplacement(child, {99, 0});
    parallax->addChild(child, 0, {1, 0}, {0, 0});
    child->release();
    EXPECT_EQ(parallax->getDisplacement(child), Vec2());
    parallax->setPosition(-50, 0);
    frames(1);
    EXPECT_FLOAT_EQ(onScreen(child).x, 30 - 50);

    // Removing every child forgets every entry; a child added the plain way is left alone.
    parallax->removeAllChildren();
    EXPECT_EQ(parallax->getRatio(child), Vec2());
    Node* plain = Node::create();
    plain->setPosition(5, 6);
    parallax->addChild(plain);
    parallax->setPosition(-500, 0);
    frames(1);
    EXPECT_EQ(plain->getPosition(), Vec2(5, 6));
}

} // namespace
