// The partner sign-up form: the centre list and its picker, the form's checks, the recommender and
// ID checks with the server and the partner details kept for the run, on the loopback server.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "signin/PartnerTest.h"
#include "signin/Reg3.h"
#include "support/Replies.h"

namespace signin_test {
namespace {

using testkit::refusal;
using testkit::Reply;

constexpr const char* kIdBox = "99/@EditBox[1]";
constexpr const char* kPasswordBox = "99/@EditBox[2]";
constexpr const char* kAgainBox = "99/@EditBox[3]";
constexpr const char* kRecommenderBox = "99/@EditBox[4]";
// Looked up from the top and not below the page's tag, unlike the other paths here.
constexpr const char* kCentreButton = "22";
// Finds the button by its Korean label, so it works only in tests that leave the host language
// alone; in English the same button reads "OK".
constexpr const char* kSignUp = "99/\"가입신청\"";
constexpr const char* kRegistered = "확인|가입되셨습니다.로그인 후 이용하세요";
constexpr const char* kCheckInformation = "확인|정보를 확인해주세요";

// The same reply means opposite things to the two checks: true is what a recommender needs, while
// false is what a wished ID needs.
std::string existsReply(bool value) {
    return std::string(R"({"success": true, "payload": {"exists": )") + (value ? "true" : "false") + "}}";
}

// Helpers that play the form as a user would. The usual order is to script the "checkPemoID"
// replies, open the form, choose a centre, fill the boxes and tap sign-up.
class Reg3Test : public PartnerTest {
protected:
    void openForm(int centreCount = 3) {
        // Scripted before the screen opens, because the form requests its centre list on opening.
        server().script("getCenterList", Reply::json(centreList(centreCount)));
        openScreen("Reg3");
    }
    Reg3* form() const { return dynamic_cast<Reg3*>(engine::Director::getInstance()->getRunningScene()); }
    // Centres are numbered from one: number 2 is the row "센터2", whose code is "C2". The picker is
    // opened first, since its rows exist only while it is shown.
    void chooseCentre(int number) {
        tap(kCentreButton);
        tap("98/\"센터" + std::to_string(number) + "\"");
    }
    std::string centreLabel() {
        auto* label = findAs<engine::Label>("99/45");
        return label ? label->getString() : std::string();
    }
    // An empty recommender leaves its box untouched, which is how a test plays a user who skips
    // that optional entry.
    void fill(std::string_view id, std::string_view password, std::string_view again,
              std::string_view recommender = {}) {
        type(kIdBox, id);
        type(kPasswordBox, password);
        type(kAgainBox, again);
        if (!recommender.empty()) type(kRecommenderBox, recommender);
    }
    std::string textOf(std::string_view path) {
        auto* box = findAs<engine::EditBox>(path);
        return box ? box->getText() : std::string();
    }
    std::vector<std::string> checkedIds() {
        std::vector<std::string> ids;
        // A request without the ID field is listed as "?", so it shows up in the comparison
        // instead of being dropped.
        for (const auto& request : server().requestsTo("checkPemoID"))
            ids.push_back(request.field("pemo_userid").value_or("?"));
        return ids;
    }
};

TEST_F(Reg3Test, CentreListIsLoadedUnderTheOverlayAndThePageStaysKorean) {
    host().setValue("GetLang", "en");
    openForm(3);
    const auto sent = server().requestsTo("getCenterList");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "");
    EXPECT_FALSE(busyOverlayShown()) << "the list reply takes the overlay away";
    EXPECT_EQ(form()->centerCount, 3);
    EXPECT_EQ(form()->selectedCenter, 0);
    EXPECT_TRUE(shownMessages().empty());

    EXPECT_TRUE(exists("99/\"OK\"")) << "the sign-up label follows the language";
    for (const char* text :
         {"\"Pemo 회원가입\"", "\"회원 아이디\"", "\"비밀번호\"", "\"추천인\"", "\"센터선택\""})
        EXPECT_TRUE(exists(std::string("99/") + text)) << text;
    EXPECT_EQ(centreLabel(), "센터를 선택해주세요");
    const char* placeholders[] = {"원하시는 아이디를 입력하세요", "8글자 이상을 입력하세요",
                                  "한번 더 입력하세요", "추천인 아이디를 입력하세요"};
    for (int i = 0; i < 4; ++i) {
        auto* box = findAs<engine::EditBox>("99/@EditBox[" + std::to_string(i + 1) + "]");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getPlaceHolder(), placeholders[i]);
        EXPECT_EQ(box->isSecret(), i == 1 || i == 2);
    }
}

