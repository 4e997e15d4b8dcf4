// The application base that the platform drives: context attributes before the view exists,
// launching finished once the view is there, and the trips to the background and back. The
// platform functions below play the phone's part here: the runner and the test kit call them.
#pragma once

#include <optional>

#include "engine/Geometry.h"

namespace engine {

class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The live application object, or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

namespace platform {

// Starts the live application: asks for its context attributes, gives the director a view of
// `screen` pixels when the platform provides one (as a phone does; nullopt leaves the app to make
// its own), then reports launching finished. Returns what the application returned.
bool launch(std::optional<Size> screen);
void enterBackground();
void enterForeground();

}  // namespace platform
}  // namespace engine
