// Covers: SendS's contacts mode (src/transfer/SendSContacts.cpp).
// The recipient screen's contacts mode: the recent list and the phone book with their captions and
// tags, the search, the member check of a tapped row or a typed number with its two answers, the
// non-member pop-up, the keypad and its calling code, and rows outside the lists' windows.
#include <gtest/gtest.h>

#include <functional>

#include "core/NodeBuilders.h"
#include "core/Sel.h"
#include "core/ValueSets.h"
#include "engine/Label.h"
#include "engine/MessageBox.h"
#include "engine/ScrollView.h"
#include "engine/UserDefault.h"
#include "support/Replies.h"
#include "transfer/ContactRows.h"
#include "transfer/SendS2.h"
#include "transfer/TransferTest.h"

namespace transfer_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// The check's verdict lies in whether payload holds an entry, not in which one. The id is the same
// whatever number a test asks about: the row that sends 8201011112222 and the typed number sent as
// 8201012345678 both count as members with this reply.
constexpr std::string_view kMember =
    R"({"success": true, "payload": [{"status": "1", "id": "821011112222"}]})";
// Success with an empty payload is an answer, not a failure: it leads to the pop-up, while a reply
// with success false leads to a message box.
constexpr std::string_view kNonMember = R"({"success": true, "payload": []})";

// Three contacts, two numbers in local form and one in international form. Their order matters:
// the index given as the third field of the shared contact lists follows it, and a row's tag is
// 100 plus that index, so Lee is 1 here and 101 on screen.
const char* const kPhoneList =
    R"({"payload":[{"name":"김민수","phone":"010-1111-2222"},{"name":"Lee","phone":"010-3333-4444"},)"
    R"({"name":"박지성","phone":"+82-10-5555-6666"}]})";

// Each test fills the device store, the host's phone list and the shared contact lists, opens the
// tab, taps, and then reads the requests the fake server recorded and what the screen shows. A tap
// sends checkJoin and the reply is handled in a later frame: one frame is enough for the pop-up,
// while a change to another screen needs one more. Phone-book rows carry tags from 100, recent
// rows from 10000, and the pop-up and the typed number are children 199 and 999 of the content
// node.
class ContactsMode : public TransferTest {
protected:
    // Two recent recipients stored, the phone's contacts and the sync's two lists; then the
    // recipient screen of wallet 0 and its contacts tab, which lies out of sight.
    SendS* openContacts(bool withRecent = true, bool withContacts = true) {
        engine::UserDefault& store = engine::UserDefault::instance();
        // LCNT tells how many LNAMEn and LPHONEn pairs there are. The first number is that of 박지성
        // in kPhoneList once plus and dashes are dropped, so the two names for it differ; the
        // second belongs to no contact.
        if (withRecent) {
            store.setIntegerForKey("LCNT", 2);
            store.setStringForKey("LNAME0", "옛 이름");
            store.setStringForKey("LPHONE0", "821055556666");
            store.setStringForKey("LNAME1", "Stranger");
            store.setStringForKey("LPHONE1", "821099998888");
        }
        if (withContacts) host().setValue("GetPhoneList", kPhoneList);
        SendS* screen = openRecipientScreen(0);
        if (!screen) return nullptr;
        // Set after the screen is open and before the tab is tapped, as are the two contact lists.
        // It is the code put in front of a local number for the check: 82 and 01011112222 give
        // 8201011112222.
        shared().countryCode = "82";
        if (withContacts) {
            shared().memberContacts = {{"김민수", "010-1111-2222", 0}};
            shared().nonMemberContacts = {{"Lee", "010-3333-4444", 1}, {"박지성", "+82-10-5555-6666", 2}};
        }
        tapAt(-500, h() - 330);
        frames(1);
        return recipientScreen();
    }
    static float h() { return engine::Director::getInstance()->getVisibleSize().height; }
    // Gives null both without a content node and without such a child, so a test can use it to
    // show that a list, the keypad or the pop-up has gone.
    engine::Node* contentChild(int tag) const { return content() ? content()->getChildByTag(tag) : nullptr; }
    engine::ScrollView* phoneBook() const {
        return dynamic_cast<engine::ScrollView*>(contentChild(SendS::kPhoneBookList));
    }
    engine::ScrollView* recentList() { return dynamic_cast<engine::ScrollView*>(find("99/@ScrollView[1]")); }
    std::string caption() const {
        auto* label = dynamic_cast<engine::Label*>(contentChild(SendS::kPhoneBookCaption));
        return label ? label->getString() : "<none>";
    }
    // Holds the ids of the checks in the order they were sent, since the test began: clearScripts
    // does not empty it. A request without the field still adds an entry, so the size is also the
    // number of requests.
    std::vector<std::string> checkedIds() {
        std::vector<std::string> ids;
        for (const auto& request : server().requestsTo("checkJoin"))
            ids.push_back(request.field("ids").value_or("?"));
        return ids;
    }
    // The search box emptied and `text` typed; the search runs 0.1 s after the last change.
    void search(std::string_view text) {
        recipientScreen()->searchBox->setText("");
        // An empty text has no characters to type, so the return key is what hands the emptied box
        // to the search.
        if (text.empty()) {
            pressReturn("99/@EditBox");
        } else {
            type("99/@EditBox", text);
        }
        // Twice the search's delay, so the lists are already rebuilt when this returns.
        wait(0.2);
    }
    void pressKeys(std::string_view keys) {
        for (char key : keys) tap("99/" + std::to_string(keyTag(key)));
    }
    // The digits 1 to 9 follow one another from 40000, so '5' gives 40004, but 0 does not continue
    // the row and has its own tag. '<' is backspace and 'C' clears. The key that submits the
    // number, 35, is not mapped here; tests tap it by its tag.
    static int keyTag(char key) {
        if (key == '0') return 40010;
        if (key == '<') return 40011;
        if (key == 'C') return 33;
        return 40000 + (key - '1');
    }
    std::string typedShown() const {
        auto* label = dynamic_cast<engine::Label*>(contentChild(999));
        return label ? label->getString() : "<none>";
    }
    bool popupShown() const { return contentChild(199) != nullptr; }
};

