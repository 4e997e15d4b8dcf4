/*
 * Keeps a pointer to the application constructed last, through which the platform entry points
 * drive it. Without a live application, launch returns false and the background and foreground
 * calls do nothing.
 */
#include "engine/Application.h"

#include "engine/Director.h"

namespace engine {

namespace {
Application* liveApplication = nullptr;
}

Application::Application() {
    liveApplication = this;
}

Application::~Application() {
    // A newer application may have taken over the pointer; destroying the older one must not clear
    // it.
    if (liveApplication == this) liveApplication = nullptr;
}

Application* Application::getInstance() {
    return liveApplication;
}

namespace platform {

bool launch(std::optional<Size> screen) {
    Application* app = Application::getInstance();
    if (!app) return false;
    app->initGLContextAttrs();
    // The view is set first, so applicationDidFinishLaunching already sees the requested frame
    // size.
    if (screen) Director::getInstance()->setOpenGLView(GLView::createWithFrameSize("", *screen));
    return app->applicationDidFinishLaunching();
}

void enterBackground() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void enterForeground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace platform
}  // namespace engine
