// The app's screens by class name, for what opens a screen from outside the app's own buttons (a
// deep link, the runner's `open NAME`). Each screen class adds its one row to the table.
#pragma once

#include <span>
#include <string_view>

namespace engine {
class Scene;
}

namespace ulvet {

// A screen's `createScene`: a new screen, or null when its initialisation failed.
using ScreenFactory = engine::Scene* (*)();

struct ScreenEntry {
    std::string_view name;
    ScreenFactory create;
};

// Every registered screen, in the order of the table.
std::span<const ScreenEntry> registeredScreens();
// The factory of the screen class `name` (exact, case-sensitive), or null.
ScreenFactory findScreen(std::string_view name);

}  // namespace ulvet
