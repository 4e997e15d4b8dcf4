#include "engine/Event.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

Node* EventListener::getNode() const {
    return node_.get();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->owner_ = node;
    listener->fixedPriority_ = 0;
    add(listener);
    ++node->boundListeners_;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    listener->node_.reset();
    listener->owner_ = nullptr;
    listener->fixedPriority_ = priority == 0 ? 1 : priority;
    add(listener);
}

void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listener->slot_ = listeners_.size();
    listeners_.emplace_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    std::size_t slot = listener->slot_;
    if (slot >= listeners_.size() || listeners_[slot].get() != listener) {
        // Not in its place (registered with another dispatcher): searched for instead.
        const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
        if (found == listeners_.end()) return;
        slot = static_cast<std::size_t>(found - listeners_.begin());
    }
    if (listener->owner_ && listener->owner_->boundListeners_ > 0) --listener->owner_->boundListeners_;
    // Let go of only once the list is whole again: the last reference may go with it.
    RefPtr<EventListener> gone = std::move(listeners_[slot]);
    if (slot + 1 != listeners_.size()) {
        listeners_[slot] = std::move(listeners_.back());
        listeners_[slot]->slot_ = slot;
    }
    listeners_.pop_back();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener && listener->registered_) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (node && node->boundListeners_ > 0) {
        // The node's own listeners (a menu's) are found where they are kept; the node still holds
        // them. Any others are searched for, until the node's count of them is reached.
        for (const RefPtr<EventListener>& own : node->ownListeners_) {
            if (node->boundListeners_ == 0) break;
            if (own->registered_ && own->owner_ == node) unregister(own.get());
        }
        for (std::size_t i = 0; node->boundListeners_ > 0 && i < listeners_.size();) {
            if (listeners_[i]->owner_ == node) {
                unregister(listeners_[i].get());
            } else {
                ++i;
            }
        }
        node->boundListeners_ = 0;
    }
    if (recursive && node) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::clear() {
    for (auto& listener : listeners_) listener->registered_ = false;
    for (auto& listener : listeners_) {
        if (listener->owner_) listener->owner_->boundListeners_ = 0;
    }
    listeners_.clear();
    touches_.clear();
}

// Listeners that may act now, in the order they get an event: fixed negative priorities, then
// node-bound ones from the topmost node down, then fixed positive priorities.
std::vector<RefPtr<EventListener>> EventDispatcher::activeListenersInOrder(bool touch) const {
    std::unordered_map<const Node*, std::size_t> drawIndex;
    if (Node* scene = Director::getInstance()->getRunningScene()) {
        std::size_t index = 0;
        scene->visitInDrawingOrder([&](Node* node) { drawIndex[node] = index++; });
    }
    struct Candidate {
        RefPtr<EventListener> listener;
        int band;        // 0 negative fixed, 1 node-bound, 2 positive fixed
        long long rank;  // smaller first within a band
    };
    std::vector<Candidate> candidates;
    for (const auto& listener : listeners_) {
        const bool isTouch = dynamic_cast<EventListenerTouchOneByOne*>(listener.get()) != nullptr;
        if (isTouch != touch || !listener->enabled_) continue;
        if (listener->fixedPriority_ != 0) {
            candidates.push_back({listener, listener->fixedPriority_ < 0 ? 0 : 2, listener->fixedPriority_});
            continue;
        }
        Node* node = listener->node_.get();
        if (!node || !node->isActive() || !node->isVisibleInTree()) continue;
        auto found = drawIndex.find(node);
        if (found == drawIndex.end()) continue;  // not part of the running scene
        candidates.push_back({listener, 1, -static_cast<long long>(found->second)});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.listener->order_ > b.listener->order_;  // on one node, the later listener first
    });
    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(candidates.size());
    for (auto& candidate : candidates) ordered.push_back(candidate.listener);
    return ordered;
}

bool EventDispatcher::mayHearNow(const EventListener& listener) {
    if (!listener.registered_) return false;
    if (listener.fixedPriority_ != 0) return true;
    // A scene that has asked to be replaced is leaving: a second tap or key before the next frame
    // would act on it again (a second screen built, its requests sent twice).
    if (Director::getInstance()->getNextScene()) return false;
    const Node* node = listener.node_.get();
    return node && node->isActive() && node->isVisibleInTree();
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    // A finger that comes down again without having been lifted ends its old touch first: its
    // claimants would otherwise wait for an end forever (a menu stuck pressed, a scroll view that
    // never takes another touch).
    if (touches_.contains(id)) touchCancelled(id);
    TouchState& state = touches_[id];
    state.touch.id_ = id;
    static unsigned long touchesSoFar = 0;
    state.touch.serial_ = ++touchesSoFar;
    state.touch.location_ = state.touch.previous_ = state.touch.start_ = location;
    state.claimants.clear();
    Event event;
    for (auto& listener : activeListenersInOrder(true)) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!mayHearNow(*touchListener) || !touchListener->onTouchBegan) continue;
        event.currentTarget_ = touchListener->getNode();
        RefPtr<Node> keep(event.currentTarget_);
        if (!touchListener->onTouchBegan(&state.touch, &event)) continue;
        state.claimants.emplace_back(touchListener);
        if (touchListener->swallow_) break;
    }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    TouchState& state = found->second;
    state.touch.previous_ = state.touch.location_;
    state.touch.location_ = location;
    Event event;
    auto claimants = state.claimants;
    for (auto& listener : claimants) {
        if (!listener->registered_ || !listener->onTouchMoved) continue;
        event.currentTarget_ = listener->getNode();
        RefPtr<Node> keep(event.currentTarget_);
        listener->onTouchMoved(&state.touch, &event);
    }
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    finishTouch(id, location, false);
}

void EventDispatcher::touchCancelled(int id) {
    auto found = touches_.find(id);
    if (found != touches_.end()) finishTouch(id, found->second.touch.location_, true);
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    TouchState state = std::move(found->second);
    touches_.erase(found);
    state.touch.previous_ = state.touch.location_;
    state.touch.location_ = location;
    Event event;
    for (auto& listener : state.claimants) {
        if (!listener->registered_) continue;
        auto& handler = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
        if (!handler) continue;
        event.currentTarget_ = listener->getNode();
        RefPtr<Node> keep(event.currentTarget_);
        handler(&state.touch, &event);
    }
}

void EventDispatcher::keyPressed(int keyCode) {
    dispatchKey(keyCode, true);
}
void EventDispatcher::keyReleased(int keyCode) {
    dispatchKey(keyCode, false);
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    Event event;
    for (auto& listener : activeListenersInOrder(false)) {
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
        if (!mayHearNow(*keyboard)) continue;
        auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (!handler) continue;
        event.currentTarget_ = keyboard->getNode();
        RefPtr<Node> keep(event.currentTarget_);
        handler(keyCode, &event);
        if (event.stopped_) break;
    }
}

}  // namespace engine
