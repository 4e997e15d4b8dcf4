// The host's logout, as the screens that tick while a member is signed in poll it (the home
// screen, the personal-details page and the three send screens).
#pragma once

namespace ulvet {

// Asks the host whether it wants a logout (QV_Header::GetLogout, which ends the sign-in). When it
// does, the phone-number login replaces the running screen and the answer is true: the caller's
// screen is going, and nothing more of its tick may send or open anything.
bool leaveOnHostLogout();

}  // namespace ulvet
