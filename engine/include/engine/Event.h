// Touch and keyboard input. Listeners bound to a node get events in scene-graph priority (the
// node drawn last first); listeners with a fixed priority come before (negative) or after
// (positive) them. A touch listener claims a touch by answering began with true; a swallowing
// claimant stops lower listeners; only claimants see moved, ended and cancelled. Key events go
// to every active listener, topmost first, until one stops the event. A node-bound listener whose
// node is off the running scene, hidden or paused (even by a listener asked just before) hears nothing,
// and none hears a new touch or key once a replacement of the running scene waits for the next frame.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// The device back key.
inline constexpr int kKeyCodeBack = 6;

class Touch {
public:
    int getId() const { return id_; }
    // Numbers every touch from its start to its end, unique in the process (across dispatchers),
    // so two touches of one finger differ.
    unsigned long getSerial() const { return serial_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

private:
    friend class EventDispatcher;
    int id_ = 0;
    unsigned long serial_ = 0;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    friend class EventDispatcher;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const;
    bool isRegistered() const { return registered_; }

private:
    friend class EventDispatcher;
    WeakPtr<Node> node_;
    const Node* owner_ = nullptr;
    int fixedPriority_ = 0;
    bool enabled_ = true;
    bool registered_ = false;
    unsigned long order_ = 0;
    // Where the dispatcher keeps it while registered.
    std::size_t slot_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
};

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // A priority below 0 comes before every node-bound listener, above 0 after them.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void clear();

    // Touch input in design (world) coordinates. A touch that begins with the id of one still
    // down cancels that one first.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

private:
    std::vector<RefPtr<EventListener>> activeListenersInOrder(bool touch) const;
    // Asked again when its turn comes: a listener before it may have removed, hidden or paused its node.
    static bool mayHearNow(const EventListener& listener);
    void dispatchKey(int keyCode, bool pressed);
    void finishTouch(int id, Vec2 location, bool cancelled);
    void add(EventListener* listener);
    // Takes a registered listener out. The order of the list says nothing (listeners are ordered
    // when an event comes), so the last one moves into its place: a list of rows torn down costs
    // no shift of every later listener for every row.
    void unregister(EventListener* listener);

    struct TouchState {
        Touch touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimants;
    };
    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, TouchState> touches_;
    unsigned long nextOrder_ = 0;
};

}  // namespace engine
