// Reading the server's answer to "checkJoin": a "payload" array of elements with an "id" (the
// member's number, as text or as an integer) and a "status". The contact sync and the recipient
// screen's member check read the ids the same way.
#pragma once

#include <cstdint>

#include "engine/Json.h"

namespace ulvet {

// Sets `id` from the element's "id" when it is a text (read as a decimal number) or an integer;
// any other "id", or none, leaves `id` as it was.
void takeMemberId(const engine::json::Value& element, std::int64_t& id);

// Whether the answer for one number names a member: after the last element the id is not 0 and
// the last element's "status" text is not empty. An absent or empty "payload" is a non-member.
bool isMemberAnswer(const engine::json::Value& payload);

}  // namespace ulvet
