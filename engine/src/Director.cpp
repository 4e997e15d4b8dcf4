#include "engine/Director.h"

#include <memory>

#include "engine/Scene.h"

namespace engine {

namespace {
std::unique_ptr<Director>& holder() {
    static std::unique_ptr<Director> director;
    return director;
}

std::vector<std::function<void()>>& frameServices() {
    static std::vector<std::function<void()>> services;
    return services;
}
}  // namespace

Director* Director::getInstance() {
    auto& director = holder();
    if (!director) director.reset(new Director());
    return director.get();
}

bool Director::hasInstance() { return holder() != nullptr; }

void Director::reset() {
    auto& director = holder();
    if (!director) return;
    if (Scene* scene = director->running_.get()) {
        RefPtr<Scene> keep(scene);
        scene->onExit();
        scene->cleanup();
    }
    director->running_.reset();
    director->next_.reset();
    AutoreleasePool::instance().drain();
    director->scheduler_.clear();
    director->actions_.clear();
    director->events_.clear();
    director->view_.reset();
    AutoreleasePool::instance().drain();
    director.reset();
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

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

void Director::addFrameService(std::function<void()> service) { frameServices().push_back(std::move(service)); }

bool Director::mainLoop() {
    if (!animating_ || ended_) return false;
    const float dt = static_cast<float>(interval_);
    ++frames_;
    totalTime_ += interval_;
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
