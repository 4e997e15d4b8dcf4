// A scroll view shows a window (the view size) onto a larger container. A touch that begins inside
// the window is claimed and swallowed; dragging moves the container with the finger, and on release
// the offset settles back into range. Children added to the scroll view go into the container.
// Placed by its lower-left corner. Nothing is clipped: a row outside the window still takes touches.
#pragma once

#include "engine/Action.h"
#include "engine/Event.h"
#include "engine/Scene.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset.
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    enum class Direction { None, Horizontal, Vertical, Both };

    // A null container gives an empty layer as the container.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    ENGINE_TYPE_NAME(ScrollView, Layer);

    // The window; the node's own content size (and so its box and hit area) is the view size.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }

    // The container keeps its place in the tree; the old one is removed.
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    // Sets (and reads) the size of the container, that is of the scrolled content.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // Without bounce a drag stops at the ends; with it the content follows the finger past them
    // and springs back on release.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // Recorded only: nothing is drawn, so nothing is clipped.
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;

    // The container's position. Without animation the offset is kept exactly, even out of range;
    // with it the container glides there over a short time.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // The range of offsets: the lowest puts the container's far end at the window's far end, the
    // highest is (0, 0).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Scales the container about its origin and reports a zoom.
    void setZoomScale(float scale);
    float getZoomScale() const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    bool isDragging() const { return dragging_; }
    // True when the current (or last) touch moved the content.
    bool isTouchMoved() const { return touchMoved_; }

    using Layer::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onExit() override;

private:
    // Puts the offset back into range, as a release does.
    void settle();
    void notifyScrolled();

    void stopOffsetAnimation();

    RefPtr<Node> container_;
    WeakPtr<Action> offsetAnimation_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    int touchId_ = -1;
};

}  // namespace engine
