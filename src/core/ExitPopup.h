// The exit pop-up of the root screens (login page, home, swap, QR and settings tabs): "exit Ulvet?"
// with OK and Cancel over a dim backdrop that takes every other tap. The buttons report to the
// screen's own callback with their tags (ScreenTag::ExitOk, ScreenTag::ExitCancel); the screen ends
// the app or removes the pop-up itself.
#pragma once

#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace ulvet {

// Removes an open pop-up (child ScreenTag::ExitPopup) and adds a new one at z 999.
void showExitPopup(engine::Node* screen, const engine::MenuItem::Callback& onButton);

// Cancel: removes the pop-up with clean-up when it is there.
void closeExitPopup(engine::Node* screen);

}  // namespace ulvet
