/*
 * Builds the reply by concatenation; the message goes in verbatim, unescaped.
 */
#include "support/Replies.h"

namespace testkit {

std::string refusal(std::string_view message) {
    return R"({"success": false, "error": {"message": ")" + std::string(message) + R"("}})";
}

}  // namespace testkit
