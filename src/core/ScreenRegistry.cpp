#include "core/ScreenRegistry.h"

#include <array>

#include "signin/HelloWorld2.h"

namespace ulvet {

namespace {

// One row per screen class; later screens add theirs here.
constexpr std::array kScreens = {
    ScreenEntry{"HelloWorld2", &HelloWorld2::createScene},
};

}  // namespace

std::span<const ScreenEntry> registeredScreens() {
    return kScreens;
}

ScreenFactory findScreen(std::string_view name) {
    for (const ScreenEntry& entry : kScreens) {
        if (entry.name == name) return entry.create;
    }
    return nullptr;
}

}  // namespace ulvet
