// Covers: Main's contact sync (src/wallet/MainContactSync.cpp).
// The contact sync of the home screen's first show: the host's contacts sent to "checkJoin" in pages,
// each page sorted into members and non-members by the reply, and the overlays it shows and hides.
#include <gtest/gtest.h>

#include <set>

#include "core/ValueSets.h"
#include "signin/HelloWorld.h"
#include "support/ApiServer.h"
#include "support/Replies.h"
#include "wallet/HomeTest.h"

namespace wallet_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// Contact i has the phone "010-5555-" and i in four digits, or `phone(i)`.
std::string contactList(int count, const std::function<std::string(int)>& phone = {}) {
    // The comma goes before each entry but the first, so a count of 0 still gives a valid, empty
    // payload array. Text from `phone` goes in unescaped and must hold no quote or backslash.
    std::string json = R"({"payload":[)";
    for (int i = 0; i < count; ++i) {
        char own[32];
        std::snprintf(own, sizeof own, "010-5555-%04d", i);
        json += std::string(i ? "," : "") + R"({"name":"N)" + std::to_string(i) + R"(","phone":")" +
                (phone ? phone(i) : std::string(own)) + R"("})";
    }
    return json + "]}";
}

// The number contact i's default phone is sent as, with the calling code 82.
std::string sentNumber(int i) {
    // The sent form is the calling code in front of the phone's digits, with the hyphens dropped
    // and the leading 0 kept: contact 7's 010-5555-0007 becomes 8201055550007.
    char number[32];
    std::snprintf(number, sizeof number, "820105555%04d", i);
    return number;
}

std::vector<std::string> split(const std::string& ids) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    // Without this return an empty field would give one empty piece instead of none, and a page
    // without contacts would count as one id. A trailing comma, by contrast, does give a last
    // empty piece.
    if (ids.empty()) return pieces;
    for (std::size_t at; (at = ids.find(',', from)) != std::string::npos; from = at + 1)
        pieces.push_back(ids.substr(from, at - from));
    pieces.push_back(ids.substr(from));
    return pieces;
}

std::set<int> indexes(const std::vector<_J_MYPHONELIST>& contacts) {
    // A set drops order and duplicates, so a contact listed twice does not show here; a test that
    // cares must compare the list sizes as well.
    std::set<int> found;
    for (const auto& contact : contacts) found.insert(contact.index);
    return found;
}

class ContactSync : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        syncContacts = true;
    }
    // The home screen with `contacts` in the host and the own number's calling code known.
    void startSync(const std::string& contacts) {
        // The contacts must be in the host before the home screen starts. The calling code can
        // follow startHome, because no page has gone out by the time it returns; it must be set
        // before the test runs frames, since each sent number begins with it.
        host().setValue("GetPhoneList", contacts);
        startHome(balanceReply(walletItem("ETH", "e", "1", "1")));
        shared().countryCode = "82";
    }
    std::vector<testkit::RecordedRequest> pages() { return server().requestsTo("checkJoin"); }
};

// A success that lists no member: each contact of the answered page lands in nonMemberContacts.
const std::string kNobody = R"({"success": true, "payload": []})";

