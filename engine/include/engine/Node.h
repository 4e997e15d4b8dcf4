// The scene-graph node: a tree of reference-counted nodes, each with a tag, a local z order, a
// position, anchor, size, scale, visibility, opacity and colour. A node runs while it is part of
// the running scene; only then do its timers, actions and input listeners work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class EventListener;

inline constexpr int kInvalidTag = -1;

// Declares, in the body of the node class `Class` derived from `Base`, the type name tree dumps,
// PATH steps (`@Class`) and the screen registry read: typeName() is "Class", and isType() matches
// it and every name the base matches. Written as `ENGINE_TYPE_NAME(Main, engine::Scene);`.
#define ENGINE_TYPE_NAME(Class, Base)                                                                \
    std::string_view typeName() const override {                                                     \
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(*this)>, Class>,                   \
                      "ENGINE_TYPE_NAME names the class it stands in");                              \
        static_assert(std::is_base_of_v<Base, Class>, "ENGINE_TYPE_NAME names a base of the class"); \
        return #Class;                                                                               \
    }                                                                                                \
    bool isType(std::string_view name) const override {                                              \
        return name == #Class || Base::isType(name);                                                 \
    }

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // --- Identity, for tree dumps and queries -------------------------------------------------
    // The type name a tree dump prints; a subclass prints its own and still matches its bases'.
    virtual std::string_view typeName() const { return "Node"; }
    virtual bool isType(std::string_view name) const { return name == "Node"; }
    // What a dump shows as the node's text and image ("" when it has none).
    virtual std::string debugText() const { return {}; }
    virtual std::string debugImage() const { return {}; }

    // --- Tree ---------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Children in drawing order: by local z, equal z in the order they were added.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    // First match in drawing order; duplicate tags are allowed.
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }

    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- Geometry -----------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    // Layers, scenes, menus and scroll views are placed by their lower-left corner.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // Opacity and colour only affect drawing.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // The content rectangle in world (design) space.
    Rect getWorldBoundingBox() const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 getAnchorPointInPoints() const;

    // --- Running, timers, actions -------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Paused nodes get no timers, actions or input, but stay in the tree.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // True when timers, actions and listeners of this node may act now.
    bool isActive() const { return running_ && !paused_; }

    virtual void onEnter();
    virtual void onExit();
    // Stops the actions, timers and listeners of this node and its whole subtree.
    virtual void cleanup();

    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;

    using TimerCallback = std::function<void(float)>;
    // A repeating timer; the first fire comes one interval after scheduling. Scheduling a key that
    // is already scheduled keeps the existing timer and its phase.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Member-function timers, keyed by the member they call.
    template <typename T>
    void schedule(void (T::*member)(float), float interval) {
        schedule(bindMember(member), interval, memberKey(member));
    }
    template <typename T>
    void scheduleOnce(void (T::*member)(float), float delay) {
        scheduleOnce(bindMember(member), delay, memberKey(member));
    }
    template <typename T>
    void unschedule(void (T::*member)(float)) {
        unschedule(memberKey(member));
    }
    template <typename T>
    bool isScheduled(void (T::*member)(float)) const {
        return isScheduled(memberKey(member));
    }

    // A listener of the node's own, registered with scene-graph priority whenever the node enters
    // the running tree: a node removed with clean-up and added again still gets its input.
    void addOwnListener(EventListener* listener);

    // Visits the subtree in drawing order: negative z children, the node, the others.
    void visitInDrawingOrder(const std::function<void(Node*)>& visitor);

    Node();

protected:
    ~Node() override;

private:
    template <typename T>
    TimerCallback bindMember(void (T::*member)(float)) {
        T* self = static_cast<T*>(this);
        return [self, member](float dt) { (self->*member)(dt); };
    }
    template <typename T>
    static std::string memberKey(void (T::*member)(float)) {
        std::string key = "member:";
        key.append(reinterpret_cast<const char*>(&member), sizeof(member));
        return key;
    }
    void sortChildren() const;
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    std::vector<RefPtr<EventListener>> ownListeners_;
    // How many registered listeners are bound to this node, kept by the event dispatcher: a node
    // torn down with none (most) costs it no search.
    friend class EventDispatcher;
    mutable std::uint32_t boundListeners_ = 0;
    mutable bool childrenDirty_ = false;
    int tag_ = kInvalidTag;
    int localZOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    bool paused_ = false;
};

// Creates a node of type T with its creation reference autoreleased; null when init fails.
template <typename T, typename... Args>
T* createNode(Args&&... args) {
    T* node = new T();
    if (!node->init(std::forward<Args>(args)...)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace engine
