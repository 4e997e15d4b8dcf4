// The app-version rule of the screens that check the server's version at creation: the reply's
// "version" text, read as "ver" and that text, must equal "ver" and the app's own version exactly.
#pragma once

#include <string>

#include "engine/Json.h"

namespace ulvet {

// True when the getVersion payload names this app's version. A payload that is no object, or a
// "version" that is missing or not text, counts as the empty text and so never matches.
bool isAcceptedVersion(const engine::json::Value& payload);

// The version label of those screens: "ver" and the app's own version.
std::string appVersionLabel();

}  // namespace ulvet
