// The director owns the running scene, the view, the clock and the per-frame work. One frame:
// apply a pending scene replacement, run the frame services (delivery of finished HTTP replies),
// run timers, run actions, drain the autorelease pool. Time is virtual: each frame advances the
// clock by the animation interval, so tests and the runner move time themselves.
#pragma once

#include <functional>
#include <vector>

#include "engine/Action.h"
#include "engine/Event.h"
#include "engine/GLView.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Scene;

class Director {
public:
    static Director* getInstance();
    static bool hasInstance();
    // Tears everything down (scene, timers, actions, listeners, pool) for a fresh start. The
    // same teardown runs when the process ends without a reset.
    static void reset();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSize() const { return getVisibleSize(); }

    // Runs the first scene at once.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame; the rest of the current event still runs on
    // the old scene. A null scene is refused.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getNextScene() const { return next_.get(); }

    // Ends the application: recorded, and the frame loop stops.
    void end();
    bool isEnded() const { return ended_; }
    // Going to the background stops the loop; no timer, action or reply callback runs.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = !ended_; }
    bool isAnimating() const { return animating_; }

    // Runs one frame when the loop is running; returns false when it is not.
    bool mainLoop();
    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return frames_; }

    // Work run at the start of each frame, before timers (the HTTP client's delivery). Services
    // are process-wide and survive `reset`.
    static void addFrameService(std::function<void()> service);

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actions_; }
    EventDispatcher* getEventDispatcher() { return &events_; }

private:
    Director() = default;
    ~Director();
    void applyPendingScene();
    void tearDown();

    // Declared first so they are destroyed last: nodes leave them as they die.
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    RefPtr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool displayStats_ = true;
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    bool ended_ = false;
    double totalTime_ = 0;
    unsigned long frames_ = 0;
};

}  // namespace engine
