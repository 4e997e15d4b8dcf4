// The add-wallet screen as the home screen opens it (catalogue reload, then the screen): its rows
// and check boxes, the chain of "createNewAddress" requests, its failures, and the ways home.
#include <gtest/gtest.h>

#include "core/NodeBuilders.h"
#include "core/ValueSets.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "support/Replies.h"
#include "wallet/HomeTest.h"
#include "wallet/WalletAdd.h"

namespace wallet_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// Ownership comes from the balance reply: BTC counts as a wallet in these tests because it is
// listed here, not because of anything in the catalogue.
const std::string kOwnsBtc = balanceReply(walletItem("BTC", "btc-addr", "1", "90000000"));

// One catalogue record as JSON. The tests vary the symbol and the name; the other fields are the
// same in each record.
std::string coin(std::string_view symbol, std::string_view name) {
    return R"({"symbol":")" + std::string(symbol) + R"(","name":")" + std::string(name) +
           R"(","price":"1","crypto_currency":"x","menu":"Y"})";
}

std::string catalogue(std::initializer_list<std::string> coins) {
    std::string joined;
    for (const std::string& c : coins) joined += (joined.empty() ? "" : ",") + c;
    return R"({"success": true, "payload": [)" + joined + "]}";
}

const std::string kCreated = R"({"success": true, "payload": {}})";

class AddWallet : public HomeTest {
protected:
    // The home screen of a member who owns BTC, built with the catalogue [BTC, ETH]; its add-wallet
    // button reloads the catalogue as `reload` gives it and opens the add-wallet screen.
    void openAddScreen(const std::string& reload) {
        // The replies are scripted before the home screen is built, since it asks for balances by
        // itself and its button asks for the catalogue. Tests that need createNewAddress replies
        // script them after this call, as the clearing here would drop them.
        server().clearScripts();
        server().script("getBalance", Reply::json(kOwnsBtc));
        server().script("getCurrency", Reply::json(reload));
        if (!booted_) {
            openHome(kOwnsBtc);
            booted_ = true;
        }
        // This catalogue is written straight into the shared state, and the home screen is then
        // built on it. The reload may bring other coins in another order, so indexes from before
        // it must not be relied on.
        shared().coinCount = 2;
        shared().coins[0].symbol = "BTC";
        shared().coins[1].symbol = "ETH";
        reopenHome();
        engine::Node* add = nullptr;
        for (engine::Node* child : walletList()->getContainer()->getChildren()) {
            // The button is found by its place: the first item of the ScrollMenu with z-order 10
            // in the wallet list. If the home screen's layout changes, this search has to follow.
            if (child->isType("ScrollMenu") && child->getLocalZOrder() == 10) add = child->getChildren()[0];
        }
        tapNode(add);
        // More than one frame, because the tap first sends the catalogue request and the screen
        // opens after its reply.
        frames(2);
        ASSERT_EQ(runningScreen(), "WalletAdd");
    }
    engine::ScrollView* list() const {
        return dynamic_cast<engine::ScrollView*>(content()->getChildByTag(WalletAdd::kListTag));
    }
    // Row tags are the record's index plus one, so record 0 has tag 1. Null if the coin has no
    // row.
    engine::Node* row(int coin) const { return list()->getContainer()->getChildByTag(coin + 1); }
    // The check box of catalogue record `coin`, or null.
    engine::MenuItemSprite* checkBox(int coin) const {
        // Null in two cases: the coin has no row, or it has a row without a box because it is
        // already a wallet.
        engine::Node* menu = row(coin) ? row(coin)->getChildByTag(WalletAdd::kCheckBoxTag) : nullptr;
        return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(coin + 1)) : nullptr;
    }
    std::string checkImage(int coin) const {
        engine::MenuItemSprite* box = checkBox(coin);
        return box ? box->getNormalImage()->debugImage() : "<none>";
    }
    void tapAdd() { tap("\"추가 하기\""); }
    bool booted_ = false;
    std::vector<std::string> sentSymbols() {
        std::vector<std::string> symbols;
        // A request without a symbol counts as "?", so the list keeps one entry per request, in
        // the order sent.
        for (const auto& request : server().requestsTo("createNewAddress"))
            symbols.push_back(request.field("symbol").value_or("?"));
        return symbols;
    }
};