TEST_F(ContactsMode, ListsRecentRecipientsUnderTheirDeviceNamesAndThePhoneBookInTwoSections) {
    SendS* screen = openContacts();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mode, RecipientMode::Contacts);
    const float w = ulvet::visibleSize().width;
    EXPECT_NE(find("\"최근송금(2명)\""), nullptr);

    // The recent list shows one row at a time; a stored name gives way to the device's, in memory only.
    engine::ScrollView* recent = recentList();
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->getViewSize(), engine::Size(w, 119));
    EXPECT_EQ(recent->getPosition(), engine::Vec2(0, h() - 751));
    // textsBelow also returns what lies outside the window: both rows are listed although the view
    // is one row of 119 high.
    EXPECT_EQ(textsBelow(recent),
              (std::vector<std::string>{"박지성", "821055556666", "Stranger", "821099998888"}));
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("LNAME0", ""), "옛 이름");

    EXPECT_EQ(caption(), "휴대폰 연락처(3명)");
    EXPECT_EQ(contentChild(SendS::kPhoneBookCaption)->getPosition(), engine::Vec2(42, h() - 809));
    ASSERT_NE(phoneBook(), nullptr);
    EXPECT_EQ(phoneBook()->getViewSize(), engine::Size(w, h() - 743 - 153));
    // Members come first, then the others, each section under a heading with its own count. The
    // caption's 3 is the sum of the 1 and the 2.
    EXPECT_EQ(
        textsBelow(phoneBook()),
        (std::vector<std::string>{"가입된 연락처(1명)", "김민수", "010-1111-2222", "미가입된 연락처(2명)",
                                  "Lee", "010-3333-4444", "박지성", "+82-10-5555-6666"}));
    // The tags run on across the two sections; they come from the contact's index, not from the
    // place within a section.
    for (int tag : {100, 101, 102}) EXPECT_NE(withTag(tag), nullptr) << tag;
}

