// The invite-friends page: which contacts can be ticked, the search, the ten-at-a-time limit, the
// invitation batch with its SMS numbers and the stored "Already" list, and a selection that stays
// true to the contacts it was made for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/QV_Header.h"
#include "core/ValueSets.h"
#include "core/WindowedRows.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/UserDefault.h"
#include "settings/MyPage.h"
#include "support/AppTest.h"

namespace {

using Contacts = std::vector<std::pair<std::string, std::string>>;

// Names and phones go in unescaped, so they must not contain quotes or backslashes. An empty
// vector gives a valid list with no contacts.
std::string contactList(const Contacts& contacts) {
    std::string json = R"({"payload":[)";
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        json += std::string(i ? "," : "") + R"({"name":")" + contacts[i].first + R"(","phone":")" +
                contacts[i].second + R"("})";
    }
    return json + "]}";
}

// Each contact gets its own number, such as 010-0000-1004 for index 4, so ticks and invitations
// can't be confused by duplicates.
Contacts numbered(int count) {
    Contacts contacts;
    for (int i = 0; i < count; ++i)
        contacts.emplace_back("Friend " + std::to_string(i), "010-0000-" + std::to_string(1000 + i));
    return contacts;
}

class InvitePage : public testkit::AppTest {
protected:
    MyPage* open(const Contacts& contacts, const std::string& already = "",
                 int language = UiLanguage::Korean) {
        host().setValue("GetPhoneList", contactList(contacts));
        if (!boot()) return nullptr;
        QV_Header::g()->mainStartPending = false;
        QV_Header::g()->language = language;
        QV_Header::g()->myInfo.inviteUrl = "https://invite.example/abc";
        engine::UserDefault::instance().setStringForKey("MYPHONENUM", "821012345678");
        engine::UserDefault::instance().setStringForKey("Already", already);
        engine::Director::getInstance()->replaceScene(MyPage::createScene());
        frames(1);
        return page();
    }
    MyPage* page() { return dynamic_cast<MyPage*>(engine::Director::getInstance()->getRunningScene()); }
    engine::ScrollView* list() {
        return dynamic_cast<engine::ScrollView*>(
            page()->getChildByTag(ScreenTag::ContentLayer)->getChildByTag(MyPage::kContactList));
    }
    std::string count() {
        auto* label = dynamic_cast<engine::Label*>(
            page()->getChildByTag(ScreenTag::ContentLayer)->getChildByTag(MyPage::kCountLabel));
        return label ? label->getString() : "";
    }
    // The names of the rows built, top first.
    std::vector<std::string> names() {
        std::vector<std::pair<float, std::string>> rows;
        std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(child);
                if (label && label->getFontSize() == 36)
                    rows.emplace_back(-label->getWorldBoundingBox().midY(), label->getString());
                collect(child);
            }
        };
        collect(list()->getContainer());
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> texts;
        for (const auto& row : rows) texts.push_back(row.second);
        return texts;
    }
    engine::MenuItemToggle* box(int contact) {
        std::function<engine::Node*(engine::Node*)> search = [&](engine::Node* node) -> engine::Node* {
            for (engine::Node* child : node->getChildren()) {
                if (child->getTag() == MyPage::kCheckBase + contact) return child;
                if (engine::Node* found = search(child)) return found;
            }
            return nullptr;
        };
        return dynamic_cast<engine::MenuItemToggle*>(search(list()->getContainer()));
    }
    // Scrolls the box into the list's window first, as a member would.
    void tapBox(int contact) {
        engine::MenuItemToggle* item = box(contact);
        ASSERT_NE(item, nullptr) << contact;
        engine::ScrollView* view = list();
        const float middle = 220 + view->getViewSize().height / 2;
        const float y = item->getWorldBoundingBox().midY();
        view->setContentOffset(engine::Vec2(0, view->getContentOffset().y + middle - y), false);
        const engine::Rect at = item->getWorldBoundingBox();
        tapAt(at.midX(), at.midY());
    }
    // The member taps the search icon, deletes what the box holds and types `text`, a key at a
    // time; an empty box that is to stay empty gets a letter typed and deleted, so the list is
    // searched again.
    void search(const std::string& text) {
        auto* field = page()->searchBox.get();
        tapTag(MyPage::kSearchIconTag);
        ASSERT_TRUE(field->isEditing()) << "a tap on the search icon opens the keyboard";
        if (text.empty() && field->getText().empty()) field->typeText("x");
        while (!field->getText().empty()) field->pressBackspace();
        if (text.empty()) {
            field->endEditing();
        } else {
            type("99/@EditBox", text);
        }
        wait(0.2);
    }
    std::vector<std::vector<std::string>> texted() { return host().callsTo("sendSMS"); }
};

