// The settings tab's hand-offs: its rows, the back key to the home screen and the language choice
// it reports to the server.
#include <gtest/gtest.h>

#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "settings/Setting.h"
#include "support/AppTest.h"

namespace {

class SettingTab : public testkit::AppTest {
protected:
    Setting* open() {
        if (!boot()) return nullptr;
        QV_Header::g()->mainStartPending = false;
        ulvet::storeToken(*QV_Header::g(), "tok");
        QV_Header::g()->myInfo.name = "홍길동";
        engine::Director::getInstance()->replaceScene(Setting::createScene());
        frames(1);
        return dynamic_cast<Setting*>(engine::Director::getInstance()->getRunningScene());
    }
    void tapTag(int tag) {
        std::function<engine::Node*(engine::Node*)> search = [&](engine::Node* node) -> engine::Node* {
            for (engine::Node* child : node->getChildren()) {
                if (child->getTag() == tag) return child;
                if (engine::Node* found = search(child)) return found;
            }
            return nullptr;
        };
        engine::Node* node = search(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(node, nullptr) << tag;
        const engine::Rect box = node->getWorldBoundingBox();
        tapAt(box.midX(), box.midY());
    }
};

TEST_F(SettingTab, ShowsTheNameAndTheRowsOpenThePinPadAndTheWalletSettings) {
    ASSERT_NE(open(), nullptr);
    EXPECT_NE(find("\"홍길동\""), nullptr);
    for (const char* row : {"\"개인정보 설정\"", "\"지갑 설정\"", "\"이용안내\"", "\"고객센터\""}) {
        EXPECT_NE(find(row), nullptr) << row;
    }
    tapTag(1);
    frames(1);
    EXPECT_EQ(runningScreen(), "MyPass");

    engine::Director::getInstance()->replaceScene(Setting::createScene());
    frames(1);
    tapTag(2);
    frames(1);
    EXPECT_EQ(runningScreen(), "WalletSet");
}

TEST_F(SettingTab, BackKeyGoesHomeEvenWithTheExitPopUpOpen) {
    Setting* tab = open();
    ASSERT_NE(tab, nullptr);
    tapTag(ScreenTag::ExitButton);
    ASSERT_NE(tab->getChildByTag(ScreenTag::ExitPopup), nullptr);
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Main");
}

TEST_F(SettingTab, ANewLanguageIsStoredAndSent) {
    server().script("setLanguage", testkit::Reply::json(R"({"success": true})"));
    Setting* tab = open();
    ASSERT_NE(tab, nullptr);
    const std::pair<int, const char*> choices[] = {{1, "en"}, {2, "cn"}, {0, "ko"}, {7, "ko"}};
    for (const auto& [choice, code] : choices) {
        tab->addChild(engine::Layer::create(), 100, ScreenTag::PickerPopup);
        tab->closeM(choice);
        EXPECT_EQ(tab->getChildByTag(ScreenTag::PickerPopup), nullptr);
        EXPECT_EQ(QV_Header::g()->language, choice);
        frames(2);
        const auto sent = server().requestsTo("setLanguage");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().body, std::string("token=tok&code=") + code);
    }
    tab->closeM(7);
    frames(2);
    EXPECT_EQ(server().requestsTo("setLanguage").size(), 4u) << "the same language again sends nothing";
    EXPECT_TRUE(messageBoxes().empty());
}

}  // namespace