TEST_F(ContactsMode, WithoutRecentRecipientsOrContactsTheListsAreEmptyAndThePhoneBookTaller) {
    ASSERT_NE(openContacts(false, false), nullptr);
    EXPECT_NE(find("\"최근송금(0명)\""), nullptr);
    EXPECT_EQ(caption(), "휴대폰 연락처(0명)");
    // Without recent rows everything below moves up by one row: the caption from 809 to 690 and
    // the part taken off the list's height from 153 to 34, both a difference of 119, the height of
    // the recent list's window.
    EXPECT_EQ(contentChild(SendS::kPhoneBookCaption)->getPosition(), engine::Vec2(42, h() - 690));
    EXPECT_EQ(phoneBook()->getViewSize().height, h() - 743 - 34);
    // Not even the section headings are built for empty sections.
    EXPECT_TRUE(textsBelow(phoneBook()).empty());
}

TEST_F(ContactsMode, ASearchListsTheMatchesWithCheckButtonsAndAnEmptyOneBothSectionsAgain) {
    ASSERT_NE(openContacts(), nullptr);
    // The dash is part of the search text, so this matches the number as the phone wrote it,
    // 010-3333-4444, and not only its digits.
    search("-3333");
    EXPECT_EQ(caption(), "검색결과(1명)");
    EXPECT_EQ(contentChild(SendS::kPhoneBookCaption)->getPosition(), engine::Vec2(42, h() - 830));
    EXPECT_EQ(phoneBook()->getPosition(), engine::Vec2(0, 30));
    EXPECT_EQ(textsBelow(phoneBook()), (std::vector<std::string>{"Lee", "010-3333-4444"}));
    // Lee is the only row now but keeps tag 101, so a tap on a search result still reaches the
    // right contact.
    ASSERT_NE(withTag(101), nullptr);
    EXPECT_EQ(withTag(101)->getChildren()[0]->debugImage(), "res/agree/chk-btn.png");

    search("없는 이름");
    EXPECT_EQ(caption(), "검색결과(0명)");
    EXPECT_TRUE(textsBelow(phoneBook()).empty());

    search("");
    EXPECT_EQ(caption(), "휴대폰 연락처(3명)");
    // Two headings and three rows of two texts each.
    EXPECT_EQ(textsBelow(phoneBook()).size(), 8u);
    EXPECT_NE(find("\"최근송금(2명)\""), nullptr) << "the recent list stays";
}

TEST_F(ContactsMode, AMemberRowOpensTheAmountScreenAndATapWhileTheCheckIsOutDoesNothing) {
    server().script("checkJoin", Reply::json(std::string(kMember)));
    ASSERT_NE(openContacts(), nullptr);
    tapNode(withTag(100));
    // No frame runs between the two taps, so the second one comes while the first check is still
    // out. Only the first row's number may appear in the requests.
    tapNode(withTag(101));
    frames(1);
    ASSERT_EQ(checkedIds(), std::vector<std::string>{"8201011112222"})
        << "the own number's calling code in front";
    const auto request = server().requestsTo("checkJoin")[0];
    EXPECT_EQ(request.field("token"), std::string(wallet_test::kToken));
    EXPECT_EQ(request.field("media"), "mobile");
    // The reply has been handled by now; this frame lets the amount screen become the running one.
    frames(1);
    SendS1* amount = amountScreen();
    ASSERT_NE(amount, nullptr);
    EXPECT_TRUE(amount->recipientIsMember);
    EXPECT_EQ(amount->recipientRef, 0);
}

