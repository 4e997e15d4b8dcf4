/*
 * Maintains the scene tree: parents retain their children, keep them in drawing order and pass
 * enter, exit and clean-up down to them. Sorting is deferred until the children are read, so
 * adding or reordering just marks the list dirty. Walks that call out to child code use a
 * snapshot, because that code may change the list, and check parent_ where a child may have left
 * meanwhile. Geometry maps points one parent at a time, while timers, actions and events are
 * handed to the Director's services with this node as target, which lets clean-up find them.
 */
#include "engine/Node.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

// One counter for all nodes; it is compared between siblings of equal z, so gaps in the numbers
// don't matter.
unsigned long nextArrival = 0;

// The children as they were when a walk over them began, since a child's own step may add or
// remove siblings. Most nodes have a few, and a tree of a thousand is walked without a thousand
// allocations.
class ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(const std::vector<Node*>& children) : size_(children.size()) {
        // Sixteen children still fit the inline array; the seventeenth moves the whole copy to the
        // heap.
        if (size_ <= kInline) {
            std::copy(children.begin(), children.end(), inline_.begin());
        } else {
            heap_.assign(children.begin(), children.end());
        }
    }
    Node* const* begin() const { return size_ <= kInline ? inline_.data() : heap_.data(); }
    Node* const* end() const { return begin() + size_; }
    std::size_t size() const { return size_; }
    Node* operator[](std::size_t i) const { return begin()[i]; }

private:
    static constexpr std::size_t kInline = 16;
    std::size_t size_;
    std::array<Node*, kInline> inline_;
    std::vector<Node*> heap_;
};

}  // namespace

Node* Node::create() {
    return createNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A node that dies without a clean-up must not leave timers, actions or listeners behind.
    if (Director::hasInstance()) {
        // Guarded by hasInstance, so a node destroyed without a Director has no services to
        // notify.
        Director* director = Director::getInstance();
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (Node* child : children_) {
        // A child that someone else still holds outlives this node, so its parent pointer is
        // cleared before the reference is given up.
        child->parent_ = nullptr;
        child->release();
    }
}

// --- Tree -----------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The child's own z and tag are kept. A null child gets placeholder values here and is
    // rejected by the three-argument overload.
    addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is ignored, not moved: it must be removed from the old
    // parent first.
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    // Numbered anew on each add, so a node removed and added again goes above siblings of equal z.
    child->orderOfArrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // Entering comes last, when the child is fully linked, because its onEnter may look at its
    // parent or siblings.
    if (running_) child->onEnter();
}

