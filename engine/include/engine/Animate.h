// Frame animation: an Animation is a list of sprite frames shown for a fixed delay each; Animate
// is the action that plays it on a sprite (wrap it in RepeatForever for an endless loop). Frame i
// shows from i x delay to (i + 1) x delay after the start, as frames of app time go by.
#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite;

class Animation : public Ref {
public:
    // Null frames are left out. `loops` plays the list that many times in one run of the action.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    void addSpriteFrame(SpriteFrame* frame);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite gets its former frame back when the animation stops.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // frames x delay x loops.
    float getDuration() const;

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class Animate : public FiniteTimeAction {
public:
    // Null without an animation.
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // The index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

private:
    Animate() = default;
    // The target as a sprite; null when it is none or the action stopped.
    Sprite* sprite() const { return target_ ? sprite_ : nullptr; }

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    // The target's type is looked up once a start, not on every frame of a spinner.
    Sprite* sprite_ = nullptr;
    int currentFrame_ = -1;
};

}  // namespace engine