TEST_F(ContactsMode, ANonMemberGetsThePopUpWhoseCancelLetsTheRowsWorkAgainAndWhoseOkSendsALink) {
    // A single scripted reply answers each later checkJoin as well, so both checks in this test
    // get the non-member answer.
    server().script("checkJoin", Reply::json(std::string(kNonMember)));
    ASSERT_NE(openContacts(), nullptr);
    // The second recent row: the list shows it once scrolled to.
    recentList()->setContentOffset(engine::Vec2(0, 0));
    // Recent rows are tagged 10000 plus their index. The stored number already begins with 82 and
    // goes out as it is, without a second calling code.
    tapNode(withTag(10001));
    frames(1);
    EXPECT_EQ(checkedIds(), std::vector<std::string>{"821099998888"});
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(textsBelow(contentChild(199))[0], "Stranger");
    EXPECT_EQ(textsBelow(contentChild(199))[1], "님에게 송금하기");
    // The rows under the pop-up take no tap.
    tapNode(withTag(100));
    frames(1);
    // Still the one request of the recent row, so the tap under the pop-up sent nothing.
    EXPECT_EQ(checkedIds().size(), 1u);

    tap("99/\"취소\"");
    EXPECT_FALSE(popupShown());
    // The same row that was dead under the pop-up asks again, which shows that Cancel also ends
    // the wait for an answer.
    tapNode(withTag(100));
    frames(1);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(textsBelow(contentChild(199))[0], "김민수");
    tap("99/\"확인\"");
    frames(1);
    SendS1* amount = amountScreen();
    ASSERT_NE(amount, nullptr);
    EXPECT_FALSE(amount->recipientIsMember);
    EXPECT_EQ(amount->recipientRef, 0);
}

TEST_F(ContactsMode, AFailedCheckShowsWhyAndTheRowsWorkAgain) {
    struct Case {
        Reply reply;
        std::string shown;
    };
    // The server's own message is shown when there is one and a fixed text when there is none. An
    // unreadable body and a dropped connection end alike. Each text is the box's title and message
    // joined by a bar.
    const Case cases[] = {
        {Reply::json(refusal("잠시 후 다시 시도해주세요")), "확인|잠시 후 다시 시도해주세요"},
        {Reply::json(R"({"success": false})"), "확인|정보를 확인해주세요"},
        {Reply::invalidJson(), "확인|Parse error"},
        {Reply::dropped(), "확인|Parse error"},
    };
    ASSERT_NE(openContacts(), nullptr);
    for (const Case& c : cases) {
        // Without this the former case's reply would still be scripted. The recorded requests
        // stay, and the count after the loop needs them.
        server().clearScripts();
        server().script("checkJoin", c.reply);
        tapNode(withTag(102));
        frames(2);
        // Must stop the test here, as back() on an empty list is undefined.
        ASSERT_FALSE(shownMessages().empty()) << c.shown;
        EXPECT_EQ(shownMessages().back(), c.shown);
        EXPECT_FALSE(popupShown());
    }
    EXPECT_EQ(checkedIds().size(), std::size(cases)) << "each failure lets the next tap ask again";
    // A number written with +82 loses its plus and dashes and gets no further code in front.
    EXPECT_EQ(checkedIds()[0], "821055556666");
}

TEST_F(ContactsMode, ANumberTooLongToHoldIsRefusedNotCut) {
    ASSERT_NE(openContacts(), nullptr);
    // The contact is given in both places, the shared list and the phone's own, and then the
    // screen is set up again to list it.
    shared().memberContacts = {{"Long", std::string(48, '1'), 0}};
    host().setValue("GetPhoneList",
                    R"({"payload":[{"name":"Long","phone":")" + std::string(48, '1') + R"("}]})");
    recipientScreen()->SetSend22(0);
    tapNode(withTag(100));
    frames(1);
    EXPECT_TRUE(checkedIds().empty()) << "82 and 48 digits make 50 characters";
    EXPECT_EQ(shownMessages().back(), "확인|정보를 확인해주세요");
    // Nothing is out, so the next row asks.
    shared().memberContacts = {{"Short", std::string(47, '1'), 0}};
    host().setValue("GetPhoneList",
                    R"({"payload":[{"name":"Short","phone":")" + std::string(47, '1') + R"("}]})");
    recipientScreen()->SetSend22(0);
    tapNode(withTag(100));
    frames(1);
    // The longest number that goes out: 2 and 47 make 49 characters, and all of them arrive.
    EXPECT_EQ(checkedIds(), std::vector<std::string>{"82" + std::string(47, '1')});
}