TEST_F(InvitePage, OnlyContactsNeitherInvitedNorMembersGetACheckBox) {
    const Contacts contacts = {
        {"Ann", "010-1111-2222"},
        {"Bob", "010-3333-4444"},
        {"Cid", "01033334444"},
        {"Dan", "010-5555-6666"},
        {"Eve", ""},
        {"Fay", " "},
        {"Gil", "010-7777-8888,010-9999-0000"},
    };
    ASSERT_TRUE(boot());
    QV_Header::g()->memberContacts.push_back({"Dan", "010-5555-6666", 3});
    ASSERT_NE(open(contacts, "010-3333-4444,x,"), nullptr);
    EXPECT_EQ(page()->invitedNumbers, (std::vector<std::string>{"010-3333-4444", "x"}));
    EXPECT_EQ(count(), "휴대폰 연락처(7명)");
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gil"}));
    EXPECT_NE(box(0), nullptr);
    EXPECT_EQ(box(1), nullptr) << "invited before";
    EXPECT_EQ(box(2), nullptr) << "the invited number, written without its dashes";
    EXPECT_EQ(box(3), nullptr) << "a member";
    EXPECT_EQ(box(4), nullptr) << "no phone";
    EXPECT_EQ(box(5), nullptr) << "blanks are no phone";
    EXPECT_EQ(box(6), nullptr) << "two numbers in one reach nobody";
    EXPECT_EQ(list()->getViewSize().height, 1560 - 530);
    EXPECT_EQ(list()->getContentOffset().y, (1560 - 530) - 7 * MyPage::kRowHeight);
}

TEST_F(InvitePage, TheEleventhTickIsRefusedUntilOneOfTheTenIsUnticked) {
    ASSERT_NE(open(numbered(12), "", UiLanguage::English), nullptr);
    for (int i = 0; i < 10; ++i) tapBox(i);
    EXPECT_EQ(page()->selectedCount, 10);
    tapBox(10);
    ASSERT_EQ(messageBoxes().size(), 1u);
    EXPECT_EQ(messageBoxes()[0].title, "Confirm");
    EXPECT_EQ(messageBoxes()[0].text, "You can invite 10 people at a time.");
    // The toggle has already flipped by the time the limit is checked, so the page has to turn it
    // back. Otherwise a box would look ticked without holding a slot.
    EXPECT_EQ(box(10)->getSelectedIndex(), 0u);
    EXPECT_EQ(page()->selectedCount, 10);

    // Contact 4 was the fifth to be ticked and so holds slot 4. Unticking empties that slot
    // without moving the others, and the next tick fills it.
    tapBox(4);
    EXPECT_EQ(page()->selectedCount, 9);
    tapBox(10);
    EXPECT_EQ(page()->selectedCount, 10);
    EXPECT_EQ(page()->selectedTags[4], MyPage::kCheckBase + 10) << "the first empty slot";
    EXPECT_EQ(messageBoxes().size(), 1u);
}

