// The host's contact list read in steps: whatever the text, the contacts are the ones the JSON parser
// reads from its "payload", and the list in the host's own shape is read one contact at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "wallet/ContactListReader.h"

namespace {

// A contact in the form in which both sides are compared. The index is its place in the payload,
// and the defaulted == covers all three fields, so a wrong order or a skipped element fails too.
struct Contact {
    std::string name;
    std::string phone;
    int index;
    bool operator==(const Contact&) const = default;
};

// What the parser makes of a list: one contact per "payload" element, its texts or "".
std::vector<Contact> contactsOf(const engine::json::ParseResult& parsed) {
    std::vector<Contact> contacts;
    // Counts each element, even one that is no object: an object, "text" and [] get the indexes 0,
    // 1 and 2.
    int index = 0;
    for (const auto& item : engine::json::array(parsed.root(), "payload").GetArray())
        contacts.push_back({engine::json::text(item, "name"), engine::json::text(item, "phone"), index++});
    return contacts;
}

std::vector<Contact> parsersContacts(std::string_view text) {
    return contactsOf(engine::json::parse(text));
}

// A finished reader holds its result in one of two forms: a whole parse when it left the text to
// the parser, else the contacts it collected itself. parsed() is asked first because it tells
// which form applies.
std::vector<Contact> readersContacts(ContactListReader& reader) {
    if (reader.parsed()) return contactsOf(*reader.parsed());
    std::vector<Contact> contacts;
    for (const auto& contact : reader.contacts())
        contacts.push_back({contact.name, contact.phone, contact.index});
    return contacts;
}

struct Case {
    std::string text;
    bool scanned;  // read one contact at a time, not parsed whole
};

TEST(ContactListReader, ReadsWhatTheParserReads) {
    using namespace std::string_literals;
    // The s suffix keeps a zero byte and what follows it. Without it, the list with a zero byte at
    // its end would be cut to a valid one and be read one contact at a time.
    const std::vector<Case> cases = {
        {R"({"payload":[{"name":"Kim","phone":"010-1234-5678"},{"name":"Lee","phone":"+82 10"}]})", true},
        {" {\n\t\"payload\" : [ { \"phone\" : \"1\" , \"name\" : \"A\" } ,{\"name\":\"B\"}\r\n] } \n", true},
        {R"({"payload":[]})", true},
        {R"({"payload":[{},{"phone":"7"}]})", true},
        {R"({"payload":[{"name":"A\"B\\C\/D\n\t\b\f\r","phone":"1"}]})", true},
        {R"({"payload":[{"name":"first","name":"second","phone":"1","phone":"2","note":"x"}]})", true},
        {"{\"payload\":[{\"name\":\"\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98\",\"phone\":\"010\"}]}", true},
        // Left to the parser: the same contacts either way.
        {R"({"payload":[{"name":"\uD55C\uAE00","phone":"1"}]})", true},
        {R"({"payload":[{"name":3,"phone":null},{"name":"A","phone":true}]})", false},
        {R"({"payload":[{"name":{"x":1},"phone":"1"},"text",[]]})", false},
        {R"({"count":2,"payload":[{"name":"A","phone":"1"}]})", false},
        {R"({"payload":[{"name":"A","phone":"1"}],"payload":[]})", false},
        {R"({"payload":{"name":"x"}})", false},
        {R"([{"name":"A","phone":"1"}])", false},
        // Not JSON: no contacts at all, however far the list looked right.
        {R"({"payload":[{"name":"A"},]})", false},
        {R"({"payload":[{"name":"A"}])", false},
        {R"({"payload":[{"name":"A"}]} x)", false},
        {"{\"payload\":[{\"name\":\"A\x01\"}]}", false},
        {"{\"payload\":[{\"name\":\"A\0B\"}]}"s, false},
        {"{\"payload\":[{\"name\":\"A\"}]}\0"s, false},
        {"not json", false},
        {"", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        ContactListReader reader(each.text, 0);
        // 2^20 bytes are more than any text here has, so a single step must finish.
        ASSERT_TRUE(reader.step(1 << 20));
        EXPECT_EQ(!reader.parsed(), each.scanned);
        EXPECT_EQ(readersContacts(reader), parsersContacts(each.text));
    }
}

