// The member's sign-in as the request core keeps it. Acting on the host's logout ends it: a reply
// to a request sent before then is dropped before its screen's handler runs, and the screen that
// was running then sends nothing more. So no late reply signs the member in again, stores a token
// or member data, or opens a screen over the sign-in screen that follows the logout. Screens do
// nothing for it: they send through sendApiRequest and poll the logout through QV_Header::GetLogout.
#pragma once

#include <cstdint>

namespace engine {
class Node;
}

namespace ulvet {

// Ends the current sign-in; the screen running now is the one the member logged out of. It is
// paused whole: it takes no further touch or key and runs no timer until it is replaced.
void endSignIn();
// The current sign-in: a request carries the one it was sent in, and its reply is handled only in it.
std::uint64_t signInGeneration();
// True when `node` lies in the screen that was running when the last sign-in ended.
bool leftAtLogout(const engine::Node* node);

}  // namespace ulvet
