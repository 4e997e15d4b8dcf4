// The runner's default scenario: the built-in replies of its loopback server and the script that
// plays the app along its main road, as far as the screens built so far reach.
#pragma once

#include <string_view>

namespace ulvet::run {

// The replies file the runner uses when it is given neither --api-base nor --replies.
std::string_view defaultReplies();
// The script the runner plays when it is given none.
std::string_view defaultScript();

}  // namespace ulvet::run