// A page takes at most 100 contacts and a shorter one ends the sync, so 250 contacts go as 100,
// 100 and 50. The single scripted reply answers all three requests.
TEST_F(ContactSync, TwoHundredFiftyContactsGoInThreePagesEachAfterTheLastReply) {
    server().script("checkJoin", Reply::json(kNobody));
    startSync(contactList(250));
    frames(2);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_TRUE(fullBusyShown());
    frames(1);
    EXPECT_EQ(pages().size(), 1u) << "the next page waits 0.1 s after the reply";
    wait(0.1);
    ASSERT_EQ(pages().size(), 2u);
    wait(0.3);
    const auto sent = pages();
    ASSERT_EQ(sent.size(), 3u);
    const std::size_t sizes[] = {100, 100, 50};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(sent[p].field("token"), std::string(kToken));
        EXPECT_EQ(sent[p].field("media"), "mobile");
        // A missing field becomes an empty string and so no ids, which fails the size check below
        // before front() and back() are called on an empty vector.
        const std::vector<std::string> ids = split(sent[p].field("ids").value_or(""));
        ASSERT_EQ(ids.size(), sizes[p]);
        // Page p starts at contact p * 100. The last page therefore runs from contact 200 to 200 +
        // 50 - 1 = 249, with no contact skipped or sent twice at the page borders.
        EXPECT_EQ(ids.front(), sentNumber(p * 100));
        EXPECT_EQ(ids.back(), sentNumber(p * 100 + static_cast<int>(sizes[p]) - 1));
    }
    // rfind with position 0 can match only at the start of the body, so this pins the order of the
    // fields as well as their values.
    EXPECT_EQ(sent[0].body.rfind("token=tok-123&media=mobile&ids=", 0), 0u);
    EXPECT_FALSE(fullBusyShown());
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(shared().nonMemberContacts.size(), 250u);
    EXPECT_TRUE(shared().memberContacts.empty());
    EXPECT_EQ(shared().deviceContacts.size(), 250u);
    EXPECT_EQ(shared().deviceContacts[7].phone, "010-5555-0007")
        << "the phone is stored as the host gives it";
    // The third page held only 50 contacts, so no fourth may follow however long the screen stays
    // up.
    wait(2);
    EXPECT_EQ(pages().size(), 3u);
}

// A page of exactly 100 does not tell that the list is finished. The sync sends one more page,
// with an empty "ids", and that short page ends it.
TEST_F(ContactSync, AFullLastPageIsFollowedByAnEmptyOne) {
    server().script("checkJoin", Reply::json(kNobody));
    startSync(contactList(100));
    wait(0.5);
    const auto sent = pages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("ids"), "");
    EXPECT_EQ(sent[1].body, "token=tok-123&media=mobile&ids=");
    EXPECT_FALSE(fullBusyShown());
    EXPECT_EQ(shared().nonMemberContacts.size(), 100u);
}

TEST_F(ContactSync, AFullPageAnsweredWithAnObjectSortsNothingAndTheNextPageFollows) {
    // The listed replies are used in order. Page 0 (contacts 0 to 99) gets an object where an
    // array is expected and is left unsorted. Page 1 (100 to 149) gets an array that claims
    // contact 100, which leaves 49 non-members.
    server().script("checkJoin",
                    {Reply::json(R"({"success": true, "payload": {"id": ")" + sentNumber(0) + R"("}})"),
                     Reply::json(R"({"success": true, "payload": [{"id": ")" + sentNumber(100) + R"("}]})")});
    startSync(contactList(150));
    wait(0.5);
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(indexes(shared().memberContacts), std::set<int>{100});
    EXPECT_EQ(shared().nonMemberContacts.size(), 49u) << "page 0's contacts are in neither list";
    EXPECT_FALSE(fullBusyShown());
}

TEST_F(ContactSync, NoContactsSendNothingAndLeaveNoOverlay) {
    for (const char* list : {R"({"payload":[]})", "not json", R"({"payload":{"name":"x"}})", ""}) {
        SCOPED_TRACE(list);
        // Each round needs a fresh fixture. The first TearDown undoes the SetUp that gtest ran,
        // and gtest's own TearDown undoes the last SetUp here, so the two stay paired.
        TearDown();
        SetUp();
        startSync(list);
        wait(0.5);
        EXPECT_TRUE(pages().empty());
        EXPECT_FALSE(fullBusyShown());
        EXPECT_FALSE(busyShown());
        EXPECT_TRUE(shared().nonMemberContacts.empty());
        EXPECT_EQ(home()->contactCount, 0);
    }
}