TEST_F(InvitePage, TheBatchTextsEachChosenNumberStoresItAndShowsEveryContactAgain) {
    const Contacts contacts = {
        {"Ann", "+82-10-1234-5678"}, {"Bob", "010-9999-0000"}, {"Cid", "x8210"}, {"Dan", "010-7777-8888"}};
    ASSERT_NE(open(contacts, "010-1-1"), nullptr);
    search("Ann");
    tapBox(0);
    search("");
    tapBox(1);
    tapBox(2);
    search("Dan");
    tap("99/\"초대하기\"");

    const std::vector<std::vector<std::string>> expected = {
        {"821012345678", "'821012345678'님이 귀하를 Quor 월렛에 초대하였습니다.\nhttps://invite.example/abc"},
        {"01099990000", "'821012345678'님이 귀하를 Quor 월렛에 초대하였습니다.\nhttps://invite.example/abc"},
        {"8210", "'821012345678'님이 귀하를 Quor 월렛에 초대하였습니다.\nhttps://invite.example/abc"},
    };
    EXPECT_EQ(texted(), expected);
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("Already", ""),
              "010-1-1,821012345678,01099990000,8210")
        << "the numbers as texted follow the earlier entries";
    EXPECT_EQ(messageBoxes().back().title, "확인");
    EXPECT_EQ(messageBoxes().back().text, "초대 메세지를 발송하였습니다.");
    EXPECT_EQ(page()->selectedCount, 0);
    EXPECT_EQ(count(), "휴대폰 연락처(4명)") << "every contact, though the box still says Dan";
    EXPECT_EQ(page()->searchBox->getText(), "Dan");
    EXPECT_EQ(list()->getViewSize().height, 1560 - 520);
    EXPECT_EQ(box(0), nullptr);
    EXPECT_EQ(box(1), nullptr);
    EXPECT_EQ(box(2), nullptr);
    ASSERT_NE(box(3), nullptr);
    EXPECT_EQ(box(3)->getSelectedIndex(), 0u);

    tap("99/\"초대하기\"");
    EXPECT_EQ(texted().size(), 3u) << "nothing ticked, nothing sent";
}

TEST_F(InvitePage, OutsideKoreaOnlyTheDashesGo) {
    // Has to be set before open, which boots the app. With this country the character before 82
    // stays, so "+" and "x" both survive.
    host().setValue("GetCountry", "ph");
    ASSERT_NE(open({{"Ann", "+82-10-1234-5678"}, {"Bob", "x82-1"}}), nullptr);
    tapBox(0);
    tapBox(1);
    tap("99/\"초대하기\"");
    ASSERT_EQ(texted().size(), 2u);
    EXPECT_EQ(texted()[0][0], "+821012345678");
    EXPECT_EQ(texted()[1][0], "x821");
}

TEST_F(InvitePage, ASearchMatchesNamesAndPhonesAsWrittenAndKeepsTheChosenTicked) {
    const Contacts contacts = {
        {"Ann", "010-1111-2222"}, {"Bob", "010-3333-4444"}, {"Annabel", "010-3333-5555"}};
    ASSERT_NE(open(contacts), nullptr);
    search("Ann");
    EXPECT_EQ(count(), "검색결과(2명)");
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Annabel"}));
    // The dashes are part of the match, so this finds the middle group of a number. The results
    // keep the order of the phone list.
    search("-3333-");
    EXPECT_EQ(names(), (std::vector<std::string>{"Bob", "Annabel"}));
    tapBox(2);
    search("ann");
    EXPECT_EQ(count(), "검색결과(0명)") << "case matters";
    EXPECT_TRUE(names().empty());
    search("bel");
    ASSERT_NE(box(2), nullptr);
    EXPECT_EQ(box(2)->getSelectedIndex(), 1u) << "the chosen contact shows ticked";
    // The first tap unticks and the second ticks again. If the rebuilt box did not share the slot
    // made before the search, the count would end at 0 or 2.
    tapBox(2);
    tapBox(2);
    EXPECT_EQ(page()->selectedCount, 1) << "ticked again, it is still one slot";
    search("");
    EXPECT_EQ(count(), "휴대폰 연락처(3명)");
    tap("99/\"초대하기\"");
    EXPECT_EQ(texted().size(), 1u);
}

TEST_F(InvitePage, AChosenContactWhoLeftThePhoneBookLeavesTheSelection) {
    ASSERT_NE(open({{"Ann", "010-1111-2222"}, {"Bob", "010-3333-4444"}}), nullptr);
    tapBox(0);
    tapBox(1);
    // The phone book changed: contact 0 is someone else now, contact 1 is gone.
    host().setValue("GetPhoneList", contactList({{"Cid", "010-9999-9999"}}));
    search("");
    EXPECT_EQ(page()->selectedCount, 0);
    ASSERT_NE(box(0), nullptr);
    EXPECT_EQ(box(0)->getSelectedIndex(), 0u);
    tap("99/\"초대하기\"");
    EXPECT_TRUE(texted().empty());
    EXPECT_TRUE(messageBoxes().empty()) << "nothing chosen, nothing said";
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("Already", ""), "");
}