TEST_F(AddWallet, ListsTheReloadedCatalogueWithoutTheWonAndTicksOnlyWhatIsNotYetAWallet) {
    // The reload puts the coins in another order than the list was built with.
    openAddScreen(catalogue({coin("ETH", "Ethereum"), coin("BTC", "Bitcoin"), coin("KRW", "원화")}));
    const float h = ulvet::visibleSize().height;
    EXPECT_EQ(list()->getViewSize(), engine::Size(720, h - 446));
    EXPECT_EQ(list()->getPosition(), engine::Vec2(0, 270));
    // The rows are 160 apart, with 72 above the middle of the first and 72 below that of the last:
    // 72 + 160 + 72 = 304.
    EXPECT_EQ(list()->getContentSize().height, 304);
    // The offset places the top of the content at the top of the window, so a list shorter than
    // its window starts at the top and not at the bottom.
    EXPECT_EQ(list()->getContentOffset(), engine::Vec2(0, h - 446 - 304));

    ASSERT_NE(row(0), nullptr);
    ASSERT_NE(row(1), nullptr);
    EXPECT_EQ(row(2), nullptr) << "the won gets no row";
    EXPECT_EQ(row(0)->getPosition(), engine::Vec2(360, 304 - 72));
    EXPECT_EQ(row(1)->getPosition(), engine::Vec2(360, 304 - 232));
    EXPECT_EQ(labelTexts(row(0)), (std::vector<std::string>{"Ethereum", "ETH"}));
    EXPECT_EQ(checkImage(0), "res/agree/chk-btn.png");
    // Ownership goes by symbol: BTC was record 0 before the reload and is record 1 now, and it is
    // still the one without a box.
    EXPECT_EQ(checkBox(1), nullptr) << "BTC is already a wallet, wherever the reload put it";
    EXPECT_EQ(row(1)->getChildren()[0]->debugImage(), "res/coin/ETH.png") << "BTC has no icon of its own";
    EXPECT_EQ(labelTexts(find("@LayerColor/@LayerColor")), (std::vector<std::string>{"지갑 추가하기"}));
}