// `count` contacts in the host's shape, after a byte order mark.
std::string markedList(int count) {
    // The mark is three bytes long, hence the start offset 3 and the substr(3) in the tests.
    std::string list = "\xEF\xBB\xBF{\"payload\":[";
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"name":"N)" + std::to_string(i) + R"(","phone":"010-)" +
                std::to_string(i) + R"("})";
    return list + "]}";
}

TEST(ContactListReader, ALongListIsReadOverManyStepsFromPastItsMark) {
    const std::string list = markedList(1000);
    ContactListReader reader(list, 3);
    int steps = 1;
    while (!reader.step(1024)) ++steps;
    // The list has 33,796 bytes and the division gives 33, so 32 to 35 steps pass, which leaves
    // room for steps that do not end exactly on their byte count. The counter began at 1 because
    // the loop does not count the step that finishes.
    EXPECT_GE(steps, static_cast<int>(list.size() / 1024) - 1);
    EXPECT_LE(steps, static_cast<int>(list.size() / 1024) + 2);
    ASSERT_FALSE(reader.parsed());
    EXPECT_EQ(readersContacts(reader), parsersContacts(std::string_view(list).substr(3)));
}

// A host text that counts what it has handed out in `handedOut`, which outlives it.
class CountedPieces final : public engine::HostTextPieces {
public:
    CountedPieces(std::string text, std::size_t& handedOut) : text_(std::move(text)), handedOut_(handedOut) {}
    std::size_t size() const override { return text_.size(); }
    // Appends the next piece to `out` and returns its length, which is 0 once the text is used up.
    // The counter is also the read position, so it must start at 0 and serve one object only.
    std::size_t readInto(std::string& out, std::size_t most) override {
        const std::size_t count = std::min(most, text_.size() - handedOut_);
        out.append(text_, handedOut_, count);
        handedOut_ += count;
        return count;
    }

private:
    std::string text_;
    std::size_t& handedOut_;
};

TEST(ContactListReader, TheHostsListIsCopiedInBoundedPiecesBeforeItIsRead) {
    const std::string list = markedList(5000);
    std::size_t handedOut = 0;
    // No start offset is given here: the reader has to step over the byte order mark itself, as
    // its result is compared with the text after the mark.
    ContactListReader reader(std::make_unique<CountedPieces>(list, handedOut));
    constexpr std::size_t kStep = 1024;
    int copySteps = 0;
    std::size_t before = 0;
    while (handedOut < list.size()) {
        // This holds for the step that completes the copy too: the list has 177,796 bytes, far
        // more than one step may read.
        ASSERT_FALSE(reader.step(kStep));
        EXPECT_LE(handedOut - before, 8 * kStep) << "a step copies a bounded piece";
        if (handedOut < list.size()) {
            EXPECT_TRUE(reader.contacts().empty()) << "nothing is read before the copy is whole";
        }
        before = handedOut;
        ++copySteps;
    }
    // Pieces of at most 8192 bytes need 22 steps for 177,796 bytes; the division rounds down to
    // 21.
    EXPECT_GE(copySteps, static_cast<int>(list.size() / (8 * kStep)));
    while (!reader.step(kStep)) {
    }
    ASSERT_FALSE(reader.parsed());
    EXPECT_EQ(readersContacts(reader), parsersContacts(std::string_view(list).substr(3)));

    // A short list is copied and read in one step, as it was handed over whole.
    std::size_t shortHandedOut = 0;
    ContactListReader shortList(
        std::make_unique<CountedPieces>(R"({"payload":[{"name":"A","phone":"1"}]})", shortHandedOut));
    ASSERT_TRUE(shortList.step(kStep));
    EXPECT_EQ(shortList.contacts().size(), 1u);
    std::size_t emptyHandedOut = 0;
    ContactListReader empty(std::make_unique<CountedPieces>("", emptyHandedOut));
    // With nothing to copy and nothing to read, the first step must still report the end.
    ASSERT_TRUE(empty.step(kStep));
    EXPECT_TRUE(empty.contacts().empty());
}

