#include "engine/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

namespace {
// Frame boundaries fall on whole multiples of the delay; app time is a sum of 1/60 s steps whose
// rounding may land a hair before one, which must still count as reaching it.
constexpr double kBoundarySlack = 1e-4;
}  // namespace

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = std::max(0.0f, delayPerUnit);
    animation->loops_ = loops;
    animation->autorelease();
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new Animate();
    action->animation_ = animation;
    action->duration_ = animation->getDuration();
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    currentFrame_ = -1;
    Sprite* shown = sprite();
    originalFrame_ = shown ? shown->getSpriteFrame() : nullptr;
}

void Animate::update(float t) {
    Sprite* shown = sprite();
    const auto& frames = animation_->getFrames();
    if (!shown || frames.empty()) return;
    const std::size_t count = frames.size();
    const double loops = std::max(1u, animation_->getLoops());
    // Position in frames across all loops; the very end (t = 1) shows the last frame.
    const double position =
        std::floor(static_cast<double>(t) * loops * static_cast<double>(count) + kBoundarySlack);
    const auto step = static_cast<std::size_t>(std::max(0.0, position));
    const std::size_t index = t >= 1.0f ? count - 1 : std::min(step % count, count - 1);
    if (static_cast<int>(index) == currentFrame_) return;
    currentFrame_ = static_cast<int>(index);
    shown->setSpriteFrame(frames[index].get());
}

void Animate::stop() {
    if (Sprite* shown = sprite(); shown && animation_->getRestoreOriginalFrame() && originalFrame_) {
        shown->setSpriteFrame(originalFrame_.get());
    }
    originalFrame_.reset();
    FiniteTimeAction::stop();
}

}  // namespace engine
