// The display-name screen in the booted app: the name typed into its box, "putMyInfo" answered by
// the loopback server, the PIN pad as the next screen, and the back button and key.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/MyPass.h"
#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "signin/MyName.h"
#include "support/AppTest.h"
#include "support/Replies.h"

namespace {

using testkit::refusal;
using testkit::Reply;

constexpr const char* kAccepted = R"({"success": true, "payload": {}})";

class DisplayName : public testkit::AppTest {
protected:
    // The booted app with a display-name screen running in place of the first screen, built in
    // `language` when one is given.
    MyName* open(bool nameLayout = false, int language = -1) {
        // A test may call open() several times; the app boots on the first call only, and later
        // calls just replace the running screen.
        if (!booted_) {
            EXPECT_TRUE(boot());
            booted_ = true;
        }
        // Set before createScene(), since the screen is built in this language. The default of -1
        // keeps whatever language is current.
        if (language >= 0) QV_Header::g()->language = language;
        std::strcpy(QV_Header::g()->token, "tok-9");
        MyName* screen = MyName::createScene();
        if (nameLayout) screen->SetType(0);
        engine::Director::getInstance()->replaceScene(screen);
        // The new screen becomes the running one during this frame, so the check below and any tap
        // must come after it.
        frames(1);
        EXPECT_EQ(runningScreen(), "MyName");
        return screen;
    }

    // Collects the edit boxes of the running scene in drawing order. The pointers are not owned
    // and must not be kept once the scene is replaced.
    std::vector<engine::EditBox*> boxes() {
        std::vector<engine::EditBox*> found;
        engine::Director::getInstance()->getRunningScene()->visitInDrawingOrder([&](engine::Node* node) {
            if (auto* box = dynamic_cast<engine::EditBox*>(node)) found.push_back(box);
        });
        return found;
    }

    // Null while another kind of screen runs, which is how the tests tell whether the PIN pad has
    // opened.
    MyPass* runningPad() const {
        return dynamic_cast<MyPass*>(engine::Director::getInstance()->getRunningScene());
    }

private:
    bool booted_ = false;
};

TEST_F(DisplayName, BothLayoutsShowTheirTextsInTheUiLanguage) {
    struct Case {
        int language;
        bool nameLayout;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {0, false, {"이름을 입력해주세요.", "다른 회원들에게 표시되는 이름입니다.", "이름", "확인"}},
        {1, false, {"Please enter your name.", "This name is displayed to other members", "Name", "OK"}},
        {2, false, {"请输入您的名字。", "此名称将显示给其他会员", "名字", "确定"}},
        {0, true, {"이름입력", "본인의 이름을 입력하세요.", "다른 회원들에게 표시되는 이름입니다.", "확인"}},
        {1, true, {"Enter name", "Please enter your name", "This name is displayed to other members", "OK"}},
        {2, true, {"输入姓名", "请输入本人姓名", "此名称将显示给其他会员", "确定"}},
    };
    // The whole list is compared for each case, so an extra, missing or reordered text fails as
    // well as a wrong one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + (c.nameLayout ? " name layout" : " creation layout"));
        MyName* screen = open(c.nameLayout, c.language);
        EXPECT_EQ(textsBelow(engine::Director::getInstance()->getRunningScene()), c.texts);
        const std::vector<engine::EditBox*> shown = boxes();
        // ASSERT rather than EXPECT, because the lines below index shown[0].
        ASSERT_EQ(shown.size(), 1u) << "the name layout takes the creation layout's place";
        EXPECT_EQ(screen->nameBox.get(), shown[0]);
        EXPECT_EQ(shown[0]->getMaxLength(), 50);
        EXPECT_EQ(shown[0]->getReturnType(), engine::EditBox::ReturnType::Next);
        EXPECT_EQ(shown[0]->getContentSize(), c.nameLayout ? engine::Size(681, 103) : engine::Size(614, 77));
        EXPECT_EQ(shown[0]->getDelegate(), screen);
    }
}

