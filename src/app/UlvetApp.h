// The application object the platform drives: at launch it sets up the view and timing, resets the
// shared state, loads the busy animation's frames and runs the first screen; going to the
// background and back only stops and restarts the frame loop.
#pragma once

#include "engine/Application.h"

namespace ulvet {

class UlvetApp final : public engine::Application {
public:
    UlvetApp() = default;
    ~UlvetApp() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};

// The object the native entry made last, or null.
UlvetApp* heldApplication();
// Destroys the held object (drivers that start the app again in one process).
void releaseApplication();

}  // namespace ulvet

// Called by the platform's load hook when the host activity loads the library (here by the runner and
// the test kit): logs one line and makes a new application object, replacing and destroying the old.
extern "C" void ulvet_native_entry(void* env);