// Orders by z, then by arrival: children added as a with z 1, b with z 0 and c with z 1 come out
// as b, a, c.
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    const auto before = [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    };
    // Children mostly arrive in drawing order already; the sort would only allocate its buffer.
    if (!std::is_sorted(children_.begin(), children_.end(), before))
        std::stable_sort(children_.begin(), children_.end(), before);
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    // This is the live list, not a copy: adding or removing children while iterating over it can
    // invalidate the iterators.
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    // Just marks the parent's list; the move happens at its next getChildren. The arrival number
    // is unchanged, so ties still follow the order of adding.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    const ChildrenSnapshot snapshot(getChildren());
    for (Node* child : snapshot) {
        // The exit or clean-up of an earlier child may have detached this one already.
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit and clean-up run while the child is still linked, so its handlers can reach the parent.
    // The extra reference keeps it alive through them and past the release below.
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Searched after the handlers, since they may have changed the list. If one of them removed
    // the child already, its reference was released there and must not be released twice.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end()) {
        children_.erase(found);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::visitInDrawingOrder(const std::function<void(Node*)>& visitor) {
    RefPtr<Node> keep(this);
    const ChildrenSnapshot children(getChildren());
    std::size_t i = 0;
    // Children with negative z are visited before the node and the rest after it: z values -1, 0
    // and 2 give child -1, the node, child 0, child 2. The list is sorted, so one index serves
    // both loops.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
        children[i]->visitInDrawingOrder(visitor);
    visitor(this);
    for (; i < children.size(); ++i) children[i]->visitInDrawingOrder(visitor);
}

// --- Geometry -------------------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

namespace {
// Maps a point of a node's own space to its parent's space.
Vec2 toParent(const Node& node, Vec2 p) {
    // Ignoring the anchor changes what the position refers to, namely the lower-left corner of the
    // unscaled node, but not the point that scaling is done about.
    const Vec2 anchor = node.isIgnoreAnchorPointForPosition() ? Vec2() : node.getAnchorPointInPoints();
    // Scaling happens about the anchor point, as the node is drawn.
    const Vec2 pivot = node.getAnchorPointInPoints();
    // For size 100 by 50, anchor 0.5, position (10, 20) and scale 2, the corner (0, 0) scales to
    // (-50, -25) and lands at (-90, -30); the corner (100, 50) lands at (110, 70).
    const Vec2 scaled{pivot.x + (p.x - pivot.x) * node.getScaleX(),
                      pivot.y + (p.y - pivot.y) * node.getScaleY()};
    return node.getPosition() + scaled - anchor;
}

Vec2 fromParent(const Node& node, Vec2 p) {
    const Vec2 anchor = node.isIgnoreAnchorPointForPosition() ? Vec2() : node.getAnchorPointInPoints();
    const Vec2 pivot = node.getAnchorPointInPoints();
    // Undoes toParent in reverse order, position first and scale second; a change to one function
    // needs the matching change in the other.
    const Vec2 scaled = p - node.getPosition() + anchor;
    auto unscale = [](float v, float pv, float s) {
        // A scale of zero can't be undone. Infinity puts the point outside any finite rectangle
        // and avoids dividing zero by zero.
        return s == 0 ? std::numeric_limits<float>::infinity() : pv + (v - pv) / s;
    };
    return {unscale(scaled.x, pivot.x, node.getScaleX()), unscale(scaled.y, pivot.y, node.getScaleY())};
}

Rect boundsOf(Vec2 a, Vec2 b) {
    // A negative scale swaps the corners, so they are put in order first: x values 60 and -40 give
    // x -40 and width 100.
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
}  // namespace

Rect Node::getBoundingBox() const {
    return boundsOf(toParent(*this, Vec2()), toParent(*this, Vec2(contentSize_.width, contentSize_.height)));
}

Rect Node::getWorldBoundingBox() const {
    // Two opposite corners are enough because toParent just scales and shifts along the axes; a
    // rotation would need all four.
    return boundsOf(convertToWorldSpace(Vec2()),
                    convertToWorldSpace(Vec2(contentSize_.width, contentSize_.height)));
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    Vec2 p = local;
    for (const Node* node = this; node; node = node->parent_) p = toParent(*node, p);
    return p;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    // Going down needs the root's mapping first, but the parent links lead upwards, so the chain
    // is collected and then walked backwards.
    std::vector<const Node*> chain;
    for (const Node* node = this; node; node = node->parent_) chain.push_back(node);
    Vec2 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = fromParent(**it, p);
    return p;
}

// --- Running --------------------------------------------------------------------------------------

void Node::addOwnListener(EventListener* listener) {
    if (!listener) return;
    // Kept even while the node isn't running: onEnter registers it then, and again after a
    // clean-up has taken it off the dispatcher.
    ownListeners_.emplace_back(listener);
    if (running_)
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Node::onEnter() {
    // Set before the children are entered, so a child added by a sibling's onEnter is entered by
    // addChild at once.
    running_ = true;
    for (const auto& listener : ownListeners_) {
        // onExit leaves listeners registered, so a node that returns without a clean-up would
        // otherwise add them a second time.
        if (!listener->isRegistered())
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                listener.get(), this);
    }
    const ChildrenSnapshot children(getChildren());
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        // Skips a child that was detached during this walk or is already running, so it isn't
        // entered twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added while the others are leaving isn't entered.
    running_ = false;
    const ChildrenSnapshot children(getChildren());
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (Director::hasInstance())
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // The whole subtree is cleaned, whether or not its nodes are running, so detaching a branch
    // stops the timers and actions of all its descendants.
    const ChildrenSnapshot children(getChildren());
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        child->cleanup();
    }
}

Action* Node::runAction(Action* action) {
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->numberOfRunningActions(this);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    // The final argument makes the timer repeat; scheduleOnce passes false. The node and key
    // together identify the timer for unschedule and isScheduled.
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback), interval, true);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback), delay, false);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

}  // namespace engine
