// What the two sign-in screens (ID and password, phone number) share of a successful "socialLogin"
// reply: its token replaces the previous member's (and with it the previous member's account
// record), and its next step opens the display-name screen or the PIN pad, or leaves the chain of
// a complete account to the screen. A reply the sign-in cannot go on with ends it with the
// check-information text.
#pragma once

#include <string_view>

#include "core/QV_Header.h"
#include "engine/Json.h"
#include "engine/Node.h"

namespace ulvet {

// The "next_step" values of a successful sign-in reply.
namespace SignInStep {
inline constexpr int ChooseName = 1;  // 1 or 2
inline constexpr int ChooseNameToo = 2;
inline constexpr int SetPin = 3;  // 3 or 4
inline constexpr int SetPinToo = 4;
inline constexpr int AccountComplete = 5;
}  // namespace SignInStep

// How the display-name screen is opened: as created, or with its name layout (SetType(0)).
enum class NameScreenLayout { AsCreated, NameLayout };

// Stores the payload's "token" and clears the previous member's account record (myInfo,
// pushEnabled). A missing or empty token, or one of 100 characters or more, is refused: false,
// and nothing changes.
bool takeSignInToken(QV_Header& shared, const engine::json::Value& payload);

// The payload's "next_step" as atoi reads it; missing, empty or not a text gives 0.
int signInNextStep(const engine::json::Value& payload);

// Follows a successful "socialLogin" reply received by `screen`: takes the token, then by the next
// step replaces the running screen with the display-name screen (1, 2) or the PIN pad in
// PassMode::SetPin (3, 4). True for step 5: the account is complete, the busy overlay stays up and
// the screen runs its own chain. A refused token or any other step hides the screen's busy overlay
// and shows the check-information text; the screen stays usable.
bool followSignInReply(engine::Node* screen, const engine::json::Value& payload, NameScreenLayout layout);

// The end of a complete account's chain on `screen`: the home screen replaces it (the busy overlay
// goes with it). When the home screen cannot be built, the sign-in ends as above: overlay hidden,
// the check-information text, the screen usable.
void openHomeAfterSignIn(engine::Node* screen);

}  // namespace ulvet