TEST_F(ContactsMode, ANumberWithoutADigitOrWithTwoNumbersInOneIsNotCheckedNorSentTo) {
    server().script("checkJoin", Reply::json(std::string(kMember)));
    engine::UserDefault& store = engine::UserDefault::instance();
    store.setIntegerForKey("LCNT", 1);
    store.setStringForKey("LNAME0", "Dashes");
    store.setStringForKey("LPHONE0", "--");
    // The four contacts stand at indexes 0 to 3, matching the third fields set below: no digits,
    // two numbers joined by a comma, no phone field at all, and a good one last.
    host().setValue(
        "GetPhoneList",
        R"({"payload":[{"name":"Empty","phone":""},{"name":"Two","phone":"010-1111-2222,010-3333-4444"},)"
        R"({"name":"None"},{"name":"Lee","phone":"010-3333-4444"}]})");
    // Called with both flags off, or it would overwrite the recent entry and the phone list set
    // above.
    ASSERT_NE(openContacts(false, false), nullptr);
    shared().nonMemberContacts = {
        {"Empty", "", 0}, {"Two", "010-1111-2222,010-3333-4444", 1}, {"None", "", 2}};
    shared().memberContacts = {{"Lee", "010-3333-4444", 3}};
    recipientScreen()->SetSend22(0);
    for (int tag : {10000, 100, 101, 102}) {
        SCOPED_TRACE(tag);
        // Emptied for each row, so that the comparison below demands exactly one message from this
        // tap and not one left by the row before.
        engine::clearShownMessageBoxes();
        // Such contacts are still listed; it is the tap that is refused.
        ASSERT_NE(withTag(tag), nullptr);
        tapNode(withTag(tag));
        frames(2);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|정보를 확인해주세요"});
        EXPECT_TRUE(checkedIds().empty());
        EXPECT_FALSE(popupShown());
        // The scripted reply says member, so a check that slipped out would have moved on to
        // another screen by now.
        EXPECT_EQ(runningScreen(), "SendS");
    }
    // Nothing is out: the next row asks at once.
    tapNode(withTag(103));
    frames(2);
    EXPECT_EQ(checkedIds(), std::vector<std::string>{"8201033334444"});
    EXPECT_EQ(runningScreen(), "SendS1");
}

TEST_F(ContactsMode, TheKeypadTakesElevenDigitsAndChecksTheTypedNumber) {
    // The replies are used in order: the first check finds a non-member, the second, of the same
    // number, a member.
    server().script("checkJoin", {Reply::json(std::string(kNonMember)), Reply::json(std::string(kMember))});
    ASSERT_NE(openContacts(), nullptr);
    tap("99/\"번호 직접 입력\"");
    pressKeys("<");
    EXPECT_EQ(typedShown(), "") << "backspace on no digits does nothing";
    pressKeys("123456789");
    tap("99/35");
    frames(1);
    EXPECT_EQ(shownMessages().back(), "확인|정보를 확인해주세요") << "nine digits are too few";
    EXPECT_TRUE(checkedIds().empty());
    // C drops the nine digits left from the refused try; without it only two more would fit.
    pressKeys("C01012345678");
    EXPECT_EQ(typedShown(), "01012345678");
    pressKeys("9");
    EXPECT_EQ(typedShown(), "01012345678") << "a twelfth digit is refused";
    // Backspace makes room for one digit: the last 8 of 01012345678 goes and a 9 takes its place.
    pressKeys("<9");
    EXPECT_EQ(typedShown(), "01012345679");

    // The calling code goes with the number to the phone-number send screen, not to the check.
    tap("99/\"82\"");
    ASSERT_NE(lookUp("@Sel"), nullptr);
    tap("@Sel/\"Philippines +63\"");
    EXPECT_EQ(lookUp("@Sel"), nullptr);
    EXPECT_EQ(std::string(recipientScreen()->callingCode), "63");
    EXPECT_NE(find("99/\"63\""), nullptr);

    tap("99/35");
    tap("99/35");
    frames(1);
    // The id begins with 82, the device's own country, although 63 is chosen. The pop-up below
    // shows the chosen code instead.
    EXPECT_EQ(checkedIds(), std::vector<std::string>{"8201012345679"}) << "one request while it is out";
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(textsBelow(contentChild(199))[0], "6301012345679");
    // Cancel closes the keypad with the pop-up; the number stays for the next time.
    tap("99/\"취소\"");
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(contentChild(999), nullptr);
    tap("99/\"번호 직접 입력\"");
    EXPECT_EQ(typedShown(), "01012345679");

    tap("99/35");
    frames(2);
    auto* send = dynamic_cast<SendS2*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(send, nullptr) << "a member's number goes to the phone-number send screen";
    // Number and code travel apart, and the number keeps its leading zero.
    EXPECT_EQ(send->recipientPhone, "01012345679");
    EXPECT_EQ(send->callingCode, "63");
}

