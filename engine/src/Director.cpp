#include "engine/Director.h"

#include "engine/Scene.h"

namespace engine {

namespace {
// A plain pointer, readable at every point of static destruction: nodes that other statics free
// after the director has gone must see that it has gone.
Director* instance = nullptr;

// Ends the director with the process when no reset came first. Made with the first director, so
// statics made later (holding scenes of their own) are destroyed before it.
struct TeardownAtExit {
    ~TeardownAtExit() { Director::reset(); }
};

std::vector<std::function<void()>>& frameServices() {
    static std::vector<std::function<void()>> services;
    return services;
}
}  // namespace

Director* Director::getInstance() {
    if (!instance) {
        static TeardownAtExit teardownAtExit;
        instance = new Director();
    }
    return instance;
}

bool Director::hasInstance() {
    return instance != nullptr;
}

void Director::reset() {
    // The instance stays reachable while it tears down: dying nodes leave its services.
    delete instance;
    instance = nullptr;
}

Director::~Director() {
    tearDown();
}

void Director::tearDown() {
    if (RefPtr<Scene> scene = running_) {
        scene->onExit();
        scene->cleanup();
    }
    running_.reset();
    next_.reset();
    AutoreleasePool::instance().drain();
    scheduler_.clear();
    actions_.clear();
    events_.clear();
    view_.reset();
    AutoreleasePool::instance().drain();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : GLView::kDefaultFrameSize;
}

void Director::runWithScene(Scene* scene) {
    if (!scene || running_) return;
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    next_ = scene;
}

void Director::applyPendingScene() {
    if (!next_) return;
    RefPtr<Scene> incoming = std::move(next_);
    next_.reset();
    if (RefPtr<Scene> outgoing = running_) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    running_ = incoming;
    incoming->onEnter();
}

void Director::end() {
    ended_ = true;
    animating_ = false;
}

void Director::addFrameService(std::function<void()> service) {
    frameServices().push_back(std::move(service));
}

bool Director::mainLoop() {
    if (!animating_ || ended_) return false;
    const float dt = static_cast<float>(interval_);
    ++frames_;
    totalTime_ += interval_;
    actions_.beginFrame();
    applyPendingScene();
    for (auto& service : frameServices()) {
        if (animating_) service();
    }
    scheduler_.update(dt);
    actions_.update(dt);
    AutoreleasePool::instance().drain();
    return true;
}

}  // namespace engine
