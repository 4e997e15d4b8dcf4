/*
 * Makes phone books as JSON text, with phoneBookJson writing the contacts in order and taking each
 * number from phoneOf.
 */
#include "support/PhoneBook.h"

#include <cstdio>

namespace ulvet::bench {

std::string phoneOf(int contact, int firstBlock) {
    char phone[32];
    // Contact 12345 with first block 7 becomes 010-0008-2345: the middle block goes up every 10000
    // contacts.
    std::snprintf(phone, sizeof phone, "010-%04d-%04d", firstBlock + contact / 10000, contact % 10000);
    return phone;
}

std::string phoneBookJson(int count, std::string_view name, int firstBlock) {
    std::string json = R"({"payload":[)";
    for (int i = 0; i < count; ++i) {
        if (i) json += ',';
        json += R"({"name":")";
        json += name;
        json += ' ' + std::to_string(i) + R"(","phone":")" + phoneOf(i, firstBlock) + R"("})";
    }
    return json + "]}";
}

}  // namespace ulvet::bench
