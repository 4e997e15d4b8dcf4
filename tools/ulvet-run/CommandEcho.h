// How a person's output echoes a script command as it starts. A command that carries a secret is
// echoed with it masked unless the runner was asked to show secrets: the text typed into a box
// that holds a secret (or into a box the PATH does not find), and the key of the PIN pad that a tap
// presses, since its label is the digit it enters (and, for `tap-at` and `drag`, so is the point).
#pragma once

#include <string>
#include <string_view>

#include "Script.h"

namespace engine {
class Node;
}

namespace ulvet::run {

// The key of a PIN pad whose label is a digit, when `node` is that key or lies in it; else null.
const engine::Node* pinPadDigitKey(const engine::Node& node);

// The command line `line` of `command` as the echo shows it, the running screen as it is now.
std::string echoedCommand(const Command& command, std::string_view line, bool showSecrets);

}  // namespace ulvet::run