TEST_F(DisplayName, NameIsSentStoredAndThePinPadFollows) {
    server().script("putMyInfo", Reply::json(kAccepted));
    for (bool nameLayout : {false, true}) {
        SCOPED_TRACE(nameLayout ? "name layout" : "creation layout");
        // Requests and the stored name from the first pass are dropped, so the count of one
        // request and the stored name below belong to this pass alone.
        server().clearRequests();
        QV_Header::g()->myInfo.name.clear();
        open(nameLayout);
        tap("\"확인\"");
        // Two frames give a wrongly sent request time to reach the server before its absence is
        // checked.
        frames(2);
        EXPECT_TRUE(server().requestsTo("putMyInfo").empty()) << "an empty box sends nothing";
        EXPECT_TRUE(messageBoxes().empty());

        // The longer name has Korean letters, spaces and an ampersand, which would cut the form
        // field short if it were sent unescaped; "J" shows that a single character is enough.
        const std::string name = nameLayout ? "J" : "김 & 이";
        type("@EditBox", name);
        tap("\"확인\"");
        frames(1);
        const auto sent = server().requestsTo("putMyInfo");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field("token"), "tok-9");
        EXPECT_EQ(sent[0].field("name"), name);
        // Just the token and the name, with no further field.
        EXPECT_EQ(sent[0].form.size(), 2u);
        EXPECT_EQ(QV_Header::g()->myInfo.name, name);
        // The name is stored one frame before the pad is looked for; the change of screen needs
        // this extra frame.
        frames(1);
        ASSERT_NE(runningPad(), nullptr);
        EXPECT_EQ(runningPad()->mode, PassMode::SetPin);
    }
}

TEST_F(DisplayName, OkWhileTheNameIsOutSendsNothingAndTheNameSentIsStored) {
    // Replies are used in order: the first request is refused, the second accepted.
    server().script("putMyInfo", {Reply::json(refusal("이미 있는 이름")), Reply::json(kAccepted)});
    MyName* screen = open(true);
    type("@EditBox", "Mina");
    // No frame runs between the taps, so the first request is still unanswered during the other 19
    // and they must send nothing.
    for (int i = 0; i < 20; ++i) tap("\"확인\"");
    frames(1);
    ASSERT_EQ(server().requestsTo("putMyInfo").size(), 1u);
    EXPECT_EQ(runningScreen(), "MyName");

    // Refused: OK sends again, once; the box may change before the reply.
    type("@EditBox", "Park");
    // Typing adds to what the box holds, and the refusal left "Mina" there, so this tap sends
    // "MinaPark". The second tap falls while that request is out.
    tap("\"확인\"");
    tap("\"확인\"");
    // Changes the box between sending and reply. If the screen stored the box's text when the
    // reply came, the name would end up as "typed later".
    screen->nameBox->setText("typed later");
    frames(1);
    const auto sent = server().requestsTo("putMyInfo");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("name"), "MinaPark");
    EXPECT_EQ(QV_Header::g()->myInfo.name, "MinaPark") << "the name the server took";
    frames(1);
    EXPECT_EQ(runningScreen(), "MyPass");
}

TEST_F(DisplayName, FailuresKeepTheScreenAndStoreNothing) {
    struct Case {
        const char* name;
        Reply reply;
        std::string shown;
    };
    // Expected messages are written as title, bar, text. A refusal shows the server's text, or a
    // standard one when there is none; the text "true" does not count as success, only the JSON
    // value does.
    const Case cases[] = {
        {"refused", Reply::json(refusal("이미 있는 이름")), "확인|이미 있는 이름"},
        {"refused without a message", Reply::json(R"({"success": false})"), "확인|정보를 확인해주세요"},
        {"success as text", Reply::json(R"({"success": "true"})"), "확인|정보를 확인해주세요"},
        {"unreadable", Reply::invalidJson(), "확인|Parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripts and shown messages are cleared for each case, so the reply and the single
        // expected message are its own.
        server().clearScripts();
        server().script("putMyInfo", c.reply);
        engine::clearShownMessageBoxes();
        // A marker that differs from the typed "Ari", so a name stored despite the failure would
        // show.
        QV_Header::g()->myInfo.name = "before";
        open();
        type("@EditBox", "Ari");
        tap("\"확인\"");
        frames(2);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{c.shown});
        EXPECT_EQ(QV_Header::g()->myInfo.name, "before");
        EXPECT_EQ(runningScreen(), "MyName");
    }
}

TEST_F(DisplayName, BackButtonReturnsToTheFirstScreenAndTheBackKeyAsksTwice) {
    for (bool nameLayout : {false, true}) {
        open(nameLayout);
        type("@EditBox", "Ari");
        tap("@MenuItemSprite");  // the header's back button comes first
        frames(1);
        EXPECT_EQ(runningScreen(), "HelloWorld2");
    }
    EXPECT_TRUE(server().requestsTo("putMyInfo").empty());
    // The "Ari" typed in both passes was neither sent nor stored when the screen was left.
    EXPECT_TRUE(QV_Header::g()->myInfo.name.empty());

    open(true);
    back();
    EXPECT_TRUE(exists("33"));
    // The first press lapses with its toast: 2.1 s later the app still runs and the next press
    // counts as a first one again. Only the press 1 s after that ends the app.
    wait(2.1);
    EXPECT_FALSE(exists("33")) << "the toast goes after 2 s";
    EXPECT_FALSE(appEnded());
    back();
    wait(1);
    back();
    EXPECT_TRUE(appEnded());
}

}  // namespace
