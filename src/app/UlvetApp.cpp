#include "app/UlvetApp.h"

#include <memory>

#include "app/ScreenRegistry.h"
#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "signin/HelloWorld2.h"

namespace ulvet {

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1680;

// Destroyed by static destruction when the library goes, taking the application object with it.
std::unique_ptr<UlvetApp> holder;

}  // namespace

void UlvetApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool UlvetApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("Ulvet");
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);

    // The first screen reads the language and the timer frames while it is being built.
    QV_Header::g()->Init();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/Loading.plist");

    director->runWithScene(HelloWorld2::createScene());
    return true;
}

void UlvetApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void UlvetApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

UlvetApp* heldApplication() {
    return holder.get();
}

void releaseApplication() {
    holder.reset();
}

}  // namespace ulvet

extern "C" void ulvet_native_entry(void* env) {
    (void)env;
    engine::log(engine::kLogDebug, "main", "ulvet_native_entry");
    // Screens hand off to other subsystems' screens by name from the first frame on.
    ulvet::installScreenRegistry();
    // The new object exists before the old one goes, so the engine always has a live application.
    std::unique_ptr<ulvet::UlvetApp> previous =
        std::exchange(ulvet::holder, std::make_unique<ulvet::UlvetApp>());
}
