// How a screen hands off to the next: the one way to replace the running screen, and the way to
// build a screen of another subsystem by its name. The names are resolved by the app's screen
// registry (src/app), which installs itself here at start-up: the core links against no screen, and a
// subsystem opens another one's screens without including them.
#pragma once

#include <string_view>

#include "core/ScreenNames.h"

namespace engine {
class Scene;
}

namespace ulvet {

// Makes a new screen of the registered class `name`; null when there is none or its
// initialisation failed.
using ScreenMaker = engine::Scene* (*)(std::string_view name);

// Installs the registry's maker (the app does at start-up); null uninstalls it.
void setScreenMaker(ScreenMaker maker);

// A new `name` screen; null when it cannot be built or no registry is installed.
engine::Scene* createScreen(ScreenName name);

// Replaces the running screen with `next` from the next frame on. A null screen (one that could
// not be built) is refused: false, and the running screen stays.
bool replaceRunningScreen(engine::Scene* next);
// The same with a new `name` screen.
bool replaceRunningScreen(ScreenName name);

}  // namespace ulvet
