// The app's own version, compared with the server's at start-up.
#pragma once

namespace ulvet {
inline constexpr const char* kAppVersion = "1.02.7";
}
