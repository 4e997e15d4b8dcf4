/*
 * Reads member ids and statuses from a parsed reply, keeping the last usable id seen.
 */
#include "core/MemberReply.h"

#include <string_view>

#include "core/ContactNumber.h"

namespace ulvet {

void takeMemberId(const engine::json::Value& element, std::int64_t& id) {
    const engine::json::Value* value = engine::json::find(element, "id");
    if (!value) return;
    if (value->IsString()) {
        id = contactNumberValue(std::string_view(value->GetString(), value->GetStringLength()));
    } else if (value->IsInt64()) {
        id = value->GetInt64();
    }
}

bool isMemberAnswer(const engine::json::Value& payload) {
    if (!payload.IsArray()) return false;
    std::int64_t id = 0;
    bool hasStatus = false;
    for (const engine::json::Value& element : payload.GetArray()) {
        // Overwritten on each turn, while the id carries over: an element with id 5 and a status,
        // followed by one without either, gives id 5 but no status, so the answer is false.
        hasStatus = !engine::json::text(element, "status").empty();
        takeMemberId(element, id);
    }
    return id != 0 && hasStatus;
}

}  // namespace ulvet
