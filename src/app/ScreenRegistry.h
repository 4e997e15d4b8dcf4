// The app's screens by class name, for what opens a screen by name: the core's hand-offs
// (core/OpenScreen.h, through installScreenRegistry), a deep link, the runner's `open NAME`. Each screen
// class adds its one row to the table in ScreenRegistry.cpp; a table rather than self-registration, so no
// screen's object file can be dropped by the linker for being unreferenced.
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

// Lets the core build screens by name (core/OpenScreen.h) from this table. The app does it at
// start-up; a test that runs screens without starting the app does it itself.
void installScreenRegistry();

}  // namespace ulvet
