/*
 * Covers how the user's own number is normalised, how the recent list is kept in step with the
 * stored settings, and how the string helpers replace and split. The number tests set what the
 * host answers, call GetMyPhoneNum and read both the result and countryCode, which the call may
 * change. In the list tests GetSendList loads from UserDefault and SetSendList adds an entry and
 * writes the list back, so they check memory and store side by side.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTest.h"
#include "core/SharedState.h"
#include "core/StringTools.h"
#include "engine/UserDefault.h"

namespace coretest {
namespace {

using OwnNumber = CoreTest;
using RecentList = CoreTest;

// Dashes and a leading plus are dropped, but a space and the leading 0 stay: 010-1234-5678 becomes
// 82 + 01012345678. The country picks the code only if the number brings none, in all-lower or
// all-upper case; Cn and an empty country fall back to 82. A code in front of the number beats the
// country, and a doubled one is reduced to one, as 8282-10-1234 gives 82101234. In 8638123 the
// leading 86 goes, 638123 remains, and so the code becomes 63.
TEST_F(OwnNumber, WithTheCallingCode) {
    struct Case {
        const char* number;
        const char* country;
        const char* result;
        const char* code;
    };
    for (const Case& c : {
             Case{"010-1234-5678", "kr", "8201012345678", "82"},
             Case{"010-1234-5678", "CN", "8601012345678", "86"},
             Case{"010-1234-5678", "Cn", "8201012345678", "82"},
             Case{"010-1234-5678", "", "8201012345678", "82"},
             Case{"0917-123-4567", "ph", "6309171234567", "63"},
             Case{"82-10-1234-5678", "cn", "821012345678", "82"},
             Case{"+821012345678", "kr", "821012345678", "82"},
             Case{"8282-10-1234", "kr", "82101234", "82"},
             Case{"8638123", "cn", "638123", "63"},
             Case{"6", "ph", "636", "63"},
             Case{"86-86-139", "kr", "86139", "86"},
             Case{"010 1234", "kr", "82010 1234", "82"},
         }) {
        host().setValue("GetMyPhoneNum", c.number);
        host().setValue("GetCountry", c.country);
        EXPECT_EQ(shared().GetMyPhoneNum(true), c.result) << c.number << " " << c.country;
        EXPECT_EQ(shared().countryCode, c.code) << c.number << " " << c.country;
    }
}

// Here the code is cut off and countryCode is left alone. With a plus in front the code is not
// recognised, so that number comes back as it was, unlike in the call with true.
TEST_F(OwnNumber, WithoutTheCallingCode) {
    struct Case {
        const char* number;
        const char* result;
    };
    for (const Case& c : {Case{"82-10-1234-5678", "1012345678"}, Case{"+821012345678", "+821012345678"},
                          Case{"010-1234-5678", "01012345678"}, Case{"6312", "12"}}) {
        host().setValue("GetMyPhoneNum", c.number);
        shared().countryCode = "kept";
        EXPECT_EQ(shared().GetMyPhoneNum(false), c.result) << c.number;
        EXPECT_EQ(shared().countryCode, "kept");
    }
}

TEST_F(OwnNumber, TheStoredNumberComesFirst) {
    engine::UserDefault::instance().setStringForKey("MYPHONENUM", "63-917-0000");
    host().setValue("GetMyPhoneNum", "010-1111-2222");
    EXPECT_EQ(shared().GetMyPhoneNum(true), "639170000");
    // A stored number ends the search, so the host is not even asked.
    EXPECT_EQ(host().callCount("GetMyPhoneNum"), 0u);
}

TEST_F(OwnNumber, NoNumberClearsTheCode) {
    // A code left from an earlier number must not outlive it, or it would be paired with an empty
    // number.
    shared().countryCode = "82";
    host().setValue("GetMyPhoneNum", "");
    EXPECT_EQ(shared().GetMyPhoneNum(true), "");
    EXPECT_EQ(shared().countryCode, "");
    host().setMissing("GetMyPhoneNum");
    EXPECT_EQ(shared().GetMyPhoneNum(false), "");
}

TEST_F(OwnNumber, AnOverlongNumberIsRefused) {
    host().setValue("GetCountry", "kr");
    // The limit applies to the number with its code: 2 + 47 = 49 characters pass, 2 + 48 = 50 give
    // an empty result and an empty code.
    host().setValue("GetMyPhoneNum", std::string(47, '1'));
    EXPECT_EQ(shared().GetMyPhoneNum(true), "82" + std::string(47, '1'));  // 49 characters fit
    host().setValue("GetMyPhoneNum", std::string(48, '1'));
    EXPECT_EQ(shared().GetMyPhoneNum(true), "");
    EXPECT_EQ(shared().countryCode, "");
    host().setValue("GetMyPhoneNum", std::string(60, '1'));
    EXPECT_EQ(shared().GetMyPhoneNum(false), "");
}

TEST_F(RecentList, NewestFirstWithoutDuplicatesAndAtMostTwelve) {
    QV_Header& s = shared();
    s.GetSendList();
    // Thirteen adds into twelve places: each new entry goes to the front and pushes the oldest,
    // p0, off the end.
    for (int i = 0; i < 13; ++i) s.SetSendList("p" + std::to_string(i), "n" + std::to_string(i));
    EXPECT_EQ(s.recentCount, 12);
    EXPECT_EQ(s.recentPhones[0], "p12");
    EXPECT_EQ(s.recentPhones[11], "p1");  // p0 dropped out

    // A phone already in the list is neither moved to the front nor renamed: p5 stays at index 12
    // - 5 = 7 with its first name.
    s.SetSendList("p5", "another name");
    EXPECT_EQ(s.recentPhones[0], "p12");
    EXPECT_EQ(s.recentNames[7], "n5");

    engine::UserDefault& store = engine::UserDefault::instance();
    EXPECT_EQ(store.getIntegerForKey("LCNT"), 12);
    EXPECT_EQ(store.getStringForKey("LPHONE0"), "p12");
    EXPECT_EQ(store.getStringForKey("LNAME11"), "n1");
}

TEST_F(RecentList, TheListSurvivesARestart) {
    shared().GetSendList();
    shared().SetSendList("0x52908400098527886E0F7030069857D2E4169EE7", "");
    shared().SetSendList("821012345678", "김민수");

    // Dropping the shared object and rereading the store leaves only what was really saved.
    // shared() is called anew afterwards, because a reference taken before would point to the
    // discarded object.
    ulvet::discardSharedState();
    engine::UserDefault::instance().reload();
    shared().GetSendList();
    EXPECT_EQ(shared().recentCount, 2);
    EXPECT_EQ(shared().recentPhones[0], "821012345678");
    EXPECT_EQ(shared().recentNames[0], "김민수");
    EXPECT_EQ(shared().recentPhones[1], "0x52908400098527886E0F7030069857D2E4169EE7");
}

TEST_F(RecentList, LoadingDropsEntriesWithoutAPhoneAndRewritesTheStore) {
    engine::UserDefault& store = engine::UserDefault::instance();
    store.setIntegerForKey("LCNT", 5);
    for (int i = 0; i < 5; ++i) {
        store.setStringForKey("LNAME" + std::to_string(i), "n" + std::to_string(i));
        // Entry 3 has no phone, so loading closes the gap: p4 moves from index 4 to 3 and the
        // count falls from 5 to 4, in memory and in the store.
        store.setStringForKey("LPHONE" + std::to_string(i), i == 3 ? "" : "p" + std::to_string(i));
    }
    store.setStringForKey("LNAME1", "");

    shared().GetSendList();
    EXPECT_EQ(shared().recentCount, 4);
    EXPECT_EQ(shared().recentPhones[3], "p4");
    EXPECT_EQ(shared().recentNames[1], "");  // a phone without a name stays
    EXPECT_EQ(store.getIntegerForKey("LCNT"), 4);
    EXPECT_EQ(store.getStringForKey("LPHONE3"), "p4");
}

TEST_F(RecentList, StoredCountIsBounded) {
    engine::UserDefault& store = engine::UserDefault::instance();
    store.setIntegerForKey("LCNT", -4);
    shared().GetSendList();
    EXPECT_EQ(shared().recentCount, 0);

    // A stored count is not trusted as an index range: a negative one reads as 0, and 40 is cut to
    // the twelve places of the list, keeping the entries at the front.
    store.setIntegerForKey("LCNT", 40);
    for (int i = 0; i < 40; ++i) store.setStringForKey("LPHONE" + std::to_string(i), "p" + std::to_string(i));
    shared().GetSendList();
    EXPECT_EQ(shared().recentCount, 12);
    EXPECT_EQ(shared().recentPhones[11], "p11");
}

TEST_F(RecentList, AddingBeforeLoadingKeepsTheStoredEntries) {
    engine::UserDefault& store = engine::UserDefault::instance();
    store.setIntegerForKey("LCNT", 2);
    store.setStringForKey("LPHONE0", "old0");
    store.setStringForKey("LPHONE1", "old1");

    // The add has to load the stored list first. Writing from an empty list would replace old0 and
    // lose old1; instead the order becomes new, old0, old1.
    shared().SetSendList("new", "N");
    EXPECT_EQ(shared().recentCount, 3);
    EXPECT_EQ(store.getStringForKey("LPHONE0"), "new");
    EXPECT_EQ(store.getStringForKey("LPHONE2"), "old1");
}

TEST(StringTools, ReplaceStripsEveryDash) {
    std::string number = "010--1234-5678";
    ReplaceString(number, "-", "");
    EXPECT_EQ(number, "01012345678");

    std::string unchanged = "a-b";
    // An empty pattern leaves the text alone; it would match at any position, so a replace loop
    // could go on without end.
    ReplaceString(unchanged, "", "x");
    EXPECT_EQ(unchanged, "a-b");

    // A replacement holding the pattern is not searched again; one without it is, where it began.
    std::string grown = "a-b--c";
    ReplaceString(grown, "-", "<->");
    EXPECT_EQ(grown, "a<->b<-><->c");
    std::string rejoined = "aabb";
    // The search resumes where the replacement was put: aabb becomes aab, the new a and the last b
    // form another match at index 1, and the result is aa.
    ReplaceString(rejoined, "ab", "a");
    EXPECT_EQ(rejoined, "aa");

    std::string text = "aaa";
    // ReplaceAll both changes its argument and returns the result. Each a is replaced once, three
    // becoming six, though the replacement holds the pattern.
    EXPECT_EQ(ReplaceAll(text, "a", "aa"), "aaaaaa");
    EXPECT_EQ(text, "aaaaaa");
}

TEST(StringTools, TokenizeAtADelimiter) {
    using Pieces = std::vector<std::string>;
    // A delimiter at the end adds no empty piece, while one at the start or two in a row do.
    // tokenize_operator splits at runs of white space and yields no empty pieces at all.
    EXPECT_EQ(tokenize_getline("0101,0102,", ','), (Pieces{"0101", "0102"}));
    EXPECT_EQ(tokenize_getline(",0101", ','), (Pieces{"", "0101"}));
    EXPECT_EQ(tokenize_getline("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(tokenize_getline("", ','), Pieces{});
    EXPECT_EQ(tokenize_operator("  send  10\tBTC \n"), (Pieces{"send", "10", "BTC"}));
}

}  // namespace
}  // namespace coretest
