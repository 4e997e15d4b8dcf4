// Reply bodies in the app's envelope, as the server sends them.
#pragma once

#include <string>
#include <string_view>

namespace testkit {

// {"success": false, "error": {"message": MESSAGE}}: a refusal the app shows with its message.
std::string refusal(std::string_view message);

}  // namespace testkit
