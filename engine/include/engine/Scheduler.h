// Timers on nodes. Every frame each timer of an active node advances by the frame's delta and
// fires at most once; timers fire in the order they were scheduled. A timer scheduled during a
// frame starts counting with the next frame. Timers of a cleaned-up node never fire again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // repeat false: fires once after `interval`, then is removed.
    void schedule(Node* target, const std::string& key, Callback callback, float interval, bool repeat);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    void update(float dt);
    void clear();

private:
    struct Timer {
        WeakPtr<Node> target;
        const Node* owner = nullptr;
        std::string key;
        Callback callback;
        double interval = 0;
        double elapsed = 0;
        bool repeat = true;
        bool removed = false;
    };
    std::vector<Timer> timers_;
};

}  // namespace engine
