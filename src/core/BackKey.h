// The back key of the screens: a listener that acts when the device back key is released, and the
// root screens' toast: a first press shows "press again to exit" for 2 s, a second press while it
// shows ends the app.
#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/Node.h"

namespace ulvet {

// Registers a keyboard listener on `screen` that calls `onBack` when the back key (code 6) is
// released; other keys and presses do nothing.
engine::EventListenerKeyboard* listenForBackKey(engine::Node* screen, std::function<void()> onBack);

// A root screen's StartBMsg. `endToast` runs 2 s later with the band (a screen passes its EndBMsg);
// without one the band is removed from the screen.
void startBackToast(engine::Node* screen, std::function<void(engine::Node* band)> endToast = {});
// A root screen's EndBMsg: removes the toast (child 33) from the screen.
void endBackToast(engine::Node* screen);

}  // namespace ulvet
