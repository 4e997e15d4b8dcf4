// Covers: engine::Ref, engine::RefPtr and engine::WeakPtr.
// Reference counting as the scene graph uses it: the creation reference waits for the end of the
// frame, a parent or a strong handle keeps a node alive, a weak handle reads null once it is gone.
#include <gtest/gtest.h>

#include "ProbeNode.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using enginetest::MortalNode;

class RefCounting : public testkit::EngineTest {};

TEST_F(RefCounting, AnUnownedNodeLivesUntilTheFrameEnds) {
    bool destroyed = false;
    engine::WeakPtr<MortalNode> weak = MortalNode::create(&destroyed);
    ASSERT_TRUE(weak);
    // The one reference is the creation one. The weak handle adds none, so the end of the frame
    // deletes the node and turns the handle null.
    EXPECT_EQ(weak->referenceCount(), 1u);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(RefCounting, AParentOrAStrongHandleKeepsANodeAlive) {
    bool childDestroyed = false, heldDestroyed = false;
    auto* child = MortalNode::create(&childDestroyed);
    scene()->addChild(child);
    engine::RefPtr<MortalNode> held(MortalNode::create(&heldDestroyed));
    // The frames take the creation references away, leaving child to the scene and the other node
    // to held.
    frames(3);
    EXPECT_FALSE(childDestroyed);
    EXPECT_FALSE(heldDestroyed);

    // No frame is needed for the deletion: releasing the last reference destroys the node at once.
    child->removeFromParent();
    EXPECT_TRUE(childDestroyed) << "the parent held the last reference";
    held.reset();
    EXPECT_TRUE(heldDestroyed);
}

TEST_F(RefCounting, WeakHandlesClearTogetherAndDoNotKeepAlive) {
    bool destroyed = false;
    auto* node = MortalNode::create(&destroyed);
    engine::WeakPtr<engine::Node> first(node);
    engine::WeakPtr<engine::Node> second;
    second = node;
    scene()->addChild(node);
    // Needed before the count: until the frame ends, the creation reference would make it 2.
    frames(1);
    EXPECT_EQ(first.get(), node);
    EXPECT_EQ(node->referenceCount(), 1u) << "weak handles take no reference";

    scene()->removeChild(node);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(RefCounting, StrongHandlesCopyAndMoveTheirReference) {
    bool destroyed = false;
    engine::RefPtr<engine::Node> a(MortalNode::create(&destroyed));
    frames(1);
    ASSERT_FALSE(destroyed);
    // Copying takes a second reference. Moving hands a's over to c and leaves a null, so the count
    // stays 2 for b and c; clearing b leaves 1, and resetting c deletes the node.
    engine::RefPtr<engine::Node> b = a;
    EXPECT_EQ(a->referenceCount(), 2u);
    engine::RefPtr<engine::Node> c = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(c->referenceCount(), 2u);
    b = nullptr;
    EXPECT_FALSE(destroyed);
    c.reset();
    EXPECT_TRUE(destroyed);
}

}  // namespace
