// Covers: engine::Node.
// The node tree: drawing order by local z and order of adding, lookups by tag on the first match,
// removal with and without clean-up, and nodes that remove themselves or an ancestor from inside
// their own callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeNode.h"
#include "drive/Input.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using enginetest::Journal;
using enginetest::MortalNode;
using enginetest::TouchProbe;

// Each test builds its nodes under the scene that scene() returns and moves time on with
// frames(n), at 60 frames a second: 6 frames make up one 0.1 s interval.
class NodeTree : public testkit::EngineTest {};

// Reads the children in the order the parent keeps them, so a comparison with a list of tags
// checks the sorting itself.
std::vector<int> childTags(const engine::Node& parent) {
    std::vector<int> tags;
    for (const engine::Node* child : parent.getChildren()) tags.push_back(child->getTag());
    return tags;
}

// The caller gets no reference of its own: the node lasts until the end of the frame unless a
// parent or a RefPtr takes it.
engine::Node* tagged(int tag) {
    engine::Node* node = engine::Node::create();
    node->setTag(tag);
    return node;
}

// Arrival breaks ties only between equal z: 3 and 5 share z 0, 1 and 4 share z 2, and each pair
// keeps the order in which it was added.
TEST_F(NodeTree, ChildrenAreOrderedByZThenByArrival) {
    engine::Node* parent = engine::Node::create();
    parent->addChild(tagged(1), 2);
    parent->addChild(tagged(2), -1);
    parent->addChild(tagged(3), 0);
    parent->addChild(tagged(4), 2);
    parent->addChild(tagged(5));  // z 0, after 3
    EXPECT_EQ(childTags(*parent), (std::vector<int>{2, 3, 5, 1, 4}));

    // A new z must re-sort a child that is already in place: tag 2 goes from z -1, in front, to z
    // 5, behind the two at z 2.
    parent->getChildByTag(2)->setLocalZOrder(5);
    EXPECT_EQ(childTags(*parent), (std::vector<int>{3, 5, 1, 4, 2}));
}

TEST_F(NodeTree, DrawingOrderPutsNegativeZChildrenBelowTheirParent) {
    engine::Node* parent = tagged(10);
    parent->addChild(tagged(11), -2);
    parent->addChild(tagged(12), 0);
    // z counts only among the children of one parent: 13 has z -1 and so comes before its parent
    // 12, yet still after 10, which is drawn before the whole subtree of 12.
    parent->getChildByTag(12)->addChild(tagged(13), -1);
    std::vector<int> order;
    parent->visitInDrawingOrder([&](engine::Node* node) { order.push_back(node->getTag()); });
    EXPECT_EQ(order, (std::vector<int>{11, 10, 13, 12}));
}

// The three nodes share tag 7, and by z and arrival the child order is belowButAddedLater, first,
// later. Each removal takes the front match only, so the next lookup finds the following one.
TEST_F(NodeTree, DuplicateTagsFindAndRemoveTheFirstMatchInChildOrder) {
    engine::Node* parent = engine::Node::create();
    engine::Node* later = tagged(7);
    engine::Node* belowButAddedLater = tagged(7);
    engine::Node* first = tagged(7);
    parent->addChild(first, 0);
    parent->addChild(later, 0);
    parent->addChild(belowButAddedLater, -1);
    EXPECT_EQ(parent->getChildByTag(7), belowButAddedLater) << "child order, not order of adding";

    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    EXPECT_EQ(parent->getChildByTag(7), first);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), later);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

// The reference count is the witness here: a removal that released the node once too often would
// bring it to 0 and delete the node under the handle that still holds it.
TEST_F(NodeTree, RemovingANodeWithoutParentOrTwiceDoesNothing) {
    engine::RefPtr<engine::Node> orphan(engine::Node::create());
    frames(1);  // the creation reference goes with the frame
    orphan->removeFromParent();
    EXPECT_EQ(orphan->referenceCount(), 1u);

    engine::Node* other = engine::Node::create();
    // The scene adds a second reference to the handle's. The call on the wrong parent must leave
    // it alone, the first real removal gives it back, and the repeated one must not release
    // anything.
    scene()->addChild(orphan.get());
    other->removeChild(orphan.get());  // not its child
    EXPECT_EQ(orphan->getParent(), scene());
    orphan->removeFromParent();
    orphan->removeFromParent();
    EXPECT_EQ(orphan->getParent(), nullptr);
    EXPECT_EQ(orphan->referenceCount(), 1u);
}

