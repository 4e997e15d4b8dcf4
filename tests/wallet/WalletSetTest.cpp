// The wallet-settings screen: its rows with and without a delete button, the deletion with its
// replies, the one request per button, rows scrolled out of the list's window, and the way back.
#include <gtest/gtest.h>

#include "core/NodeBuilders.h"
#include "core/ValueSets.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "support/Replies.h"
#include "wallet/HomeTest.h"
#include "wallet/WalletSet.h"

namespace wallet_test {
namespace {

using testkit::refusal;

// Tests drive the screen through a scripted server. A test scripts the deleteAddress reply where
// it needs one, calls open() with the wallets the balance reply should hold, and taps buttons
// found by deleteButton(). It then advances frames, since replies and scene changes show up only
// as frames run. Results are read from three places: the requests the server recorded, the message
// boxes and the running screen's name. The lookup helpers search the current content on every
// call, so they hold no node across a scene change.
class WalletSettings : public HomeTest {
protected:
    // The home screen with these wallets, then the wallet-settings screen as the settings tab opens it.
    void open(const std::string& items) {
        // The home screen comes first because its balance reply supplies the wallets that the
        // settings screen lists.
        openHome(balanceReply(items));
        engine::Director::getInstance()->replaceScene(WalletSet::createScene());
        frames(1);
        ASSERT_EQ(runningScreen(), "WalletSet");
    }
    engine::ScrollView* list() const {
        engine::Node* page = content();
        return page ? dynamic_cast<engine::ScrollView*>(page->getChildByTag(WalletSet::kWalletList))
                    : nullptr;
    }
    // Row tags start at 1, so wallet 0 is the child tagged 1.
    engine::Node* row(int wallet) const {
        return list() ? list()->getContainer()->getChildByTag(wallet + 1) : nullptr;
    }
    // Null can mean no row, no delete menu or an empty menu, so a test for a missing button must
    // first assert that the row exists.
    engine::Node* deleteButton(int wallet) const {
        engine::Node* at = row(wallet);
        engine::Node* menu = at ? at->getChildByTag(WalletSet::kDeleteMenu) : nullptr;
        return menu && !menu->getChildren().empty() ? menu->getChildren()[0] : nullptr;
    }
    std::vector<std::string> deletedSymbols() {
        std::vector<std::string> symbols;
        for (const auto& request : server().requestsTo("deleteAddress")) {
            EXPECT_EQ(request.field("token"), std::string(kToken));
            symbols.push_back(request.field("symbol").value_or("<none>"));
        }
        return symbols;
    }
};

std::string wallets(std::initializer_list<std::string_view> symbols) {
    std::string items;
    for (std::string_view symbol : symbols) {
        if (!items.empty()) items += ",";
        items += walletItem(symbol, "addr", "1", "1");
    }
    return items;
}

TEST_F(WalletSettings, EveryWalletButTheExactHouseTokenHasADeleteButton) {
    // "mxr" and "MXRT" prove that the house token is matched by case and by whole symbol, not by
    // prefix.
    open(wallets({"MXR", "mxr", "MXRT", "ZZZ"}));
    EXPECT_NE(find("\"지갑 설정\""), nullptr);
    const float w = ulvet::visibleSize().width;
    const float h = ulvet::visibleSize().height;
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->getViewSize(), engine::Size(w, h - 446));
    EXPECT_EQ(list()->getPosition(), engine::Vec2(0, 270));
    // Rows repeat every 160 units with no 16-unit gap after the last: four rows give 624.
    const float height = 160 * 4 - 16;
    EXPECT_EQ(list()->getContentSize(), engine::Size(w, height));
    EXPECT_EQ(list()->getContentOffset(), engine::Vec2(0, h - 446 - height)) << "the top row shows first";

    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(row(i), nullptr) << i;
        // Positions count up from the bottom of the content, so wallet 0 sits at 624 - 72 = 552
        // and wallet 3 at 624 - 552 = 72.
        EXPECT_EQ(row(i)->getPosition(), engine::Vec2(w / 2, height - (160 * i + 72))) << i;
        EXPECT_EQ(deleteButton(i) != nullptr, i != 0) << "wallet " << i;
    }
    EXPECT_EQ(labelTexts(row(2)), (std::vector<std::string>{"MXRT", "MXRT"})) << "name, then symbol";
    // The name label's width places the symbol.
    const auto* name = dynamic_cast<engine::Label*>(row(2)->getChildren()[1]);
    const auto* symbol = dynamic_cast<engine::Label*>(row(2)->getChildren()[2]);
    ASSERT_TRUE(name && symbol);
    EXPECT_FLOAT_EQ(symbol->getPositionX(), 144 + name->getContentSize().width + 10);
    EXPECT_EQ(row(3)->getChildren()[0]->debugImage(), "res/coin/ETH.png") << "a coin without an icon";
}

