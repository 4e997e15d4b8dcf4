// Phone books for the benchmarks, as the host's contact list gives them: contact i is named
// "<name> i" and has the number "010-BBBB-NNNN", whose blocks count on from `firstBlock`, so that
// every number is different.
#pragma once

#include <string>
#include <string_view>

namespace ulvet::bench {

// The number of contact `contact`.
std::string phoneOf(int contact, int firstBlock = 0);
// The host's contact list of `count` contacts: {"payload":[{"name":..., "phone":...}, ...]}.
std::string phoneBookJson(int count, std::string_view name = "Contact", int firstBlock = 0);

}  // namespace ulvet::bench