TEST_F(Reg3Test, PickerShowsTheCentresAndTheLastChoiceIsStored) {
    server().script("checkPemoID", Reply::json(existsReply(false)));
    openForm(3);
    tap(kCentreButton);
    auto* view = findAs<engine::ScrollView>("98");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getLocalZOrder(), 99);
    EXPECT_EQ(find("97")->getLocalZOrder(), 98);
    EXPECT_EQ(view->getContentOffset(), engine::Vec2(0, 915 - 210)) << "row 0 at the top";
    auto* first = findAs<engine::Label>("98/\"센터1\"");
    auto* third = findAs<engine::Label>("98/\"센터3\"");
    ASSERT_TRUE(first && third);
    EXPECT_GT(first->getPosition().y, third->getPosition().y);

    tap("98/\"센터3\"");
    EXPECT_FALSE(exists("98"));
    EXPECT_FALSE(exists("97"));
    EXPECT_EQ(centreLabel(), "센터3");
    EXPECT_EQ(form()->selectedCenter, 3);

    chooseCentre(2);
    EXPECT_EQ(centreLabel(), "센터2");

    fill("newmember", "password1", "password1");
    tap(kSignUp);
    frames(2);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{kRegistered});
    EXPECT_FALSE(shared().partnerVerified);
    EXPECT_EQ(shared().partnerUserId, "newmember");
    EXPECT_EQ(shared().partnerPassword, "password1");
    EXPECT_EQ(shared().partnerRecommender, "");
    EXPECT_EQ(shared().partnerCenterCode, "C2");
    EXPECT_EQ(runningScreen(), "HelloWorld");
}

// A row that is scrolled out of the window still exists and has a position, so a tap there must be
// refused by the window's bounds. Row 13 is still within the window and can be chosen without
// scrolling.
TEST_F(Reg3Test, RowsOutsideThePickerWindowAreNotChosenThroughTheDimLayer) {
    openForm(20);
    tap(kCentreButton);
    // Row 15 lies below the 915-point window until the list is scrolled.
    tap("98/\"센터15\"");
    EXPECT_TRUE(exists("98"));
    EXPECT_EQ(form()->selectedCenter, 0);
    tap("98/\"센터13\"");
    EXPECT_EQ(form()->selectedCenter, 13);
}

TEST_F(Reg3Test, OpenPickerKeepsTheFormUnderItAndTheBackKeyStillLeaves) {
    openForm(3);
    tap(kCentreButton);
    tap(kSignUp);
    EXPECT_TRUE(shownMessages().empty()) << "the dim layer takes the tap";
    EXPECT_TRUE(exists("98"));
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "JoinCheck");
}

TEST_F(Reg3Test, AnIncompleteFormSendsNothing) {
    struct Case {
        const char* name;
        const char* id;
        const char* password;
        const char* again;
        bool chooses;
    };
    const Case cases[] = {
        {"ID of 3 bytes", "abc", "password1", "password1", true},
        {"password of 7 bytes", "abcd", "passwor", "passwor", true},
        {"repeat differs in case", "abcd", "Password1", "password1", true},
        {"no centre", "abcd", "password1", "password1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openForm(3);
        if (c.chooses) chooseCentre(1);
        fill(c.id, c.password, c.again, "rec1");
        tap(kSignUp);
        frames(1);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{kCheckInformation});
        EXPECT_EQ(requestsTo("checkPemoID"), 0u);
        EXPECT_FALSE(busyOverlayShown());
    }
}

