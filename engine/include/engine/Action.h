// Actions change a node over time: delays, calls, sequences, endless repetition and frame
// animations (Animate, with the sprites). An action advances only while its node is active, and
// stops for good when the node is cleaned up.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds of app time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop() { target_ = nullptr; }
    Node* getTarget() const { return target_; }

protected:
    Node* target_ = nullptr;
};

// An action with a duration (0 for instant ones). `overflow` is the time past the end.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    double overflow() const;
    // t runs from 0 to 1 over the duration; called at least once with 1.
    virtual void update(float t) { (void)t; }

protected:
    float duration_ = 0;
    double elapsed_ = 0;
    bool started_ = false;
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float seconds);
};

class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> callback);
    // A fresh start (a repeat) calls again.
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::function<void()> callback_;
    bool called_ = false;
};

// A call that receives the node running it.
// A call made once `seconds` have passed, in the frame a delay followed by a call would make it, as
// one action holding the callable itself: the step after step of a screen's chain costs one object.
template <typename Callback>
class DelayedCall final : public FiniteTimeAction {
public:
    static DelayedCall* create(float seconds, Callback callback) {
        auto* action = new DelayedCall(seconds, std::move(callback));
        action->autorelease();
        return action;
    }
    // A fresh start (a repeat) calls again.
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        called_ = false;
    }
    void step(float dt) override {
        if (!target_) return;
        FiniteTimeAction::step(dt);
        if (called_ || !isDone()) return;
        called_ = true;
        callback_();
    }

private:
    DelayedCall(float seconds, Callback callback) : callback_(std::move(callback)) {
        duration_ = seconds > 0 ? seconds : 0;
    }

    Callback callback_;
    bool called_ = false;
};

class CallFuncN : public FiniteTimeAction {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::function<void(Node*)> callback_;
    bool called_ = false;
};

class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <typename... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;

protected:
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> actions_;
    std::size_t current_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

protected:
    ~RepeatForever() override;

private:
    FiniteTimeAction* inner_ = nullptr;
};

// Runs the actions of every active node, in the order they were started.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    std::size_t numberOfRunningActions(const Node* target) const;
    // The frame has begun: actions started from now until update() start at this frame's time, so
    // this frame's step counts no time for them (a 0.1 s delay started by a reply ends 0.1 s later).
    void beginFrame() { inFrame_ = true; }
    void update(float dt);
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        WeakPtr<Node> target;
        const Node* owner = nullptr;
        bool removed = false;
        bool startedThisFrame = false;
    };
    std::vector<Entry> entries_;
    bool inFrame_ = false;
};

}  // namespace engine