// The sync and the balance request share one busy overlay. With no contacts the sync ends first,
// and it must not take away the overlay that the balances still need.
TEST_F(ContactSync, EndingBeforeTheBalancesArriveLeavesTheirOverlayUp) {
    server().script(
        "getBalance",
        Reply::json(balanceReply(walletItem("ETH", "e", "1", "1"))).after(std::chrono::milliseconds(1000)));
    startSync(R"({"payload":[]})");
    ulvet::drive::runFrames(3, std::chrono::milliseconds(0));
    // Checked first because the overlay would also be up if the sync had not run yet, and then the
    // next line would prove nothing.
    ASSERT_EQ(host().callCount("GetPhoneList"), 1u) << "the sync has run and ended";
    EXPECT_TRUE(busyShown()) << "the balances are still on their way";
    wait(0.2);
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(ContactSync, EachListedIdClaimsTheFirstRemainingContactWithItsNumber) {
    const std::string c1 = sentNumber(1), c3 = sentNumber(3);
    struct Case {
        const char* name;
        std::string payload;
        std::set<int> members;
        std::set<int> nonMembers;
    };
    // An id may be a JSON text or a whole number. An id that matches no remaining contact ends the
    // page, and the unclaimed contacts become non-members. In the third case the entry without an
    // id repeats contact 1's number; contact 1 is already claimed, so nothing matches and contact
    // 3 is never reached.
    const Case cases[] = {
        {"members in the order sent",
         R"([{"id":")" + c1 + R"(","status":"1"},{"id":)" + c3 + "}]",
         {1, 3},
         {0, 2, 4}},
        {"an id matching nothing ends the page",
         R"([{"id":")" + c1 + R"("},{"id":"999"},{"id":")" + c3 + R"("}])",
         {1},
         {0, 2, 3, 4}},
        {"an id missing keeps the one before",
         R"([{"id":")" + c1 + R"("},{"status":"1"},{"id":")" + c3 + R"("}])",
         {1},
         {0, 2, 3, 4}},
        {"a number with a fraction is not cut to a whole one",
         R"([{"id":)" + c3 + R"(.0}])",
         {},
         {0, 1, 2, 3, 4}},
        {"empty list", "[]", {}, {0, 1, 2, 3, 4}},
        {"an object sorts nothing", R"({"id":")" + c1 + R"("})", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        server().script("checkJoin", Reply::json(R"({"success": true, "payload": )" + c.payload + "}"));
        startSync(contactList(5));
        wait(0.5);
        EXPECT_EQ(indexes(shared().memberContacts), c.members);
        EXPECT_EQ(indexes(shared().nonMemberContacts), c.nonMembers);
        // The index sets above would hide a contact stored twice; the summed sizes do not. In the
        // first case 2 members and 3 non-members must make exactly 5 entries.
        EXPECT_EQ(shared().memberContacts.size() + shared().nonMemberContacts.size(),
                  c.members.size() + c.nonMembers.size())
            << "each contact in one list at most";
        EXPECT_FALSE(fullBusyShown());
    }
}

TEST_F(ContactSync, AFailedPageEndsTheSyncAndKeepsTheEarlierPages) {
    struct Case {
        const char* name;
        Reply reply;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"refused", Reply::json(refusal("동기화 실패")), {"확인|동기화 실패"}},
        {"refused without a message", Reply::json(R"({"success": false})"), {"확인|정보를 확인해주세요"}},
        {"unreadable", Reply::invalidJson(), {"확인|Parse error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The third reply is a success, so a sync that went on after the failure would send a
        // third page and sort more than the first 100 contacts.
        server().script("checkJoin", {Reply::json(kNobody), c.reply, Reply::json(kNobody)});
        startSync(contactList(250));
        wait(1);
        EXPECT_EQ(pages().size(), 2u);
        EXPECT_EQ(messageTexts(messageBoxes()), c.shown);
        EXPECT_EQ(shared().nonMemberContacts.size(), 100u);
        EXPECT_FALSE(fullBusyShown());
        EXPECT_FALSE(busyShown());
    }
}

TEST_F(ContactSync, WaitsForThePermissionsUnderOneOverlayAndHidesItWhenItEnds) {
    host().setValue("GetOK", "");
    server().script("checkJoin", Reply::json(kNobody));
    startSync(contactList(3));
    wait(3);
    EXPECT_TRUE(pages().empty());
    EXPECT_EQ(host().callCount("GetPhoneList"), 0u);
    // Polls at about 0.01, 1.01 and 2.01 s fall inside the 3 s. The next one is due just after, so
    // the 1.2 s below leave time for it, the page and the reply.
    EXPECT_EQ(host().callCount("GetOK"), 3u) << "at 0.01 s and every second since";

    host().setValue("GetOK", "OK");
    wait(1.2);
    EXPECT_EQ(pages().size(), 1u);
    EXPECT_FALSE(busyShown()) << "the home screen is usable again";
    EXPECT_FALSE(fullBusyShown());
    EXPECT_EQ(shared().nonMemberContacts.size(), 3u);
    // The tap shows that no overlay is left to swallow touches, even one the two checks above
    // would miss.
    tapNode(withTag(Main::kReceiveBase));
    frames(1);
    EXPECT_EQ(runningScreen(), "RecvS");
}

TEST_F(ContactSync, APageBodyNeverPassesItsLimit) {
    // 100 phone texts of 600 characters cannot all fit 50000 characters.
    server().script("checkJoin", Reply::json(kNobody));
    // Each phone is one digit from 1 to 9 repeated 600 times, sent as 602 characters with the
    // calling code. A hundred of them make 60,200 characters before any comma, so the size limit
    // closes page 0 before the count of 100 does.
    startSync(contactList(100, [](int i) { return std::string(600, static_cast<char>('1' + i % 9)); }));
    wait(0.5);
    const auto sent = pages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_LT(sent[0].body.size(), 50000u);
    const std::vector<std::string> ids = split(sent[0].field("ids").value_or(""));
    EXPECT_GT(ids.size(), 70u);
    EXPECT_LT(ids.size(), 100u);
    // 82 and 600 digits. A number cut off at the limit would be shorter, so the one that does not
    // fit must move whole to the next page.
    for (const std::string& id : ids) EXPECT_EQ(id.size(), 602u) << "whole numbers only";
    EXPECT_EQ(shared().nonMemberContacts.size(), 100u);
}

TEST_F(ContactSync, LeavingTheHomeScreenStopsAfterTheOutstandingPage) {
    server().script("checkJoin", Reply::json(kNobody));
    startSync(contactList(250));
    frames(1);  // page 0 goes out
    // The reply to page 0 is still out when the scene changes. Its contacts go into shared(),
    // which outlives the screen, but the next page is not sent.
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
    wait(1);
    EXPECT_EQ(runningScreen(), "HelloWorld");
    EXPECT_EQ(pages().size(), 1u);
    EXPECT_EQ(shared().nonMemberContacts.size(), 100u) << "the outstanding page was still sorted";

    // The sync ran once: a new home screen does not start it again.
    reopenHome();
    wait(1);
    EXPECT_EQ(pages().size(), 1u);
}

// 3,000 contacts with 300-byte names: the host's list is read over more frames than the balances
// take to be shown.
std::string longContactList() {
    // An entry takes about 336 bytes, so 3,000 of them make roughly one megabyte of JSON.
    std::string json = R"({"payload":[)";
    for (int i = 0; i < 3000; ++i) {
        char own[32];
        std::snprintf(own, sizeof own, "010-5555-%04d", i);
        json += std::string(i ? "," : "") + R"({"name":")" + std::string(300, 'n') + R"(","phone":")" + own +
                R"("})";
    }
    return json + "]}";
}

