// How core pieces hand off to a screen: by its class name, through the app's screen registry.
// The registry lives above the subsystems (src/app), so the core never includes a screen and a
// screen of any subsystem can be opened from here.
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace ulvet {

// A new screen of the registered class `name` (exact, case-sensitive); null when no such class is
// registered or its initialisation failed. Defined with the registry.
engine::Scene* createScreen(std::string_view name);

// Replaces the running screen with `next` from the next frame on; a null screen (one that could not
// be built) leaves the running screen in place.
void replaceRunningScreen(engine::Scene* next);

// Replaces the running screen with a new `name` screen, from the next frame on. False, and the
// running screen stays, when it cannot be built.
bool replaceWithScreen(std::string_view name);

}  // namespace ulvet
