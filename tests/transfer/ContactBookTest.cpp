// The contacts mode's lines on their own: the two sections of the phone book, the search, the
// rows left out past the recent tags, and the device names of recent recipients.
#include <gtest/gtest.h>

#include "core/ValueSets.h"
#include "transfer/ContactBook.h"

namespace {

using ulvet::contacts::ListLayout;

// "caption@top" or "tag name phone@top" of every line.
std::vector<std::string> shown(const ListLayout& layout) {
    // The tops are cut to whole numbers, so a fraction in the layout would not show in the
    // expected texts. A caption prints no tag, which is how the tests tell it from a contact row.
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        const std::string top = "@" + std::to_string(static_cast<int>(line.top));
        lines.push_back(line.caption ? line.name + top
                                     : std::to_string(line.tag) + " " + line.name + " " + line.phone + top);
    }
    return lines;
}

// The index is the contact's position in the device list, and the layout turns it into the row's
// tag by adding 100.
_J_MYPHONELIST contact(const char* name, const char* phone, int index) {
    return {name, phone, index};
}

TEST(ContactBook, ThePhoneBookListsMembersThenNonMembersUnderTheirCaptions) {
    // Tags follow the index and not the order of the rows: 3, 0 and 7 give 103, 100 and 107. A
    // caption takes 30 and a row 119, so the first section ends at 30 + 2 * 119 = 268. The second
    // caption then stands at 268 + 17 = 285 and its first row at 268 + 30 = 298.
    const ListLayout layout =
        ulvet::contacts::sectionedPhoneBook({contact("김", "010-1", 3), contact("이", "010-2", 0)},
                                            {contact("박", "010-3", 7)}, UiLanguage::Korean);
    EXPECT_EQ(shown(layout),
              (std::vector<std::string>{"가입된 연락처(2명)@17", "103 김 010-1@30", "100 이 010-2@149",
                                        "미가입된 연락처(1명)@285", "107 박 010-3@298"}));
    // Captions are lines but do not count as rows.
    EXPECT_EQ(layout.rows, 3);
    EXPECT_FLOAT_EQ(layout.height, 3 * 119 + 2 * 30);

    // A section without contacts has no caption; the texts follow the language.
    EXPECT_EQ(shown(ulvet::contacts::sectionedPhoneBook({}, {contact("박", "1", 0)}, UiLanguage::English)),
              (std::vector<std::string>{"Not registered(1 person)@17", "100 박 1@30"}));
    EXPECT_TRUE(ulvet::contacts::sectionedPhoneBook({}, {}, UiLanguage::Chinese).lines.empty());
}

TEST(ContactBook, ContactsWhoseTagWouldReachTheRecentRangeGetNoRow) {
    // Index 9899 gives tag 9999, the last one below the recent rows, whose tags start at 10000.
    // Index 9900 would give 10000 and so gets no line, yet the caption still counts all three
    // contacts.
    const ListLayout book = ulvet::contacts::sectionedPhoneBook(
        {}, {contact("a", "1", 9899), contact("b", "2", 9900), contact("c", "3", 20000)}, UiLanguage::Korean);
    EXPECT_EQ(shown(book), (std::vector<std::string>{"미가입된 연락처(3명)@17", "9999 a 1@30"}));

    std::string json = R"({"payload":[)";
    // Two elements more than there are tags: indexes 0 to 9899 fill tags 100 to 9999 and the last
    // two matches are dropped.
    for (int i = 0; i < 9902; ++i) json += std::string(i ? "," : "") + R"({"name":"n","phone":"1"})";
    const engine::json::ParseResult list = engine::json::parse(json + "]}");
    const ListLayout found = ulvet::contacts::searchMatches(list.root()["payload"], 9902, "n");
    EXPECT_EQ(found.rows, 9900);
    EXPECT_EQ(found.lines.back().tag, 9999);
}

TEST(ContactBook, ASearchTakesTheFirstContactsWhoseNameOrPhoneHoldsTheText) {
    const engine::json::ParseResult list = engine::json::parse(
        R"({"payload":[{"name":"김민수","phone":"010-1111"},{"name":"Lee","phone":"010-2222"},)"
        R"({"phone":"민수"},{"name":"김민수 2"},{"name":"민수","phone":"3"}]})");
    const engine::json::Value& payload = list.root()["payload"];
    // The tag keeps the element's place in the payload while the tops close up, so element 2 is
    // tagged 102 but stands second, at 119. There is no caption, so the first match starts at 0.
    EXPECT_EQ(shown(ulvet::contacts::searchMatches(payload, 4, "민수")),
              (std::vector<std::string>{"100 김민수 010-1111@0", "102  민수@119", "103 김민수 2 @238"}))
        << "only the first count elements, the missing texts empty";
    EXPECT_EQ(shown(ulvet::contacts::searchMatches(payload, 5, "-2")),
              (std::vector<std::string>{"101 Lee 010-2222@0"}));
    EXPECT_TRUE(ulvet::contacts::searchMatches(payload, 5, "xyz").lines.empty());
    EXPECT_TRUE(ulvet::contacts::searchMatches(list.root(), 5, "민수").lines.empty()) << "no array";
}

TEST(ContactBook, RecentRecipientsShowTheNameTheirNumberHasOnTheDevice) {
    // Device phones lose their dashes and start at a calling code found at position 0 or 1.
    const engine::json::ParseResult list = engine::json::parse(
        R"({"payload":[{"name":"Old","phone":"010-9"},{"name":"첫째","phone":"+82-10-1234"},)"
        R"({"name":"둘째","phone":"821-01-234"},{"name":"Plain","phone":"010-5"},{"name":"Dup","phone":"0105"}]})");
    // Slot 2 holds a space, which is not removed as dashes are, so "010 9" does not equal the
    // device's "0109". Slot 3 would match that contact, but the count of 3 ends before it.
    std::string names[4] = {"s0", "s1", "s2", "s3"};
    const std::string phones[4] = {"82101234", "0105", "010 9", "0109"};
    ulvet::contacts::showDeviceNames(list.root()["payload"], names, phones, 3);
    EXPECT_EQ(names[0], "첫째") << "the first element with the number";
    EXPECT_EQ(names[1], "Plain") << "a number without a code only loses its dashes";
    EXPECT_EQ(names[2], "s2") << "no element has the number: the stored name stays";
    EXPECT_EQ(names[3], "s3") << "a slot past the count is no entry";
}

}  // namespace