TEST(ContactListReader, AListThatLiesInThisProcessIsReadWhereItLies) {
    const auto list = std::make_shared<const std::string>(markedList(5000));
    ContactListReader reader(std::make_unique<engine::SharedTextPieces>(list));
    // 1024 of 177,796 bytes cannot finish the list, yet contacts must be there already; with
    // CountedPieces the same first step yields none.
    ASSERT_FALSE(reader.step(1024));
    EXPECT_FALSE(reader.contacts().empty()) << "the first step reads, as there is nothing to copy";
    while (!reader.step(1024)) {
    }
    ASSERT_FALSE(reader.parsed());
    EXPECT_EQ(readersContacts(reader), parsersContacts(std::string_view(*list).substr(3)));
}

// The generator's seed is fixed, so each run builds the same lists and a failure can be repeated;
// the trace shows the list concerned.
TEST(ContactListReader, RandomlyDamagedListsReadAsTheParserReadsThem) {
    // Lists in the host's shape, then damaged at random: a byte changed, dropped or doubled, a piece
    // cut off. Whatever the damage, the reader, stepped in small pieces, ends with the parser's
    // contacts.
    std::mt19937 random(20261226);
    // Some pieces break a list even before the damage: a bare quote ends a name early, a lone
    // backslash can escape the closing quote, and the byte 1 is not allowed inside a JSON string.
    const std::vector<std::string> pieces = {"\"",       "\\",
                                             "\\u00e9",  "\\uD83D\\uDE00",
                                             "\\n",      "\xEA\xB9\x80",
                                             "010-1234", " ",
                                             ",",        "{",
                                             "}",        "[",
                                             "]",        ":",
                                             "0",        "\x01"};
    auto randomText = [&] {
        std::string text;
        for (int n = static_cast<int>(random() % 4); n > 0; --n) text += pieces[random() % pieces.size()];
        return text;
    };
    const std::string bytes = "{}[]:,\" \\0x\n";
    for (int round = 0; round < 1500; ++round) {
        std::string list = "{\"payload\":[";
        for (int i = static_cast<int>(random() % 6); i > 0; --i) {
            list += "{\"name\":\"" + randomText() + "\",\"phone\":\"" + randomText() + "\"}";
            if (i > 1) list += ",";
        }
        list += "]}";
        // Even with no contacts the list has the 14 bytes of {"payload":[]}, so the remainders by
        // its size below never divide by zero.
        switch (random() % 4) {
            case 0:
                list[random() % list.size()] = bytes[random() % bytes.size()];
                break;
            case 1:
                list.erase(random() % list.size(), 1);
                break;
            case 2:
                list.insert(random() % list.size(), 1, bytes[random() % bytes.size()]);
                break;
            default:
                // The + 1 allows each length from 0 to the full one, so the list can end up empty
                // or stay whole.
                list.resize(random() % (list.size() + 1));
                break;
        }
        SCOPED_TRACE(list);
        ContactListReader reader(list, 0);
        // Budgets of 1 to 24 bytes let a step end inside a key, a name or an escape. The limit
        // turns a reader that makes no progress into a failure instead of a hang.
        for (int steps = 0; !reader.step(1 + random() % 24); ++steps) ASSERT_LT(steps, 10000);
        ASSERT_EQ(readersContacts(reader), parsersContacts(list));
    }
}

}  // namespace
