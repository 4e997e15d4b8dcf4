// Lifetime control of the shared state object for drivers that start the app several times in one
// process (tests, the runner): the app itself never destroys it.
#pragma once

namespace ulvet {

// Destroys the shared object, if any; the next QV_Header::g creates a fresh one.
void discardSharedState();

}  // namespace ulvet
