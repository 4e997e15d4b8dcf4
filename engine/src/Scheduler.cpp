#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
// Frame deltas add up in floating point; a timer due "now" must not slip a frame for rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval,
                         bool repeat) {
    for (const Timer& timer : timers_) {
        if (!timer.removed && timer.owner == target && timer.key == key) return;
    }
    Timer timer;
    timer.target = target;
    timer.owner = target;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.interval = std::max(0.0f, interval);
    timer.repeat = repeat;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Timer& timer : timers_) {
        if (timer.owner == target && timer.key == key) timer.removed = true;
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (Timer& timer : timers_) {
        if (timer.owner == target) timer.removed = true;
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return !timer.removed && timer.owner == target && timer.key == key;
    });
}

void Scheduler::update(float dt) {
    // Index loop: callbacks may schedule new timers, which append and wait for the next frame.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count && i < timers_.size(); ++i) {
        if (timers_[i].removed) continue;
        Node* target = timers_[i].target.get();
        if (!target) {
            timers_[i].removed = true;
            continue;
        }
        if (!target->isActive()) continue;
        timers_[i].elapsed += dt;
        if (timers_[i].elapsed + kTimeEpsilon < timers_[i].interval) continue;
        timers_[i].elapsed -= timers_[i].interval;
        if (timers_[i].elapsed < 0 || timers_[i].interval <= 0) timers_[i].elapsed = 0;
        if (!timers_[i].repeat) timers_[i].removed = true;
        Callback callback = timers_[i].callback;  // the timer may be removed by its own callback
        RefPtr<Node> keepAlive(target);
        callback(dt);
    }
    std::erase_if(timers_, [](const Timer& timer) { return timer.removed; });
}

void Scheduler::clear() {
    timers_.clear();
}

}  // namespace engine
