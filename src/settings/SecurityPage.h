// The page the security screens (the level menu, the phone verification, the ID photos) are built
// on: a white layer of the visible size with the background picture, and a white header bar with
// the back button (tag 0) and a black title.
#pragma once

#include <string>

#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace ulvet {

engine::LayerColor* securityPage(const std::string& title, float titleSize,
                                 engine::MenuItem::Callback onBack);

}  // namespace ulvet