TEST_F(AddWallet, TickedCoinsAreCreatedOneAfterTheOtherInCatalogueOrderThenHome) {
    openAddScreen(catalogue(
        {coin("BTC", "Bitcoin"), coin("ETH", "Ethereum"), coin("QU", "Quor"), coin("MXR", "Mixer")}));
    server().script("createNewAddress", Reply::json(kCreated));
    // Ticking and unticking leaves a coin unselected.
    tapNode(checkBox(1));
    EXPECT_EQ(checkImage(1), "res/agree/chk-btn-on.png");
    tapNode(checkBox(1));
    EXPECT_EQ(checkImage(1), "res/agree/chk-btn.png");
    EXPECT_FALSE(shared().coins[1].addSelected);
    // Ticked as 3 and then 2, yet sent as QU (2) and MXR (3): the order comes from the catalogue
    // and not from the taps.
    tapNode(checkBox(3));
    tapNode(checkBox(2));

    engine::HttpClient* client = engine::HttpClient::getInstance();
    tapAdd();
    tapAdd();  // while the first request is out: nothing more
    // One request is out at a time. The first frame delivers the first reply, which sends the
    // second request, so the count is 1 again; the second frame delivers the last reply and leaves
    // 0.
    EXPECT_EQ(client->getPendingCount(), 1u);
    frames(1);
    EXPECT_EQ(client->getPendingCount(), 1u) << "the first reply sent the second request";
    frames(1);
    EXPECT_EQ(client->getPendingCount(), 0u);
    EXPECT_EQ(sentSymbols(), (std::vector<std::string>{"QU", "MXR"}));
    EXPECT_EQ(server().requestsTo("createNewAddress")[0].body, "token=tok-123&symbol=QU");
    EXPECT_EQ(runningScreen(), "WalletAdd");
    wait(0.12);
    EXPECT_EQ(runningScreen(), "Main") << "0.1 s after the last reply";
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(AddWallet, AFailureStopsTheChainAndTheNextAddSendsOnlyTheCoinsStillTicked) {
    struct Case {
        const char* name;
        Reply reply;
        std::string shown;
    };
    const Case cases[] = {
        {"refused", Reply::json(refusal("이미 있는 지갑")), "확인|이미 있는 지갑"},
        {"refused without a message", Reply::json(R"({"success": false})"), "확인|정보를 확인해주세요"},
        {"unreadable", Reply::invalidJson(), std::string(wallet_test::kOutcomeUnknown)},
        {"dropped", Reply::dropped(), std::string(wallet_test::kOutcomeUnknown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // sentSymbols counts over the whole test, so the requests of the case before have to go.
        server().clearRequests();
        openAddScreen(catalogue({coin("BTC", "Bitcoin"), coin("ETH", "Ethereum"), coin("QU", "Quor")}));
        // The first request gets the failure and the next one a success, so the same screen can go
        // through both tries.
        server().script("createNewAddress", {c.reply, Reply::json(kCreated)});
        tapNode(checkBox(1));
        tapNode(checkBox(2));
        const std::size_t shownBefore = messageBoxes().size();
        tapAdd();
        wait(0.2);
        EXPECT_EQ(runningScreen(), "WalletAdd");
        ASSERT_EQ(messageBoxes().size(), shownBefore + 1);
        EXPECT_EQ(messageTexts(messageBoxes()).back(), c.shown);
        EXPECT_EQ(sentSymbols(), (std::vector<std::string>{"ETH"}));
        // The flag is cleared although the coin was not created, while the picture keeps its tick.
        // The next add goes by the flags and therefore sends QU and not ETH again.
        EXPECT_FALSE(shared().coins[1].addSelected);
        EXPECT_EQ(checkImage(1), "res/agree/chk-btn-on.png") << "its box still shows it ticked";

        tapAdd();
        wait(0.2);
        EXPECT_EQ(sentSymbols(), (std::vector<std::string>{"ETH", "QU"}));
        EXPECT_EQ(runningScreen(), "Main");
    }
}

TEST_F(AddWallet, WithNothingToAddAddGoesHomeAsDoBackAndTheBackKey) {
    // The won gets no row, so a catalogue with nothing else makes an empty list of height 0.
    openAddScreen(catalogue({coin("KRW", "원화")}));
    EXPECT_EQ(list()->getContentSize().height, 0);
    EXPECT_TRUE(list()->getContainer()->getChildren().empty());
    const std::size_t balancesBefore = requestsTo("getBalance");
    tapAdd();
    tapAdd();  // in the same frame
    frames(3);
    // With nothing to send, the way home still takes its short delay, and a few frames are not
    // enough for it. In that time the second tap must not start a second change of screen.
    EXPECT_EQ(runningScreen(), "WalletAdd");
    wait(0.12);
    EXPECT_EQ(runningScreen(), "Main");
    wait(0.2);
    EXPECT_EQ(requestsTo("getBalance"), balancesBefore + 1)
        << "one home screen, which loads the wallets once";
    EXPECT_EQ(server().requestsTo("createNewAddress").size(), 0u);

    const float h = ulvet::visibleSize().height;
    // The back button and the back key skip that delay: one frame later the home screen is
    // running.
    for (bool byKey : {false, true}) {
        openAddScreen(catalogue({coin("ETH", "Ethereum")}));
        if (byKey) {
            back();
        } else {
            tapAt(50, h - 70);
        }
        frames(1);
        EXPECT_EQ(runningScreen(), "Main") << (byKey ? "back key" : "back button");
    }
}

TEST_F(AddWallet, ACheckBoxScrolledOutOfTheWindowTakesNoTapAndADragFromOneScrolls) {
    std::string many;
    for (int i = 0; i < 12; ++i) many += (many.empty() ? "" : ",") + coin("C" + std::to_string(i), "Coin");
    openAddScreen(R"({"success": true, "payload": [)" + many + "]}");
    const engine::Rect box = checkBox(0)->getWorldBoundingBox();
    const engine::Vec2 before = list()->getContentOffset();
    // The drag starts in the middle of a check box and moves 150 up. It has to count as a scroll,
    // so the box where it began must not change.
    drag(engine::Vec2(box.midX(), box.midY()), engine::Vec2(box.midX(), box.midY() + 150));
    frames(1);
    EXPECT_NE(list()->getContentOffset(), before) << "the drag scrolled the list";
    EXPECT_FALSE(shared().coins[0].addSelected) << "and ticked nothing";

    // The first row now lies over the header; a tap there is the header's, not the row's.
    const engine::Rect hidden = checkBox(0)->getWorldBoundingBox();
    // The list starts at 270, so its upper edge is 270 plus the height of its window. This makes
    // sure that the box really lies beyond that edge; otherwise the tap below would prove nothing.
    ASSERT_GT(hidden.midY(), 270 + list()->getViewSize().height);
    tapAt(hidden.midX(), hidden.midY());
    EXPECT_FALSE(shared().coins[0].addSelected);
}

}  // namespace
}  // namespace wallet_test
