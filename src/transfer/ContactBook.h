// What the recipient screen's contacts mode lists, as plain lines from the top of a list: the
// phone book in its two sections (members, then non-members) or the matches of a search, and the
// device names shown for recent recipients. The screen builds nodes only for the lines in view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"
#include "engine/Json.h"

namespace ulvet::contacts {

inline constexpr float kRowHeight = 119;
inline constexpr float kCaptionHeight = 30;
// A phone-book row's tag is its contact index plus 100; tags from 10000 on are recent rows, so
// the last contact that gets a row is index 9899.
inline constexpr int kRowTagBase = 100;
inline constexpr int kRecentTagBase = 10000;
inline constexpr int kContactsWithRows = kRecentTagBase - kRowTagBase;

// One line of a list. A caption's `top` is its centre's distance from the list's top; a row's is
// the distance of its own top edge.
struct ListLine {
    bool caption = false;
    std::string name;  // a caption's text
    std::string phone;
    int tag = 0;
    float top = 0;
};

struct ListLayout {
    std::vector<ListLine> lines;
    int rows = 0;
    float height = 0;
};

// Text `field` of element `index` of the contact document's "payload" ("" when missing).
std::string contactField(const engine::json::ParseResult& contacts, std::int32_t index,
                         std::string_view field);

// Whether recent slot `slot` holds an entry: it lies below the count there is.
bool recentSlotInUse(int slot);

// `format` with its "%d" replaced by the count, as the list captions show it.
std::string withCount(std::string_view format, std::size_t count);

// The phone book without a search: the member rows under their caption, then the non-member rows
// under theirs; a section without contacts has no caption.
ListLayout sectionedPhoneBook(const std::vector<_J_MYPHONELIST>& members,
                              const std::vector<_J_MYPHONELIST>& nonMembers, int language);

// The first `count` elements of the host's "payload" whose "name" or "phone" holds `searchText`.
ListLayout searchMatches(const engine::json::Value& payload, std::size_t count, std::string_view searchText);

// For each recent slot below `count`, the "name" of the first payload element whose "phone", its
// dashes removed and cut at a leading calling code, equals the slot's phone; slots without one keep
// their name.
void showDeviceNames(const engine::json::Value& payload, std::string* names, const std::string* phones,
                     int count);

}  // namespace ulvet::contacts
