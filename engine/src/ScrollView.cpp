/*
 * Shows a window onto a container node that moves with the finger. The scroll offset is the
 * container's position, so drags, direct calls and the glide action all go through
 * setContentOffset, which also tells the delegate. Children and content size given to the view are
 * passed on to the container, while setViewSize sizes the window. A single touch drives a drag: it
 * stops a running glide when it begins, and its end brings the offset back into range.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine {

namespace {

constexpr float kAnimatedOffsetSeconds = 0.15f;

// Glides a scroll view's offset from where it is to a target over a duration.
class ScrollOffsetAction : public FiniteTimeAction {
public:
    // A negative duration becomes 0. The action is autoreleased, so whoever needs it beyond the
    // next drain must hold a reference.
    static ScrollOffsetAction* create(Vec2 to, float seconds) {
        auto* action = new ScrollOffsetAction();
        action->to_ = to;
        action->duration_ = std::max(0.0f, seconds);
        action->autorelease();
        return action;
    }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        // Read when the action starts rather than when it is created, so the glide begins where
        // the content is by then.
        if (auto* view = dynamic_cast<ScrollView*>(target)) from_ = view->getContentOffset();
    }
    void update(float t) override {
        // With t going from 0 to 1, a glide from (0, 0) to (0, -100) stands at (0, -25) when t is
        // 0.25.
        if (auto* view = dynamic_cast<ScrollView*>(getTarget()))
            view->setContentOffset(from_ + (to_ - from_) * t);
    }

private:
    Vec2 from_, to_;
};

// Into [low, high]; when the content is smaller than the window, low is above high and wins, so
// the content's far end stays at the window's far end.
float settleInto(float value, float low, float high) {
    // With low -300 and high 0, a value of 20 becomes 0 and -350 becomes -300. With low 100 and
    // high 0, any value becomes 100.
    return std::max(std::min(value, high), low);
}

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createNode<ScrollView>(viewSize, container);
}

bool ScrollView::init() {
    return init(Size(200, 200), nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    // The container must be in place before the offset is set, because setContentOffset does
    // nothing without one.
    setViewSize(viewSize);
    setContainer(container ? container : Layer::create());
    setContentOffset(Vec2(0, 0));
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The callbacks hold a plain pointer to the view and no reference, so the listener must not
    // call them once the view is gone.
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    addOwnListener(listener_.get());
    return true;
}

// Goes straight to Node because this class's own setContentSize resizes the content, not the
// window.
void ScrollView::setViewSize(const Size& size) {
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    // Null is ignored, so a view that has a container keeps it until another takes its place.
    if (!container || container == container_.get()) return;
    if (container_) Node::removeChild(container_.get(), true);
    // Stored before it is added: addChild sends every other node into the container and only the
    // container itself onto the view.
    container_ = container;
    // The offset is the position of the container's lower-left corner in the window.
    container->setIgnoreAnchorPointForPosition(true);
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(Vec2(0, 0));
    Layer::addChild(container, 0, container->getTag());
}

void ScrollView::setContentSize(const Size& size) {
    // Layer's own set-up sizes the node before any container exists; the window size is set apart.
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Node::getContentSize();
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (container_ && child != container_.get()) {
        container_->addChild(child, localZOrder, tag);
    } else {
        Layer::addChild(child, localZOrder, tag);
    }
}

void ScrollView::setTouchEnabled(bool enabled) {
    if (listener_) listener_->setEnabled(enabled);
    // Switching touches off in mid-drag drops the finger without settling. Its later moves no
    // longer match touchId_, and a new touch can begin once touches are on again.
    if (!enabled) {
        touchId_ = -1;
        dragging_ = false;
    }
}

bool ScrollView::isTouchEnabled() const {
    return listener_ && listener_->isEnabled();
}

// With animated set this only starts a glide. The glide comes back here on each step and takes the
// direct path below.
void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetSeconds);
        return;
    }
    if (!container_) return;
    container_->setPosition(offset);
    notifyScrolled();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // The old glide goes first, or two actions would pull the container towards different targets.
    stopOffsetAnimation();
    auto* action = ScrollOffsetAction::create(offset, seconds);
    offsetAnimation_ = action;
    runAction(action);
}

void ScrollView::stopOffsetAnimation() {
    if (Action* running = offsetAnimation_.get()) stopAction(running);
    offsetAnimation_.reset();
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

// The lowest offset in each axis: a window 200 wide over content 250 wide at scale 2 gives 200 -
// 500 = -300. Content smaller than the window gives a positive value, which settleInto then
// prefers.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size view = getViewSize();
    const Size content = container_->getContentSize();
    return {view.width - content.width * container_->getScaleX(),
            view.height - content.height * container_->getScaleY()};
}

// At offset 0 the container's lower-left corner meets the window's.
Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

void ScrollView::setZoomScale(float scale) {
    if (!container_) return;
    container_->setScale(scale);
    if (delegate_) delegate_->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const {
    return container_ ? container_->getScaleX() : 1.0f;
}

void ScrollView::notifyScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// The touch is forgotten here because a view leaving in mid-drag would otherwise keep touchId_ set
// and refuse every later touch.
void ScrollView::onExit() {
    touchId_ = -1;
    dragging_ = false;
    Layer::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while touchId_ holds the first, so two fingers cannot drag the
    // content at once.
    if (touchId_ != -1 || !isVisibleInTree() || !container_) return false;
    if (!getWorldBoundingBox().containsPoint(touch->getLocation())) return false;
    stopOffsetAnimation();
    touchId_ = touch->getId();
    dragging_ = true;
    touchMoved_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    // The finger's movement in the window's own units (the view may be scaled).
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (direction_ == Direction::Vertical || direction_ == Direction::None) delta.x = 0;
    if (direction_ == Direction::Horizontal || direction_ == Direction::None) delta.y = 0;
    // A move along a locked axis only counts as no movement, so touchMoved_ stays as it was and
    // the delegate hears nothing.
    if (delta == Vec2()) return;
    Vec2 offset = getContentOffset() + delta;
    if (!bounceable_) {
        const Vec2 low = minContainerOffset(), high = maxContainerOffset();
        // Only an axis that moved is limited; an offset that code has put out of range on the
        // other axis is left alone during the drag.
        if (delta.x != 0) offset.x = settleInto(offset.x, low.x, high.x);
        if (delta.y != 0) offset.y = settleInto(offset.y, low.y, high.y);
    }
    touchMoved_ = true;
    setContentOffset(offset);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    // The drag is over before settle runs, so a delegate told of the settling finds the view ready
    // for a new touch.
    touchId_ = -1;
    dragging_ = false;
    settle();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

void ScrollView::settle() {
    const Vec2 offset = getContentOffset();
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    Vec2 settled = offset;
    if (direction_ == Direction::Horizontal || direction_ == Direction::Both) {
        settled.x = settleInto(offset.x, low.x, high.x);
    }
    if (direction_ == Direction::Vertical || direction_ == Direction::Both) {
        settled.y = settleInto(offset.y, low.y, high.y);
    }
    // Skipped when the offset is already in range, which spares the delegate a scroll notice
    // without a scroll.
    if (!(settled == offset)) setContentOffset(settled);
}

}  // namespace engine
