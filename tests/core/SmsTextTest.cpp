#include <gtest/gtest.h>

#include <string>

#include "CoreTest.h"
#include "core/SmsText.h"

namespace coretest {
namespace {

using SmsText = CoreTest;

// The lead byte gives the character's length, and each following byte must have 10 as its top
// bits. For "가" (EA B0 80), 0xEA >> 4 is 14, so three bytes are taken; a cut that left only EA B0
// would fail the size check.
bool isValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        // Length 0 marks a byte that cannot start a character; letting it through would leave i
        // unchanged and loop forever. The size check keeps text[i + k] in range.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

TEST(SmsAmount, UpToFourDecimalsWithOneKept) {
    struct Case {
        double amount;
        const char* text;
    };
    // 0.00004 rounds to 0.0000 at four decimals, and one of the trailing zeros is kept, giving
    // 0.0.
    for (const Case& c :
         {Case{10, "10.0"}, Case{0.05, "0.05"}, Case{1.5, "1.5"}, Case{0.12345, "0.1235"},
          Case{0.00004, "0.0"}, Case{1234.5678, "1234.5678"}, Case{0, "0.0"}, Case{2.10, "2.1"}}) {
        EXPECT_EQ(ulvet::formatSmsAmount(c.amount), c.text) << c.amount;
    }
    EXPECT_EQ(ulvet::formatSmsAmount(static_cast<double>(0.05f)), "0.05");
}

TEST_F(SmsText, TransferSendsTheNoticeAndThenTheBareLink) {
    shared().SendSMS("01012345678", "https://l.example/s/abc", "김철수", 10, "BTC");
    const auto calls = host().callsTo("sendSMS");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0][0], "01012345678");
    EXPECT_EQ(calls[0][1],
              "'김철수'님이 귀하에게 10.0 BTC 를 송금하였습니다.\nQuor 월렛을 설치하고 코인을 받으세요.");
    EXPECT_EQ(calls[1], (std::vector<std::string>{"01012345678", "https://l.example/s/abc"}));

    shared().SendSMSInvite("01099998888", "https://inv.example/k", "Lee");
    const auto all = host().callsTo("sendSMS");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2][1], "'Lee'님이 귀하를 Quor 월렛에 초대하였습니다.\nhttps://inv.example/k");
}

TEST_F(SmsText, LongSenderIsShortenedAtACharacterBoundary) {
    std::string sender;
    for (int i = 0; i < 300; ++i) sender += "가";  // 900 bytes
    shared().SendSMS("010", "https://l", sender.c_str(), 0.05f, "ETH");
    std::string link(400, 'x');
    link = "https://i/" + link;
    shared().SendSMSInvite("010", link.c_str(), sender.c_str());

    const auto calls = host().callsTo("sendSMS");
    ASSERT_EQ(calls.size(), 3u);
    for (const std::size_t i : {std::size_t{0}, std::size_t{2}}) {
        const std::string& text = calls[i][1];
        EXPECT_LE(text.size(), ulvet::kSmsTextLimit);
        // A character of this name takes three bytes, so cutting between characters leaves at most
        // two bytes unused.
        EXPECT_GT(text.size(), ulvet::kSmsTextLimit - 3);  // as much of the name as fits
        EXPECT_TRUE(isValidUtf8(text));
        EXPECT_TRUE(text.starts_with("'가가"));
    }
    EXPECT_NE(calls[0][1].find(" 0.05 ETH "), std::string::npos);
    EXPECT_TRUE(calls[2][1].ends_with(link));  // the link stays whole
}

TEST_F(SmsText, ALinkThatCannotFitIsNotSent) {
    const std::string link = "https://l/" + std::string(500, 'a');
    shared().SendSMS("010", link.c_str(), "kim", 1, "BTC");
    auto calls = host().callsTo("sendSMS");
    ASSERT_EQ(calls.size(), 1u);  // the notice only
    EXPECT_TRUE(calls[0][1].starts_with("'kim'"));

    EXPECT_FALSE(shared().SendSMSInvite("010", link.c_str(), "kim"));
    EXPECT_EQ(host().callsTo("sendSMS").size(), 1u);

    const std::string fits = "https://l/" + std::string(489, 'a');  // 499 bytes exactly
    shared().SendSMS("010", fits.c_str(), "kim", 1, "BTC");
    calls = host().callsTo("sendSMS");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2][1], fits);
}

TEST_F(SmsText, AnInvitationGoesOutOnlyWithANumberAndALink) {
    EXPECT_FALSE(shared().SendSMSInvite("01099998888", "", "Lee"));
    EXPECT_FALSE(shared().SendSMSInvite("", "https://inv.example/k", "Lee"));
    EXPECT_TRUE(host().callsTo("sendSMS").empty());
    EXPECT_TRUE(shared().SendSMSInvite("01099998888", "https://inv.example/k", ""));
    EXPECT_EQ(host().callsTo("sendSMS").size(), 1u);
}

TEST(SmsCut, NeverSplitsACharacter) {
    const std::string text = "a가b";  // 1 + 3 + 1 bytes
    EXPECT_EQ(ulvet::cutAtCharacterBoundary(text, 10), text);
    EXPECT_EQ(ulvet::cutAtCharacterBoundary(text, 4), "a가");
    // Three bytes would end inside "가", which occupies bytes 1 to 3, so the cut moves back to 1.
    EXPECT_EQ(ulvet::cutAtCharacterBoundary(text, 3), "a");
    EXPECT_EQ(ulvet::cutAtCharacterBoundary(text, 1), "a");
    EXPECT_EQ(ulvet::cutAtCharacterBoundary(text, 0), "");
}

}  // namespace
}  // namespace coretest