TEST_F(ContactSync, TheHomeScreenTakesNoTapWhileTheListIsRead) {
    server().script("checkJoin", Reply::json(kNobody));
    startSync(longContactList());
    wait(0.15);
    // These two checks pin the moment the test is about: the balances are in, the read is not
    // finished. If either fails, the tap below would be tested in the wrong state.
    ASSERT_EQ(rows().size(), 1u) << "the balances are shown";
    ASSERT_TRUE(pages().empty()) << "the list is still being read";
    EXPECT_TRUE(fullBusyShown());
    tapNode(withTag(Main::kReceiveBase));
    wait(0.5);
    EXPECT_EQ(runningScreen(), "Main");
    EXPECT_FALSE(pages().empty()) << "the read went on to page 0";
}

TEST_F(ContactSync, LeavingTheHomeScreenMidReadLeavesTheSyncToTheNextOne) {
    server().script("checkJoin", Reply::json(kNobody));
    startSync(longContactList());
    frames(3);
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
    wait(0.5);
    EXPECT_TRUE(pages().empty());

    // No page had gone out when the screen was left, so the sync is still due and runs with this
    // home screen. Once page 0 has been sent, a new home screen no longer starts it.
    reopenHome();
    wait(0.5);
    EXPECT_FALSE(pages().empty()) << "the sync ran with the next home screen";
    EXPECT_FALSE(shared().mainStartPending);
}

}  // namespace
}  // namespace wallet_test
