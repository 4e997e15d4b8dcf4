/*
 * Drives actions on nodes: the manager holds a list of running actions and steps each one whose
 * target is active, and an action turns elapsed time into a progress value from 0 to 1 for its
 * update. Starting an action resets its progress, so one object can run again and again. Sequence
 * and RepeatForever wrap other actions, forward start, step and stop to them, and pass on the time
 * a finished one did not use. Removal during a frame only marks the entry; the list shrinks at the
 * end of the manager's update.
 */
#include "engine/Action.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
// Absorbs rounding in summed frame times: 0.9999995 s elapsed of a 1 s action already counts as
// done.
constexpr double kTimeEpsilon = 1e-6;

// The creation reference goes to the pool, so an action nobody retains dies when the pool drains.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

// --- FiniteTimeAction ---------------------------------------------------------------------------

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    // Without this flag a zero-length action would read as done before its first step, and its
    // update would never run.
    started_ = false;
}

void FiniteTimeAction::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    // A zero duration jumps straight to 1 instead of dividing by zero. With a duration of 0.5 and
    // 0.6 elapsed, t is capped at 1 and overflow() gives the remaining 0.1.
    const double t = duration_ <= 0 ? 1.0 : std::min(1.0, elapsed_ / duration_);
    update(static_cast<float>(t));
}

bool FiniteTimeAction::isDone() const {
    return started_ && elapsed_ + kTimeEpsilon >= duration_;
}

double FiniteTimeAction::overflow() const {
    return std::max(0.0, elapsed_ - duration_);
}

DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime();
    action->duration_ = std::max(0.0f, seconds);
    return autoreleased(action);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new CallFunc();
    action->callback_ = std::move(callback);
    return autoreleased(action);
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float) {
    if (called_) return;
    // Set before the call, so an update from within the callback cannot run it a second time. Only
    // a new start clears it.
    called_ = true;
    if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    auto* action = new CallFuncN();
    action->callback_ = std::move(callback);
    return autoreleased(action);
}

void CallFuncN::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called_ = false;
}

void CallFuncN::update(float) {
    if (called_) return;
    called_ = true;
    if (callback_) callback_(target_);
}

// --- Sequence -----------------------------------------------------------------------------------

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    auto* sequence = new Sequence();
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        // One reference per list entry, given back in the destructor; an action listed twice is
        // retained twice.
        action->retain();
        sequence->actions_.push_back(action);
        sequence->duration_ += action->getDuration();
    }
    return autoreleased(sequence);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

// A 0.5 s delay followed by a callback, stepped by 0.6, finishes the delay, starts the callback
// action and steps it with the left-over 0.1, all in this call.
void Sequence::step(float dt) {
    started_ = true;
    double slice = dt;
    // Time left over by a finished action flows into the next one within the same frame.
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* action = actions_[current_];
        // A callback run by the step may drop other references to this action, which is still
        // needed for isDone and overflow.
        RefPtr<FiniteTimeAction> keep(action);
        action->step(static_cast<float>(slice));
        if (!action->isDone() || !target_) return;
        slice = action->overflow();
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
    }
}

// Decided by position, not time, so an empty sequence is done after its first step.
bool Sequence::isDone() const {
    return started_ && current_ >= actions_.size();
}

void Sequence::stop() {
    if (current_ < actions_.size()) actions_[current_]->stop();
    FiniteTimeAction::stop();
}

// --- RepeatForever ------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* repeat = new RepeatForever();
    repeat->inner_ = action;
    if (action) action->retain();
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    inner_->step(dt);
    // An instant inner action repeats once per frame, never in a tight loop.
    if (inner_->isDone() && target_) {
        const double left = inner_->getDuration() > 0 ? inner_->overflow() : 0.0;
        inner_->startWithTarget(target_);
        // Keeps the rhythm: a 1 s action that reached 1.02 restarts at 0.02. There is one restart
        // per step, so a larger backlog carries over to later frames.
        if (left > 0) inner_->step(static_cast<float>(left));
    }
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

// --- ActionManager ------------------------------------------------------------------------------

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Entry entry;
    entry.action = action;
    entry.target = target;
    entry.owner = target;
    entry.startedThisFrame = inFrame_;
    entries_.push_back(std::move(entry));
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& entry : entries_) {
        if (entry.action.get() == action && !entry.removed) {
            // Marked rather than erased, because a callback may get here while update is walking
            // the list by index.
            entry.removed = true;
            action->stop();
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (Entry& entry : entries_) {
        if (entry.owner == target && !entry.removed) {
            entry.removed = true;
            entry.action->stop();
        }
    }
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == target && !e.removed; }));
}

void ActionManager::update(float dt) {
    inFrame_ = false;
    // Actions added by callbacks land beyond this count and wait for the next update. The second
    // bound covers a clear() during the loop.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target.get();
        if (!target) {
            entries_[i].removed = true;
            continue;
        }
        // Only this frame's step starts at the frame's time: a node paused now counts its next
        // frames whole once it runs again.
        const bool startedThisFrame = entries_[i].startedThisFrame;
        entries_[i].startedThisFrame = false;
        if (!target->isActive()) continue;
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> keepAlive(target);
        // A zero step still marks the action as started, so an instant one fires now.
        action->step(startedThisFrame ? 0.0f : dt);
        // The step may have removed this entry or emptied the list, so both are checked again
        // before stopping.
        if (i < entries_.size() && !entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::clear() {
    entries_.clear();
}

}  // namespace engine