TEST_F(InvitePage, AChoiceFollowsItsContactWhenThePhoneBookChanges) {
    const Contacts before = numbered(12);
    ASSERT_NE(open(before), nullptr);
    tapBox(0);
    // Someone added in front: Friend 0 is contact 1 now.
    Contacts after = before;
    after.insert(after.begin(), {"Zed", "010-5555-5555"});
    host().setValue("GetPhoneList", contactList(after));
    search("");
    EXPECT_EQ(page()->selectedCount, 1);
    ASSERT_NE(box(1), nullptr);
    EXPECT_EQ(box(0)->getSelectedIndex(), 0u);
    EXPECT_EQ(box(1)->getSelectedIndex(), 1u) << "Friend 0 shows ticked at its new place";

    for (int i = 2; i <= 10; ++i) tapBox(i);
    EXPECT_EQ(page()->selectedCount, 10);
    EXPECT_TRUE(messageBoxes().empty());
    tapBox(11);
    ASSERT_EQ(messageBoxes().size(), 1u) << "the eleventh tick";
    EXPECT_EQ(messageBoxes()[0].text, "한 번에 10명씩 초대가능합니다.");

    tap("99/\"초대하기\"");
    ASSERT_EQ(texted().size(), 10u);
    EXPECT_EQ(texted()[0][0], "01000001000") << "Friend 0";
    EXPECT_EQ(messageBoxes().back().text, "초대 메세지를 발송하였습니다.");
}

TEST_F(InvitePage, ANumberIsTextedOnceHoweverItIsWritten) {
    ASSERT_NE(open({{"Ann", "010-1111-2222"},
                    {"Ann at home", "010-1111-2222"},
                    {"Ann again", "01011112222"},
                    {"Bob", "010-3333-4444"}}),
              nullptr);
    for (int i = 0; i < 4; ++i) tapBox(i);
    EXPECT_EQ(page()->selectedCount, 4);
    tap("99/\"초대하기\"");
    ASSERT_EQ(texted().size(), 2u);
    EXPECT_EQ(texted()[0][0], "01011112222");
    EXPECT_EQ(texted()[1][0], "01033334444");
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("Already", ""), "01011112222,01033334444");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(box(i), nullptr) << i;
}

TEST_F(InvitePage, WithoutALinkThatFitsNobodyIsTextedNorKeptAsInvited) {
    for (const std::string& link : {std::string(), "https://invite.example/" + std::string(480, 'a')}) {
        SCOPED_TRACE(link.size());
        TearDown();
        SetUp();
        ASSERT_NE(open({{"Ann", "010-1111-2222"}}, "010-0000-0000"), nullptr);
        QV_Header::g()->myInfo.inviteUrl = link;
        tapBox(0);
        tap("99/\"초대하기\"");
        EXPECT_TRUE(texted().empty());
        EXPECT_EQ(engine::UserDefault::instance().getStringForKey("Already", ""), "010-0000-0000");
        ASSERT_EQ(messageBoxes().size(), 1u);
        EXPECT_EQ(messageBoxes()[0].text, "정보를 확인해주세요");
        EXPECT_EQ(messageBoxes()[0].title, "확인");
        ASSERT_NE(box(0), nullptr);
        EXPECT_EQ(box(0)->getSelectedIndex(), 1u) << "the choice stays";
    }
}

TEST_F(InvitePage, AContactListThatIsNotJsonLeavesThePagesListAsItWas) {
    ASSERT_NE(open({{"Ann", "010-1111-2222"}, {"Bob", "010-3333-4444"}}), nullptr);
    tapBox(0);
    host().setValue("GetPhoneList", "not json");
    search("B");
    EXPECT_EQ(names(), std::vector<std::string>{"Bob"});
    search("");
    EXPECT_EQ(count(), "휴대폰 연락처(2명)");
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob"}));
    ASSERT_NE(box(0), nullptr);
    EXPECT_EQ(box(0)->getSelectedIndex(), 1u);
    tap("99/\"초대하기\"");
    ASSERT_EQ(texted().size(), 1u);
    EXPECT_EQ(texted()[0][0], "01011112222");
}