TEST_F(WalletSettings, ADeletionTheServerConfirmsIsAnnouncedAndTheHomeScreenFollows) {
    server().script("deleteAddress", testkit::Reply::json(R"({"success": true, "payload": null})"));
    open(wallets({"MXR", "ETH", "BTC"}));
    // No frame runs between the three taps, so the second one lands while the first request is
    // still unanswered.
    tapNode(deleteButton(1));
    tapNode(deleteButton(1));
    tapNode(deleteButton(2));
    frames(1);
    EXPECT_EQ(deletedSymbols(), (std::vector<std::string>{"ETH", "BTC"}))
        << "one request per button while its reply is out; two buttons send two";
    EXPECT_EQ(messageTexts(messageBoxes()), (std::vector<std::string>{"확인|삭제 완료", "확인|삭제 완료"}));
    // The box appears first and the screen changes a little later; the next test taps in that
    // interval.
    EXPECT_EQ(runningScreen(), "WalletSet");
    wait(0.2);
    EXPECT_EQ(runningScreen(), "Main");
    // One request came from opening the home screen at the start, the other from the home screen
    // after the deletion.
    EXPECT_EQ(requestsTo("getBalance"), 2u) << "the new home screen loads the wallets again";
}

TEST_F(WalletSettings, AfterAConfirmedDeletionNoButtonSendsInTheFramesBeforeTheHomeScreen) {
    server().script("deleteAddress", testkit::Reply::json(R"({"success": true, "payload": null})"));
    open(wallets({"MXR", "ETH", "BTC"}));
    tapNode(deleteButton(1));
    frames(1);
    ASSERT_EQ(messageTexts(messageBoxes()), std::vector<std::string>{"확인|삭제 완료"});
    // A double tap's second half, then a tap on every button each frame until the screen goes.
    tapNode(deleteButton(1));
    // The limit of 30 frames ends the loop even if the screen never changes.
    for (int frame = 0; frame < 30 && runningScreen() == "WalletSet"; ++frame) {
        tapNode(deleteButton(1));
        tapNode(deleteButton(2));
        frames(1);
    }
    EXPECT_EQ(deletedSymbols(), std::vector<std::string>{"ETH"});
    EXPECT_EQ(messageTexts(messageBoxes()), std::vector<std::string>{"확인|삭제 완료"});
    EXPECT_EQ(runningScreen(), "Main");
}

TEST_F(WalletSettings, AFailedDeletionShowsWhyAndTheButtonWorksAgain) {
    struct Case {
        testkit::Reply reply;
        std::string shown;
    };
    // A refusal shows the server's own message, and a failure without one shows a fixed text. An
    // unreadable or dropped reply leaves open whether the wallet was deleted, so both show the
    // outcome-unknown text.
    const Case cases[] = {
        {testkit::Reply::json(refusal("잔액이 있습니다")), "확인|잔액이 있습니다"},
        {testkit::Reply::json(R"({"success": false})"), "확인|정보를 확인해주세요"},
        {testkit::Reply::invalidJson(), std::string(wallet_test::kOutcomeUnknown)},
        {testkit::Reply::dropped(), std::string(wallet_test::kOutcomeUnknown)},
    };
    // The screen is opened once for all cases, so each later case also proves that the failure
    // before it left the button usable.
    open(wallets({"ETH"}));
    for (const Case& c : cases) {
        server().clearScripts();
        server().script("deleteAddress", c.reply);
        const std::size_t before = messageBoxes().size();
        tapNode(deleteButton(0));
        wait(0.2);
        // Stopping here on a missing box also keeps back() below from being called on an empty
        // list.
        ASSERT_EQ(messageBoxes().size(), before + 1) << c.shown;
        EXPECT_EQ(messageTexts(messageBoxes()).back(), c.shown);
        EXPECT_EQ(runningScreen(), "WalletSet") << c.shown;
    }
    // Four cases make four requests, so a dropped reply is not retried.
    EXPECT_EQ(deletedSymbols().size(), std::size(cases));
}

TEST_F(WalletSettings, ARowScrolledOutOfTheWindowDeletesNothing) {
    std::string items;
    for (int i = 0; i < 20; ++i) items += (i ? "," : "") + walletItem("C" + std::to_string(i), "a", "1", "1");
    open(items);
    // The window spans y 270 up to h - 176; wallet 7's button lies below it, wallet 6's inside.
    ASSERT_LT(deleteButton(7)->getWorldBoundingBox().midY(), 270);
    tapNode(deleteButton(7));
    frames(1);
    EXPECT_TRUE(deletedSymbols().empty());
    // This tap shows that the list does react, so the empty result above comes from the row's
    // position.
    tapNode(deleteButton(6));
    frames(1);
    EXPECT_EQ(deletedSymbols(), std::vector<std::string>{"C6"});
}

TEST_F(WalletSettings, WithoutWalletsTheListIsEmpty) {
    open("");
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(list()->getContainer()->getChildren().empty());
    // The row formula would give 160 * 0 - 16 = -16 here; an empty list has height 0 instead.
    EXPECT_EQ(list()->getContentSize().height, 0);
}

TEST_F(WalletSettings, BackButtonAndBackKeyReturnToTheSettingsTab) {
    open(wallets({"ETH"}));
    tapNode(withTag(WalletSet::kBackTag));
    frames(1);
    EXPECT_EQ(runningScreen(), "Setting");
    // The button has already left the screen, so a new one is created for the back key to leave in
    // turn.
    engine::Director::getInstance()->replaceScene(WalletSet::createScene());
    frames(1);
    back();
    frames(1);
    EXPECT_EQ(runningScreen(), "Setting");
}

}  // namespace
}  // namespace wallet_test