TEST_F(ContactsMode, WhileATypedNumberIsCheckedItsKeysChangeNothing) {
    server().script("checkJoin", Reply::json(std::string(kMember)));
    ASSERT_NE(openContacts(), nullptr);
    tap("99/\"번호 직접 입력\"");
    pressKeys("01012345678");
    tap("99/35");
    // Before the reply is handled: a digit, backspace and clear.
    pressKeys("<9C5");
    EXPECT_EQ(typedShown(), "01012345678");
    // The label and the stored digits are looked at separately, since the screen sent to takes its
    // number from the state and not from what is drawn.
    EXPECT_EQ(std::string(recipientScreen()->typedNumber), "01012345678");
    frames(2);
    auto* send = dynamic_cast<SendS2*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(checkedIds(), std::vector<std::string>{"8201012345678"});
    EXPECT_EQ(send->recipientPhone, "01012345678") << "the number opened is the number checked";
}

TEST_F(ContactsMode, ARowOutsideItsListsWindowPressesNothingAndFarRowsAreBuiltAsTheyScrollNear) {
    std::string list = R"({"payload":[)";
    std::vector<_J_MYPHONELIST> contacts;
    for (int i = 0; i < 300; ++i) {
        // Adding to 1000 keeps each ending at four digits, from 1000 to 1299, so all the numbers
        // have the same length and none occurs twice.
        const std::string phone = "010-0000-" + std::to_string(1000 + i);
        list += std::string(i ? "," : "") + R"({"name":"C)" + std::to_string(i) + R"(","phone":")" + phone +
                R"("})";
        contacts.push_back({"C" + std::to_string(i), phone, i});
    }
    host().setValue("GetPhoneList", list + "]}");
    // The recent rows are wanted, but the default phone list would replace the 300 contacts just
    // set.
    ASSERT_NE(openContacts(true, false), nullptr);
    shared().nonMemberContacts = contacts;
    // The shared list was filled after the tab had opened, so the screen is set up again to show
    // it.
    recipientScreen()->SetSend22(0);
    server().script("checkJoin", Reply::json(std::string(kNonMember)));

    auto* rows = dynamic_cast<ulvet::contacts::ContactRows*>(phoneBook()->getContainer());
    ASSERT_NE(rows, nullptr);
    // Out of 300 contacts, so a row's tag can be looked up only while the list is scrolled near
    // it.
    EXPECT_LT(rows->builtLines(), 40u) << "only the lines near the window";
    // The recent list's second row lies below its one-row window, on top of the phone book's caption.
    tapNode(withTag(10001));
    // A phone-book row built below the window.
    engine::Node* below = nullptr;
    // Rows that are not built give null and are passed over; the loop stops at the first built one
    // whose middle lies under y = 50.
    for (int tag = 100; tag < 400 && !below; ++tag) {
        engine::Node* row = withTag(tag);
        if (row && row->getWorldBoundingBox().midY() < 50) below = row;
    }
    ASSERT_NE(below, nullptr);
    tapNode(below);
    frames(1);
    EXPECT_TRUE(checkedIds().empty());

    // Scrolled to the end, the last contact is there and taps.
    phoneBook()->setContentOffset(phoneBook()->maxContainerOffset());
    // Tag 399 is contact 299, the last of the 300.
    ASSERT_NE(withTag(399), nullptr);
    EXPECT_EQ(withTag(100), nullptr) << "the first rows went";
    tapNode(withTag(399));
    frames(1);
    EXPECT_EQ(checkedIds(), std::vector<std::string>{"8201000001299"});
}

