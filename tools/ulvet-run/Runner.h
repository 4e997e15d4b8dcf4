// The runner itself: sets up the package, the writable folder, the API server and the host stand-in,
// boots the app through its native entry, plays a script command by command and reports every
// event. Exit status: 0 played to the end, 1 could not start, 2 a script or usage error, 128 + N
// stopped by signal N (the temporary writable folder is removed all the same).
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Options.h"

namespace ulvet::run {

inline constexpr int kExitOk = 0;
inline constexpr int kExitCannotStart = 1;
inline constexpr int kExitScriptError = 2;
inline constexpr int kExitStoppedBySignal = 128;

// The whole run for argv[1..]; `input` is the script when it is "-".
int runnerMain(const std::vector<std::string>& arguments, std::istream& input, std::ostream& out,
               std::ostream& errors);

}  // namespace ulvet::run
