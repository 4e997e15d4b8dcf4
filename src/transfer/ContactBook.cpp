/*
 * Turns contact data into flat lists of positioned lines and finds names for phone numbers. Both
 * list functions feed a LayoutBuilder, which places a line by what it has placed so far, so the
 * order of the calls is the order on screen and finish() comes last. A row's tag is made from the
 * contact's index, not from its place in the list, so a tapped row leads back to its contact
 * however the list was filtered. Nothing is kept between calls; only recentSlotInUse reads shared
 * state, the QV_Header.
 */
#include "transfer/ContactBook.h"

#include <algorithm>

#include "core/ContactNumber.h"
#include "core/QV_Header.h"
#include "core/Texts.h"

namespace ulvet::contacts {

namespace {

// Rows go below the caption offset `captions` and `rows` rows already placed.
class LayoutBuilder {
public:
    void addCaption(std::string text) {
        // The height is added first, so the next row starts below this caption, whose centre then
        // lies 13 above that row. The first caption gets 30 - 13 = 17; one that follows a caption
        // and two rows gets 60 + 238 - 13 = 285.
        captions_ += kCaptionHeight;
        ListLine line;
        line.caption = true;
        line.name = std::move(text);
        line.top = topOfNextRow() - 13;
        layout_.lines.push_back(std::move(line));
    }
    void addRow(int index, const std::string& name, const std::string& phone) {
        // A refused contact takes no space: the rows after it close up.
        if (index < 0 || index >= kContactsWithRows) return;
        layout_.lines.push_back(
            {.name = name, .phone = phone, .tag = index + kRowTagBase, .top = topOfNextRow()});
        ++layout_.rows;
    }
    ListLayout finish() {
        layout_.height = topOfNextRow();
        return std::move(layout_);
    }

private:
    float topOfNextRow() const { return captions_ + kRowHeight * static_cast<float>(layout_.rows); }

    ListLayout layout_;
    float captions_ = 0;
};

}  // namespace

std::string contactField(const engine::json::ParseResult& contacts, std::int32_t index,
                         std::string_view field) {
    const engine::json::Value& payload = engine::json::array(contacts.root(), "payload");
    if (index < 0 || static_cast<std::size_t>(index) >= payload.Size()) return {};
    return engine::json::text(payload[static_cast<rapidjson::SizeType>(index)], field);
}

bool recentSlotInUse(int slot) {
    const QV_Header* shared = QV_Header::g();
    return slot >= 0 && slot < std::min(shared->recentCount, QV_Header::kMaxRecent);
}

std::string withCount(std::string_view format, std::size_t count) {
    std::string text(format);
    // Only the first "%d" is replaced; a format without one comes back unchanged.
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(count));
    return text;
}

ListLayout sectionedPhoneBook(const std::vector<_J_MYPHONELIST>& members,
                              const std::vector<_J_MYPHONELIST>& nonMembers, int language) {
    LayoutBuilder builder;
    const auto addSection = [&](const std::vector<_J_MYPHONELIST>& section, std::string_view format) {
        if (section.empty()) return;
        builder.addCaption(withCount(format, section.size()));
        for (const _J_MYPHONELIST& contact : section)
            builder.addRow(contact.index, contact.name, contact.phone);
    };
    addSection(members, byLanguage(language, "가입된 연락처(%d명)", "Join(%d person)", "加入联系人（%d人）"));
    addSection(nonMembers, byLanguage(language, "미가입된 연락처(%d명)", "Not registered(%d person)",
                                      "未注册联系人（%d人）"));
    return builder.finish();
}

ListLayout searchMatches(const engine::json::Value& payload, std::size_t count, std::string_view searchText) {
    LayoutBuilder builder;
    if (!payload.IsArray()) return builder.finish();
    const std::size_t end = std::min<std::size_t>(count, payload.Size());
    for (std::size_t i = 0; i < end && i < static_cast<std::size_t>(kContactsWithRows); ++i) {
        const engine::json::Value& element = payload[static_cast<rapidjson::SizeType>(i)];
        const std::string name = engine::json::text(element, "name");
        const std::string phone = engine::json::text(element, "phone");
        if (name.find(searchText) != std::string::npos || phone.find(searchText) != std::string::npos) {
            // The row is numbered by its element in the payload, not by its rank among the
            // matches: a lone match at element 7 gets tag 107.
            builder.addRow(static_cast<int>(i), name, phone);
        }
    }
    return builder.finish();
}

void showDeviceNames(const engine::json::Value& payload, std::string* names, const std::string* phones,
                     int count) {
    if (count <= 0 || !payload.IsArray()) return;
    // Marks the slots already named, so the first matching element wins and a later one with the
    // same phone cannot overwrite it.
    std::vector<bool> found(static_cast<std::size_t>(count), false);
    int left = count;
    std::string number;
    for (const engine::json::Value& element : payload.GetArray()) {
        cutAtCallingCode(engine::json::text(element, "phone"), number);
        for (int slot = 0; slot < count; ++slot) {
            // The slot loop goes on after a match, because two slots may hold the same phone and
            // both take the name.
            if (found[static_cast<std::size_t>(slot)] || phones[slot] != number) continue;
            found[static_cast<std::size_t>(slot)] = true;
            names[slot] = engine::json::text(element, "name");
            --left;
        }
        if (left == 0) return;
    }
}

}  // namespace ulvet::contacts