// Running spreads down from the scene: child joins a parent that is off the scene and stays idle
// until that parent enters it, while late joins a running node and starts at once. No frame passes
// in this test, so the creation references still keep the nodes alive for the last check.
TEST_F(NodeTree, AChildAddedToARunningNodeStartsRunning) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene()->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    engine::Node* late = engine::Node::create();
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(late->isRunning());
}

// Builds parent > child > grandchild with a timer, an action and a touch listener in the subtree.
struct Subtree {
    engine::Node* parent = nullptr;
    int timerFires = 0;
    int actionCalls = 0;
    Journal touches;

    // The callbacks capture this and the probe writes to the address of touches, so the object
    // must stay where it was built for as long as they can run. The probe's 100 x 100 box at (100,
    // 100) is what a tap at (150, 150) hits.
    explicit Subtree(engine::Node* scene) {
        parent = engine::Node::create();
        engine::Node* child = engine::Node::create();
        TouchProbe* grandchild = TouchProbe::create("grandchild", &touches);
        grandchild->setPosition(100, 100);
        parent->addChild(child);
        child->addChild(grandchild);
        scene->addChild(parent);
        grandchild->schedule([this](float) { ++timerFires; }, 0.1f, "tick");
        child->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { ++actionCalls; }))));
    }
};

TEST_F(NodeTree, RemovalWithCleanupStopsTimersActionsAndListenersOfTheSubtree) {
    Subtree tree(scene());
    // After the first frames the scene holds the only other reference to parent. Without this
    // handle the removal would delete the subtree, and adding it again would use a dead node.
    engine::RefPtr<engine::Node> keep(tree.parent);
    frames(12);
    ulvet::drive::tapAt(engine::Vec2(150, 150));
    ASSERT_EQ(tree.timerFires, 2);
    ASSERT_EQ(tree.actionCalls, 2);
    ASSERT_EQ(tree.touches, (Journal{"grandchild:began", "grandchild:ended"}));

    tree.parent->removeFromParentAndCleanup(true);
    scene()->addChild(tree.parent);  // back in the running scene: still nothing may run
    // Thirty frames are five more intervals, so a timer or an action that had survived the
    // clean-up would show in the counts.
    frames(30);
    ulvet::drive::tapAt(engine::Vec2(150, 150));
    EXPECT_EQ(tree.timerFires, 2);
    EXPECT_EQ(tree.actionCalls, 2);
    EXPECT_EQ(tree.touches.size(), 2u);
}

// The timer and the action each fire once in the first 6 frames. The 30 frames off the scene must
// not be made up for later: after the return, 6 more frames bring exactly the second firing, and
// the listener hears touches again without being registered anew.
TEST_F(NodeTree, RemovalWithoutCleanupOnlyPausesTheSubtreeUntilItIsBack) {
    Subtree tree(scene());
    engine::RefPtr<engine::Node> keep(tree.parent);
    frames(6);
    tree.parent->removeFromParentAndCleanup(false);
    frames(30);
    EXPECT_EQ(tree.timerFires, 1) << "off the scene, nothing advances";
    EXPECT_EQ(tree.actionCalls, 1);

    scene()->addChild(tree.parent);
    frames(6);
    ulvet::drive::tapAt(engine::Vec2(150, 150));
    EXPECT_EQ(tree.timerFires, 2);
    EXPECT_EQ(tree.actionCalls, 2);
    EXPECT_EQ(tree.touches, (Journal{"grandchild:began", "grandchild:ended"}));
}