TEST_F(InvitePage, OnlyBoxesInsideTheListsWindowTick) {
    ASSERT_NE(open(numbered(30)), nullptr);
    engine::ScrollView* view = list();
    // Row 0 pushed up behind the search bar, above the window.
    view->setContentOffset(engine::Vec2(0, view->getContentOffset().y + 90), false);
    const engine::Rect hidden = box(0)->getWorldBoundingBox();
    // The window's top edge is 220 + 1030 = 1250. This makes sure the box really lies above it, so
    // the tap tests clipping.
    ASSERT_GT(hidden.midY(), 220 + view->getViewSize().height);
    tapAt(hidden.midX(), hidden.midY());
    EXPECT_EQ(page()->selectedCount, 0);

    const engine::Rect row = box(3)->getWorldBoundingBox();
    const engine::Vec2 before = view->getContentOffset();
    // The drag starts on a check box, so it shows that a touch which moves scrolls the list and is
    // not taken as a tick.
    drag(engine::Vec2(row.midX(), row.midY()), engine::Vec2(row.midX(), row.midY() + 60));
    EXPECT_EQ(page()->selectedCount, 0) << "a drag scrolls";
    EXPECT_NE(view->getContentOffset(), before);
}

TEST_F(InvitePage, ALongListBuildsTheRowsNearItsWindowAndKeepsTheirTicksThroughAScroll) {
    ASSERT_NE(open(numbered(300)), nullptr);
    auto* rows = dynamic_cast<ulvet::WindowedRows*>(list()->getContainer());
    ASSERT_NE(rows, nullptr);
    EXPECT_LT(rows->builtLines(), 40u) << "only the rows near the window";
    EXPECT_EQ(count(), "휴대폰 연락처(300명)");
    EXPECT_EQ(list()->getContentSize().height, 300 * MyPage::kRowHeight);
    tapBox(1);

    // Scrolled to the end: the last contact is there and ticks; the first rows went.
    list()->setContentOffset(list()->maxContainerOffset());
    EXPECT_EQ(box(1), nullptr);
    ASSERT_NE(box(299), nullptr);
    EXPECT_EQ(box(299)->getSelectedIndex(), 0u);
    tapBox(299);
    EXPECT_EQ(page()->selectedCount, 2);

    // Back at the top, the row built anew shows its tick and unticks with a tap.
    list()->setContentOffset(list()->minContainerOffset());
    EXPECT_EQ(box(299), nullptr);
    ASSERT_NE(box(1), nullptr);
    EXPECT_EQ(box(1)->getSelectedIndex(), 1u);
    tapBox(1);
    EXPECT_EQ(page()->selectedCount, 1);
    tapBox(1);
    tap("99/\"초대하기\"");
    ASSERT_EQ(texted().size(), 2u);
    EXPECT_EQ(texted()[0][0], "01000001001") << "ticked again into the first slot";
    EXPECT_EQ(texted()[1][0], "01000001299");
}

TEST_F(InvitePage, TheAreaBesideTheBoxOpensTheKeyboardAndTheIconDoesNothing) {
    ASSERT_NE(open(numbered(2)), nullptr);
    // The callback is called directly, which leaves no doubt that the icon's own tag was handled.
    page()->menuCallback(nullptr, MyPage::kSearchIconTag);
    EXPECT_FALSE(page()->searchBox->isEditing());
    tapAt(522 - 190, 1560 - 267);
    EXPECT_TRUE(page()->searchBox->isEditing());
    // The box is still being edited here, and one press of the back key must leave the page all
    // the same.
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Help");
}

TEST_F(InvitePage, NoUsableListMeansNoContacts) {
    // No text at all, text that isn't JSON, a payload that is an object, and a top-level array.
    // Each is set raw, as open would wrap its contacts in a valid list.
    for (const char* list : {"", "not json", R"({"payload": {}})", R"([1, 2])"}) {
        SCOPED_TRACE(list);
        TearDown();
        SetUp();
        host().setValue("GetPhoneList", list);
        ASSERT_TRUE(boot());
        engine::Director::getInstance()->replaceScene(MyPage::createScene());
        frames(1);
        // The page must still build its label and an empty list, not stop halfway through a bad
        // one.
        EXPECT_EQ(count(), "휴대폰 연락처(0명)");
        tap("99/\"초대하기\"");
        EXPECT_TRUE(messageBoxes().empty());
    }
}

}  // namespace
