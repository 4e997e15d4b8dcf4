// Small nodes for the engine base tests: one that says when it dies, and one with a touch or key
// listener that writes what it heard into a shared journal, so a test reads the order of events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Node.h"

namespace enginetest {

// Sets *destroyed when the node is deleted.
class MortalNode : public engine::Node {
public:
    static MortalNode* create(bool* destroyed) {
        auto* node = engine::createNode<MortalNode>();
        node->destroyed_ = destroyed;
        return node;
    }

protected:
    ~MortalNode() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

using Journal = std::vector<std::string>;

// A node of a given size whose touch listener claims touches inside its box (when `claims`) and
// journals "name:began", "name:moved", "name:ended", "name:cancelled".
class TouchProbe : public engine::Node {
public:
    static TouchProbe* create(std::string name, Journal* journal, bool claims = true, bool swallows = true) {
        auto* probe = engine::createNode<TouchProbe>();
        probe->name_ = std::move(name);
        probe->journal_ = journal;
        probe->setContentSize(engine::Size(100, 100));
        probe->listener_ = engine::EventListenerTouchOneByOne::create();
        probe->listener_->setSwallowTouches(swallows);
        probe->listener_->onTouchBegan = [probe, claims](engine::Touch* touch, engine::Event*) {
            probe->note("began");
            if (probe->onBegan) probe->onBegan();
            return claims && probe->getWorldBoundingBox().containsPoint(touch->getLocation());
        };
        probe->listener_->onTouchMoved = [probe](engine::Touch*, engine::Event*) { probe->note("moved"); };
        probe->listener_->onTouchEnded = [probe](engine::Touch*, engine::Event*) { probe->note("ended"); };
        probe->listener_->onTouchCancelled = [probe](engine::Touch*, engine::Event*) {
            probe->note("cancelled");
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            probe->listener_.get(), probe);
        return probe;
    }

    engine::EventListenerTouchOneByOne* listener() const { return listener_.get(); }
    // Runs inside began, before the probe answers.
    std::function<void()> onBegan;

private:
    void note(const char* what) {
        if (journal_) journal_->push_back(name_ + ":" + what);
    }

    std::string name_;
    Journal* journal_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};

// A node whose key listener journals "name:pressed:CODE" and "name:released:CODE".
class KeyProbe : public engine::Node {
public:
    static KeyProbe* create(std::string name, Journal* journal, bool stops = false) {
        auto* probe = engine::createNode<KeyProbe>();
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyPressed = [name, journal, stops](int code, engine::Event* event) {
            journal->push_back(name + ":pressed:" + std::to_string(code));
            if (stops) event->stopPropagation();
        };
        listener->onKeyReleased = [name, journal](int code, engine::Event*) {
            journal->push_back(name + ":released:" + std::to_string(code));
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, probe);
        return probe;
    }
};

}  // namespace enginetest