// By the first firing the creation reference is gone and the scene owns the node, so removal gives
// up its last lasting owner in the middle of the callback. Sixty frames leave room for about ten
// firings, yet only one may happen.
TEST_F(NodeTree, ANodeMayRemoveItselfFromItsOwnTimer) {
    bool destroyed = false;
    MortalNode* node = MortalNode::create(&destroyed);
    scene()->addChild(node);
    int fires = 0;
    node->schedule(
        [node, &fires](float) {
            node->removeFromParent();
            // Still alive until the callback returns: the scheduler holds it.
            node->setTag(++fires);
        },
        0.1f, "leave");
    frames(60);
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(destroyed);
}

// Removing the parent also drops its hold on the child whose action is running. The sequence has a
// second step, counted in after, to show that it is cut short between its steps and not merely
// kept from starting again.
TEST_F(NodeTree, ANodeMayRemoveItsAncestorFromItsOwnAction) {
    bool parentDestroyed = false, childDestroyed = false;
    MortalNode* parent = MortalNode::create(&parentDestroyed);
    MortalNode* child = MortalNode::create(&childDestroyed);
    parent->addChild(child);
    scene()->addChild(parent);
    int after = 0;
    child->runAction(engine::Sequence::create(engine::CallFuncN::create([](engine::Node* self) {
                                                  self->getParent()->removeFromParent();
                                                  self->setTag(
                                                      1);  // the action keeps the node alive until it returns
                                              }),
                                              engine::CallFunc::create([&after] { ++after; })));
    frames(10);
    EXPECT_TRUE(parentDestroyed);
    EXPECT_TRUE(childDestroyed);
    EXPECT_EQ(after, 0) << "nothing further reaches a removed node";
}

// The probe's began handler goes on after onBegan returns: it asks the probe for its bounding box
// to answer the touch. The dispatcher must therefore keep the probe alive through the callback
// although its parent has just let go of it.
TEST_F(NodeTree, ANodeMayRemoveItsAncestorFromItsOwnTouchCallback) {
    Journal journal;
    bool parentDestroyed = false;
    MortalNode* parent = MortalNode::create(&parentDestroyed);
    TouchProbe* probe = TouchProbe::create("probe", &journal);
    probe->onBegan = [parent] { parent->removeFromParent(); };
    parent->addChild(probe);
    scene()->addChild(parent);
    // Ends the frame in which the nodes were created, so that their creation references cannot
    // hide a missing hold during the tap.
    frames(1);

    ulvet::drive::tapAt(engine::Vec2(50, 50));
    EXPECT_EQ(journal, Journal{"probe:began"}) << "no ended for a listener that was removed";
    EXPECT_TRUE(parentDestroyed);
}

// The picture's centre lies at (0, 300) + (200, 100) = (200, 400) in the world. Half of 100 x 50
// back from there gives the box corner (150, 375); at scale 2 the box is 200 x 100 and its corner
// (100, 350).
TEST_F(NodeTree, WorldSpaceFollowsPositionAnchorAndScaleOfEveryAncestor) {
    engine::Node* layer = engine::Node::create();  // placed by its lower-left corner
    layer->setContentSize(engine::Size(720, 400));
    layer->setPosition(0, 300);
    engine::Node* picture = engine::Node::create();  // placed by its centre
    picture->setContentSize(engine::Size(100, 50));
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(200, 100);
    layer->addChild(picture);
    scene()->addChild(layer);

    EXPECT_EQ(picture->getWorldBoundingBox(), engine::Rect(150, 375, 100, 50));
    picture->setScaleY(-1);  // flipped about its centre: the same box
    EXPECT_EQ(picture->getWorldBoundingBox(), engine::Rect(150, 375, 100, 50));
    picture->setScaleY(1);
    picture->setScale(2);
    EXPECT_EQ(picture->getWorldBoundingBox(), engine::Rect(100, 350, 200, 100));
    // Node space starts at the lower-left corner, not at the anchor, and is measured before
    // scaling: (100, 50) is the upper-right corner of the unscaled picture and lands on (300,
    // 450).
    EXPECT_EQ(picture->convertToNodeSpace(engine::Vec2(100, 350)), engine::Vec2(0, 0));
    EXPECT_EQ(picture->convertToWorldSpace(engine::Vec2(100, 50)), engine::Vec2(300, 450));
}

}  // namespace
