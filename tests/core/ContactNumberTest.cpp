// The contact-number rule and the wallet QR text with its split, on their own.
#include <gtest/gtest.h>

#include "core/ContactNumber.h"
#include "core/WalletQr.h"

namespace {

// Dashes are removed first. The code is then put in front unless 82, 86 or 63 already begins at
// position 0 or 1, and a doubled code is reduced to one. A code found at position 1 loses the
// character before it: "0-6-3-1" becomes "0631" and then "631", although the code passed in is 86.
TEST(ContactNumber, NormalisationTable) {
    struct Case {
        const char* phone;
        const char* code;
        const char* number;
    };
    const Case cases[] = {
        {"010-1234-5678", "82", "8201012345678"},  // no code at 0 or 1: the code goes in front
        {"010-1234-5678", "", "01012345678"},      // nothing goes in front
        {"+821012345678", "82", "821012345678"},   // "82" at position 1
        {"8282101234", "82", "82101234"},          // doubled code
        {"86862", "82", "862"},                    // "86" at 0, then the doubled "8686"
        {"6382", "82", "6382"},                    // "82" only at 2, "63" at 0
        {"99639171", "82", "8299639171"},          // "63" only at 2
        {"", "82", "82"},
        {"8", "82", "828"},
        {"(010) 12-34", "63", "63(010) 1234"},  // only "-" is removed
        {"0-6-3-1", "86", "631"},               // dashes go before the codes are looked for
        {"868612", "63", "8612"},               // 86 before 63 before 82 when undoubling
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ulvet::normaliseContactNumber(c.phone, c.code), c.number) << c.phone << " with " << c.code;
    }
}

TEST(ContactNumber, ComparedAsTheLeadingDecimalNumber) {
    EXPECT_EQ(ulvet::contactNumberValue("8201012345678"), 8201012345678);
    // Leading spaces and a sign are accepted and reading stops at the first character that is not
    // a digit, here the bracket. Text without leading digits gives 0, the same as empty text, and
    // a number too large stays at INT64_MAX.
    EXPECT_EQ(ulvet::contactNumberValue("  +82(10)"), 82);
    EXPECT_EQ(ulvet::contactNumberValue("-5"), -5);
    EXPECT_EQ(ulvet::contactNumberValue("(010)"), 0);
    EXPECT_EQ(ulvet::contactNumberValue(""), 0);
    EXPECT_EQ(ulvet::contactNumberValue("99999999999999999999999"), INT64_MAX);
}

TEST(WalletQr, TextAndItsSplit) {
    EXPECT_EQ(ulvet::walletQrText("A", "821012345678", "S"), "A/821012345678/S/Quor");
    EXPECT_EQ(ulvet::walletQrText("A", "", "S"), "A//S/Quor");
    // 244 + 1 + 2 + 1 + 1 + 5 for "/Quor" makes 254 characters, the longest text accepted. One
    // more character in the address is refused below.
    EXPECT_EQ(ulvet::walletQrText(std::string(244, 'a'), "12", "S")->size(), 254u);
    using namespace std::string_view_literals;
    // A slash inside a field would shift the pieces when the text is split again, so such fields
    // give no text at all. The sv literals carry their length, which lets the embedded nulls reach
    // the function.
    for (const auto& [address, phone, symbol] : {std::tuple{"0xEVIL/01011112222/BTC"sv, "82"sv, "S"sv},
                                                 {"A"sv, "8210/1"sv, "S"sv},
                                                 {"A"sv, "82"sv, "S/"sv},
                                                 {"A\0/x"sv, "82"sv, "S"sv},
                                                 {"A"sv, "82\0"sv, "S"sv}}) {
        EXPECT_EQ(ulvet::walletQrText(address, phone, symbol), std::nullopt) << address << " " << phone;
    }
    EXPECT_FALSE(ulvet::walletQrText(std::string(245, 'a'), "12", "S"));

    struct Case {
        const char* text;
        std::array<const char*, 3> parts;
    };
    const Case cases[] = {
        {"A/P/S/Quor", {"A", "P", "S"}}, {"A", {"A", "old1", "old2"}}, {"/P/S", {"", "P", "S"}},
        {"A//S/", {"A", "", "S"}},       {"A/P/", {"A", "P", "old2"}}, {"", {"old0", "old1", "old2"}},
    };
    for (const Case& c : cases) {
        // The pieces start with old values to show which ones the split leaves alone. A piece is
        // written when a slash ends it or when it has text: "A//S/" empties the second, but "A/P/"
        // keeps "old2". Whatever follows the third piece is ignored.
        std::string parts[3] = {"old0", "old1", "old2"};
        ulvet::splitQrText(c.text, parts);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(parts[i], c.parts[i]) << c.text << " piece " << i;
    }
}

}  // namespace