TEST_F(ContactsMode, ACheckAnsweredAfterTheMemberLeftOpensNothing) {
    server().script("checkJoin", Reply::json(std::string(kMember)));
    ASSERT_NE(openContacts(), nullptr);
    tapNode(withTag(100));
    back();
    frames(2);
    // The check did go out; leaving the screen drops its answer, not the request.
    EXPECT_EQ(checkedIds().size(), 1u);
    EXPECT_EQ(runningScreen(), "Main");
}

TEST_F(ContactsMode, ACheckAnsweredAfterASwitchToAnotherModeOpensNothing) {
    server().script("checkJoin", Reply::json(std::string(kMember)));
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed number" : "row");
        ASSERT_NE(openContacts(), nullptr);
        if (typed) {
            tap("99/\"번호 직접 입력\"");
            // The keypad keeps its digits from one opening to the next, so C makes sure the number
            // starts empty.
            pressKeys("C01012345678");
            tap("99/35");
        } else {
            tapNode(withTag(100));
        }
        // The member-ID tab before the reply is handled.
        tapAt(0.25f * ulvet::visibleSize().width, h() - 330);
        // As many frames as a member's answer needs to open the next screen, so still being on
        // SendS shows that the answer was dropped.
        frames(2);
        ASSERT_EQ(runningScreen(), "SendS");
        EXPECT_EQ(recipientScreen()->mode, RecipientMode::MemberId);
        EXPECT_FALSE(popupShown());
    }
    EXPECT_EQ(checkedIds().size(), 2u);
}

TEST_F(ContactsMode, TheSearchRunsOnlyInTheContactsMode) {
    ASSERT_NE(openContacts(), nullptr);
    type("99/@EditBox", "Lee");
    // The member-ID tab within the 0.1 s before the search runs.
    tapAt(0.25f * ulvet::visibleSize().width, h() - 330);
    // Well past the delay, so a search that was still pending would have run and put its caption
    // and list into the member-ID page.
    wait(0.3);
    EXPECT_EQ(recipientScreen()->mode, RecipientMode::MemberId);
    EXPECT_EQ(contentChild(SendS::kPhoneBookCaption), nullptr);
    EXPECT_EQ(contentChild(SendS::kPhoneBookList), nullptr);
}

TEST_F(ContactsMode, TheNonMemberPopUpsOkAfterTheLogoutTickLeavesTheSignInScreenInPlace) {
    struct Way {
        const char* name;
        std::function<void()> check;
    };
    const Way ways[] = {
        {"a row", [this] { tapNode(withTag(100)); }},
        {"a typed number",
         [this] {
             tap("99/\"번호 직접 입력\"");
             pressKeys("C01012345678");
             tap("99/35");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The way before left the logout at "1", which would end this screen before its pop-up is
        // up.
        host().setValue("CallLogout", "");
        server().script("checkJoin", Reply::json(std::string(kNonMember)));
        ASSERT_NE(openContacts(), nullptr);
        way.check();
        frames(1);
        ASSERT_TRUE(popupShown());
        // The tick that reads the logout asks for the sign-in screen; OK comes before the next
        // frame puts it up.
        host().setValue("CallLogout", "1");
        // Runs frame by frame and stops as soon as a next scene is waiting, which is the only
        // moment the test is about. The limit of 40 keeps a missed logout from looping forever.
        for (int frame = 0; frame < 40 && !engine::Director::getInstance()->getNextScene(); ++frame)
            frames(1);
        ASSERT_NE(engine::Director::getInstance()->getNextScene(), nullptr);
        // The old screen is still running and takes the tap. Were OK to ask for the amount screen
        // now, that request would take the place of the waiting sign-in screen.
        tap("99/199/\"확인\"");
        frames(1);
        EXPECT_EQ(runningScreen(), "HelloWorld");
    }
}

}  // namespace
}  // namespace transfer_test