TEST_F(Reg3Test, RecommenderIsCheckedBeforeTheWishedId) {
    struct Case {
        const char* name;
        const char* recommender;
        std::vector<Reply> replies;
        std::vector<std::string> checked;
        std::string shown;
        bool registered;
    };
    const Case cases[] = {
        {"no recommender, free ID", "", {Reply::json(existsReply(false))}, {"newmember"}, kRegistered, true},
        {"free ID without a payload",
         "",
         {Reply::json(R"({"success": true})")},
         {"newmember"},
         kRegistered,
         true},
        {"ID in use",
         "",
         {Reply::json(existsReply(true))},
         {"newmember"},
         "확인|사용중인 아이디 입니다. 다른 아이디를 사용해주세요.",
         false},
        {"recommender found, free ID",
         "rec1",
         {Reply::json(existsReply(true)), Reply::json(existsReply(false))},
         {"rec1", "newmember"},
         kRegistered,
         true},
        {"recommender not found",
         "rec1",
         {Reply::json(existsReply(false))},
         {"rec1"},
         "확인|추천인 아이디를 찾을수 없습니다.확인 후 이용하세요",
         false},
        {"recommender check refused", "rec1", {Reply::json(refusal("오류"))}, {"rec1"}, "확인|오류", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const Reply& reply : c.replies) server().script("checkPemoID", reply);
        openForm(1);
        chooseCentre(1);
        fill("newmember", "password1", "password1", c.recommender);
        tap(kSignUp);
        EXPECT_TRUE(busyOverlayShown());
        frames(3);
        EXPECT_EQ(checkedIds(), c.checked);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{c.shown});
        EXPECT_EQ(runningScreen(), c.registered ? "HelloWorld" : "Reg3");
        EXPECT_EQ(shared().partnerUserId, c.registered ? "newmember" : "");
        EXPECT_EQ(shared().partnerRecommender, c.registered ? c.recommender : "");
        EXPECT_EQ(shared().partnerCenterCode, c.registered ? "C1" : "");
        if (!c.registered) {
            EXPECT_FALSE(busyOverlayShown());
            EXPECT_EQ(textOf(kIdBox), "newmember") << "the entries are kept";
        }
    }
}

// The second check is sent while the first reply is being handled, so the overlay could be missing
// at that moment without the end result showing it. The observer therefore samples it as each
// request leaves.
TEST_F(Reg3Test, BothIdChecksGoOutUnderTheBusyOverlay) {
    server().script("checkPemoID", {Reply::json(existsReply(true)), Reply::json(existsReply(false))});
    openForm(1);
    chooseCentre(1);
    fill("newmember", "password1", "password1", "rec1");
    // Whether the overlay is up at the moment each check is sent.
    std::vector<bool> coveredWhenSent;
    // Installed after the form has opened, so the centre list request is not among the samples.
    engine::HttpClient::getInstance()->setObserver(
        {[&](const engine::HttpRequest&) { coveredWhenSent.push_back(busyOverlayShown()); }, {}});
    tap(kSignUp);
    frames(3);
    // The observer holds a reference to a local vector, while the client is a shared object that
    // outlives this test, so it has to be removed before the test returns.
    engine::HttpClient::getInstance()->setObserver({});
    EXPECT_EQ(checkedIds(), (std::vector<std::string>{"rec1", "newmember"}));
    EXPECT_EQ(coveredWhenSent, (std::vector<bool>{true, true}));
}

TEST_F(Reg3Test, CentreListIsCutAt500AndAFailedListLeavesNothingToChoose) {
    openForm(501);
    EXPECT_EQ(form()->centerCount, 500);
    EXPECT_EQ(form()->centerList[499].code, "C500");

    TearDown();
    SetUp();
    server().script("getCenterList", Reply::withStatus(503, "busy"));
    openScreen("Reg3");
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|busy"});
    EXPECT_FALSE(busyOverlayShown());
    tap(kCentreButton);
    EXPECT_TRUE(exists("98"));
    EXPECT_FALSE(exists("98/@MenuItem"));
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "JoinCheck");
}

// Return leads from the ID to the password and on to its repetition, then stops. The recommender
// box is not part of the chain, and return in it only ends the editing.
TEST_F(Reg3Test, ReturnMovesThroughIdAndPasswordOnly) {
    openForm(1);
    auto* password = findAs<engine::EditBox>(kPasswordBox);
    auto* again = findAs<engine::EditBox>(kAgainBox);
    ASSERT_TRUE(password && again);
    type(kIdBox, "newmember");
    pressReturn(kIdBox);
    EXPECT_EQ(engine::EditBox::getEditingBox(), password);
    type(kPasswordBox, "password1");
    pressReturn(kPasswordBox);
    EXPECT_EQ(engine::EditBox::getEditingBox(), again);
    type(kAgainBox, "password1");
    pressReturn(kAgainBox);
    EXPECT_EQ(engine::EditBox::getEditingBox(), nullptr);
    type(kRecommenderBox, "rec1");
    pressReturn(kRecommenderBox);
    EXPECT_EQ(engine::EditBox::getEditingBox(), nullptr);
}

}  // namespace
}  // namespace signin_test
