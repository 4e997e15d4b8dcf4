// Covers: Main (src/wallet/Main.cpp).
// The home screen against the loopback server: the balance request and its reply table, the rows
// and the total, coin icons, the catalogue hand-off, failures with the silent re-sign-in, the
// host's logout and shop requests, and the back-key toast.
#include <gtest/gtest.h>

#include "core/ValueSets.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LocalClock.h"
#include "engine/Sprite.h"
#include "support/Replies.h"
#include "transfer/SendS.h"
#include "wallet/HomeTest.h"
#include "wallet/RecvS.h"

namespace wallet_test {
namespace {

using testkit::refusal;
using testkit::Reply;
class HomeScreen : public HomeTest {
protected:
    // What follows a tap on an add-wallet button: the catalogue asked under the busy overlay, then
    // the add-wallet screen.
    void expectCatalogueThenAddScreen() {
        // Call this straight after the tap: the busy overlay must be up before any frame has run.
        // Both ways to add a wallet, the area of an empty list and the button below the rows, must
        // pass the same checks.
        EXPECT_TRUE(busyShown());
        frames(2);
        const auto sent = server().requestsTo("getCurrency");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, "symbol=all");
        EXPECT_EQ(runningScreen(), "WalletAdd");
    }
    // A tap in a corner of the add area an empty wallet list shows, far from its picture's centre.
    void tapAddArea() {
        // The picture and the touch area are separate nodes: the area is the first item of the
        // list's ScrollMenu and must be as large as the picture. Call it only when the wallet list
        // is shown and empty.
        engine::Node* area = nullptr;
        for (engine::Node* child : walletList()->getContainer()->getChildren()) {
            if (child->debugImage() == "res/wallet_add.png") {
                EXPECT_EQ(child->getContentSize(), engine::Size(640, 232));
            }
            if (child->isType("ScrollMenu")) area = child->getChildren()[0];
        }
        // A failed ASSERT in this helper leaves only the helper; the calling test goes on and
        // fails at its own checks.
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->getContentSize(), engine::Size(640, 232));
        const engine::Rect box = area->getWorldBoundingBox();
        tapAt(box.minX() + 5, box.minY() + 5);
    }
};

// The values add up to 37,500 + 1,750,000.25 + 0 = 1,787,500.25, the total the tests expect on the
// card. The third wallet shows that a zero balance still gets a row.
const std::string kThreeWallets = balanceReply(walletItem("MXR", "house-addr", "1500", "37500") + "," +
                                               walletItem("ETH", "eth-addr", "0.5", "1750000.25") + "," +
                                               walletItem("ULV", "ulv-addr", "0", "0"));

TEST_F(HomeScreen, CreationAsksForTheBalancesUnderTheBusyOverlay) {
    Main* created = startHome(kThreeWallets);
    ASSERT_NE(created, nullptr);
    // No frame has run yet, so the overlay and the card with its "0" must come from the creation
    // of the scene and not from the reply.
    EXPECT_NE(created->getChildByTag(ScreenTag::BusyBlocker), nullptr);
    EXPECT_EQ(labelTexts(created->getChildByTag(ScreenTag::ContentLayer)->getChildByTag(Main::kBalanceCard)),
              (std::vector<std::string>{"0", "KRW"}));
    frames(1);
    const auto sent = server().requestsTo("getBalance");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "token=tok-123&symbol=all");
    EXPECT_TRUE(busyShown()) << "shown again for the 0.1 s before the list is built";
    EXPECT_TRUE(rows().empty());
    // Just past the 0.1 s between the reply and the building of the list, after which the overlay
    // must be gone.
    wait(0.12);
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(HomeScreen, RowsShowNameBalanceAndValueAndTheCardTheTotal) {
    // Only ETH has a catalogue entry, so its row shows the name "Ethereum" while MXR falls back to
    // its symbol. The entry also lets the test see that a coin the member already holds stops
    // being addable.
    shared().coinCount = 1;
    shared().coins[0].symbol = "ETH";
    shared().coins[0].name = "Ethereum";
    openHome(kThreeWallets);
    // The address of the MXR wallet is kept separately when the balances are read.
    EXPECT_EQ(shared().houseTokenAddress, "house-addr");

    const std::vector<engine::Node*> shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(labelTexts(shown[0]),
              (std::vector<std::string>{"MXR", "1,500", "MXR", "37,500", "KRW", "받기", "보내기"}));
    EXPECT_EQ(labelTexts(shown[1]),
              (std::vector<std::string>{"Ethereum", "0.5", "ETH", "1,750,000.25", "KRW", "받기", "보내기"}));
    EXPECT_EQ(labelTexts(shown[2])[1], "0");
    EXPECT_FALSE(shared().coins[0].addable) << "ETH is already a wallet";

    // The symbol and the currency start 10 units right of the amounts they follow.
    const auto* balance = dynamic_cast<engine::Label*>(shown[1]->getChildren()[2]);
    const engine::Node* symbol = shown[1]->getChildren()[3];
    ASSERT_NE(balance, nullptr);
    // The symbol's place depends on the width of the drawn balance, so it has to be set after the
    // balance text; a fixed position would overlap long amounts.
    EXPECT_FLOAT_EQ(symbol->getPosition().x, 192 + balance->getContentSize().width + 10);

    EXPECT_EQ(shownTotal(), "1,787,500.25");
    engine::Node* card = content()->getChildByTag(Main::kBalanceCard);
    EXPECT_EQ(card->debugImage(), "res/my_property1.png");
    const engine::Node* total = card->getChildByTag(Main::kCardTotal);
    const engine::Node* currency = card->getChildByTag(Main::kCardCurrency);
    // The total is centred and grows to both sides, so the currency moves right by half of its
    // width.
    EXPECT_FLOAT_EQ(currency->getPosition().x, 300 + total->getContentSize().width / 2);

    // The list opens at its top: three rows of 256 and the add-wallet button's 152.
    engine::ScrollView* list = walletList();
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    // 3 * 256 + 152 = 920. The opening offset is the window height, h - 753, less 921: one unit
    // more than the content height. At a screen height of 1280 that gives 527 - 921 = -394.
    EXPECT_EQ(list->getContentSize().height, 920);
    EXPECT_EQ(list->getContentOffset(), engine::Vec2(0, (h - 753) - 921));
    EXPECT_NE(withTag(300), nullptr);
    EXPECT_EQ(withTag(303), nullptr);
}

TEST_F(HomeScreen, BalanceReplyTable) {
    std::string fiftyFive;
    for (int i = 0; i < 55; ++i) fiftyFive += std::string(i ? "," : "") + walletItem("S", "a", "1", "1");
    struct Case {
        const char* name;
        std::string reply;
        int wallets;
    };
    // A lone object counts as a list of one, but without a text symbol it is no wallet. Only a
    // capital "Y" in "menu" lets a wallet in, so "N", "y" and a missing field are all left out. Of
    // 55 wallets the first 50 fit and the others are dropped.
    const Case cases[] = {
        {"no payload", R"({"success": true})", 0},
        {"empty array", balanceReply(""), 0},
        {"one wallet object", R"({"success": true, "payload": )" + walletItem("ETH", "e", "2", "7") + "}", 1},
        {"object without a text symbol", R"({"success": true, "payload": {"symbol": 5, "menu": "Y"}})", 0},
        {"menu other than Y",
         balanceReply(walletItem("A", "a", "1", "1", "N") + "," + walletItem("B", "b", "1", "1", "y") +
                      R"(,{"symbol":"C","address":"c"})"),
         0},
        {"more than fifty", balanceReply(fiftyFive), 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts and the total live in shared(), so each case starts from a fresh fixture to
        // keep the wallets of the case before out of its result.
        TearDown();
        SetUp();
        openHome(c.reply);
        EXPECT_EQ(shared().walletCoinCount, c.wallets);
        EXPECT_EQ(rows().size(), static_cast<std::size_t>(c.wallets));
        EXPECT_EQ(content()->getChildByTag(Main::kBalanceCard)->debugImage(),
                  c.wallets ? "res/my_property1.png" : "res/my_property0.png");
        if (c.wallets == 0) {
            EXPECT_EQ(shownTotal(), "0");
        }
    }
}

TEST_F(HomeScreen, AmountsThatAreNoTextLeaveTheResetValues) {
    // The amounts arrive as JSON numbers, and only texts are taken. The wallet is listed all the
    // same; its fields keep what the reset gave them, and the row shows "0" instead of an empty
    // label.
    openHome(balanceReply(R"({"symbol":"ETH","address":"e","confirmed":3,"balance":1.5,"menu":"Y"})"));
    EXPECT_EQ(shared().walletConfirmed[0], "0.0000");
    EXPECT_EQ(shared().walletBalances[0], "");
    EXPECT_EQ(labelTexts(rows()[0])[1], "0");
}

TEST_F(HomeScreen, IconsComeFromThePackageThenTheDownloadsThenTheDefault) {
    // A downloaded icon lies under the writable folder by its package name.
    engine::Image picture{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200)};
    // The picture must exist before the screen opens, because the icons are chosen while the rows
    // are built. The folder is the path up to its last slash and has to be made before the file
    // can be written.
    const std::string downloaded = engine::FileUtils::instance().writablePathFor("res/coin/DLC.png");
    ASSERT_TRUE(engine::FileUtils::instance().createDirectory(downloaded.substr(0, downloaded.rfind('/'))));
    ASSERT_TRUE(engine::writePngFile(picture, downloaded));
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(
        engine::FileUtils::instance().writablePathFor("res/coin/BAD.png"), "not a picture"));

    // MXR is in the package and DLC only among the downloads. NEW is in neither place, BAD is a
    // file that cannot be read as a picture, and "../x" has a path step in its symbol; these three
    // get the default, the ETH icon.
    openHome(balanceReply(walletItem("MXR", "m", "1", "1") + "," + walletItem("DLC", "d", "1", "1") + "," +
                          walletItem("NEW", "n", "1", "1") + "," + walletItem("BAD", "b", "1", "1") + "," +
                          walletItem("../x", "x", "1", "1")));
    std::vector<std::string> icons;
    for (engine::Node* row : rows()) {
        const engine::Node* icon = row->getChildren()[0];
        EXPECT_FLOAT_EQ(icon->getScale(), 0.95f);
        icons.push_back(icon->debugImage());
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"res/coin/MXR.png", downloaded, "res/coin/ETH.png",
                                               "res/coin/ETH.png", "res/coin/ETH.png"}));
}

TEST_F(HomeScreen, WithoutWalletsTheWholeAddAreaReloadsTheCatalogueAndOpensTheAddScreen) {
    // Of the two coins only BTC has "menu" set to "Y", so the catalogue must end up with one
    // entry. "OFF" is skipped and takes no slot.
    server().script("getCurrency",
                    Reply::json(R"({"success": true, "payload": [{"symbol":"BTC","name":"Bitcoin","price":"9",
                                    "crypto_currency":"btc","menu":"Y"},{"symbol":"OFF","menu":"N"}]})"));
    openHome(balanceReply(""));
    tapAddArea();
    expectCatalogueThenAddScreen();
    EXPECT_EQ(shared().coinCount, 1);
    EXPECT_EQ(shared().coins[0].cryptoCurrency, "btc");
}

TEST_F(HomeScreen, WithWalletsTheButtonAfterTheRowsReloadsTheCatalogue) {
    server().script("getCurrency", Reply::json(R"({"success": true, "payload": []})"));
    openHome(kThreeWallets);
    engine::Node* add = nullptr;
    // The visit goes through the whole tree below the container, as the picture need not be a
    // direct child. The first match is kept.
    walletList()->getContainer()->visitInDrawingOrder([&](engine::Node* node) {
        if (!add && node->debugImage() == "res/wallet_add_b.png") add = node;
    });
    ASSERT_NE(add, nullptr);
    // It lies below the window until the list is dragged to its end.
    drag(engine::Vec2(360, 300), engine::Vec2(360, 700), 8);
    // The list must come to rest first: tapNode aims at where the button is at that moment, and a
    // list still moving could carry it away from the tap.
    wait(0.5);
    tapNode(add);
    expectCatalogueThenAddScreen();
}

TEST_F(HomeScreen, ReceiveAndSendButtonsOpenThatWalletsScreens) {
    openHome(kThreeWallets);
    tapNode(withTag(Main::kReceiveBase + 1));
    frames(1);
    auto* receive = dynamic_cast<RecvS*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(receive, nullptr);
    // The screen gets the index of the wallet and not its symbol; index 1 is ETH, the second
    // wallet of the reply.
    EXPECT_EQ(receive->walletIndex, 1);
    EXPECT_EQ(requestsTo("getTransactionList"), 0u) << "the row under the button is not pressed too";

    reopenHome();
    tapNode(withTag(Main::kSendBase + 2));
    frames(1);
    auto* send = dynamic_cast<SendS*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->wallet, 2);
}

TEST_F(HomeScreen, ARowTapAsksForThatWalletsLastMonthAndTheOverlayClosesWhereTheListWas) {
    engine::clock::setTimeZone("UTC");
    // One month back from 31 March 2024 is 31 February. The leap year has 29 days in that month,
    // so the 2 days left over give 2 March, where a short year gives 3 March.
    engine::clock::setFixedNow(1711843200);  // 2024-03-31, a leap year
    server().script("getTransactionList", Reply::json(R"({"success": true, "payload": []})"));
    openHome(kThreeWallets);
    tapNode(withTag(Main::kRowBase + 1));
    frames(2);
    // The clock can run again here because the request has already gone out with its dates; the
    // checks below read what was recorded.
    engine::clock::setFixedNow(std::nullopt);
    const auto sent = server().requestsTo("getTransactionList");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body,
              "token=tok-123&symbol=ETH&address=eth-addr&page=1&rows=100&sdate=2024-03-02&edate=2024-03-31"
              "&order=newest");
    ASSERT_NE(home()->getChildByTag(Main::kHistoryOverlay), nullptr);
    EXPECT_FALSE(busyShown()) << "a row tap shows no overlay";

    // The list moved after the history arrived; closing puts it back.
    const engine::Vec2 saved = walletList()->getContentOffset();
    // Moving the list by hand makes the restore visible. Without it the offset would match the
    // saved one even if closing did nothing.
    walletList()->setContentOffset(engine::Vec2(0, 0), false);
    back();
    EXPECT_EQ(home()->getChildByTag(Main::kHistoryOverlay), nullptr);
    EXPECT_EQ(walletList()->getContentOffset(), saved);
    EXPECT_EQ(home()->getChildByTag(ScreenTag::BackToast), nullptr) << "that press only closed the overlay";
}

TEST_F(HomeScreen, ARowTappedAgainWhileItsHistoryIsOutAsksOnce) {
    server().script("getTransactionList", Reply::json(R"({"success": true, "payload": []})"));
    openHome(kThreeWallets);
    engine::Node* row = withTag(Main::kRowBase + 1);
    // Five taps with no frame between them, so no reply can be handled in the meantime. The row
    // itself has to refuse the last four.
    for (int i = 0; i < 5; ++i) tapNode(row);
    frames(2);
    EXPECT_EQ(requestsTo("getTransactionList"), 1u);
    ASSERT_NE(home()->getChildByTag(Main::kHistoryOverlay), nullptr);

    // Once its reply is handled, the row asks again.
    back();
    tapNode(withTag(Main::kRowBase + 1));
    frames(2);
    EXPECT_EQ(requestsTo("getTransactionList"), 2u);
}

TEST_F(HomeScreen, DraggingTheListOverARowScrollsItAndOpensNoHistory) {
    openHome(kThreeWallets);
    const engine::Rect row = withTag(Main::kRowBase + 1)->getWorldBoundingBox();
    const engine::Vec2 before = walletList()->getContentOffset();
    // The touch begins on a row and ends 60 units higher. That is enough to count as a scroll, so
    // the row must give up its press when the finger lifts.
    drag(engine::Vec2(row.midX(), row.midY()), engine::Vec2(row.midX(), row.midY() + 60));
    frames(2);
    EXPECT_EQ(requestsTo("getTransactionList"), 0u);
    EXPECT_NE(walletList()->getContentOffset(), before) << "the same touch scrolled the list";
}

TEST_F(HomeScreen, RowsScrolledOutOfTheListsWindowTakeNoTap) {
    std::string items;
    // Six rows and the add button make 6 * 256 + 152 = 1688 units, enough to push the first rows
    // out above the window.
    for (const char* symbol : {"MXR", "ETH", "ULV", "BTC", "LTC", "XRP"}) {
        if (!items.empty()) items += ",";
        items += walletItem(symbol, std::string(symbol) + "-addr", "1", "10");
    }
    openHome(balanceReply(items));
    // Drag the list to its end: the first rows now lie above its window, under the power
    // button and the balance card.
    for (int i = 0; i < 2; ++i) drag(engine::Vec2(360, 200), engine::Vec2(360, 800), 8);
    // The scrolling must have stopped before the rectangles below are measured. The next check
    // then makes sure the list really stands at its end.
    wait(0.5);
    ASSERT_EQ(walletList()->getContentOffset(), walletList()->maxContainerOffset());
    const engine::Rect window = walletList()->getWorldBoundingBox();
    const engine::Rect power = withTag(ScreenTag::ExitButton)->getWorldBoundingBox();
    const engine::Rect card = content()->getChildByTag(Main::kBalanceCard)->getWorldBoundingBox();
    // The test rests on this layout: both targets lie above the list's window, where the rows
    // scrolled out still have a position but are not drawn.
    ASSERT_GT(power.minY(), window.maxY());
    ASSERT_GT(card.minY(), window.maxY());

    tapAt(power.midX(), power.midY());
    frames(2);
    EXPECT_EQ(runningScreen(), "Main");
    EXPECT_NE(home()->getChildByTag(ScreenTag::ExitPopup), nullptr) << "the power button took the tap";
    // The exit pop-up has to go first, or it would take the next tap and the card would be checked
    // for nothing.
    tapNode(withTag(ScreenTag::ExitCancel));
    tapAt(card.midX(), card.midY());
    frames(2);
    EXPECT_EQ(requestsTo("getTransactionList"), 0u) << "no hidden row took the tap on the card";
    EXPECT_EQ(runningScreen(), "Main");

    // A drag that starts on a send button scrolls the list back and presses nothing.
    const engine::Rect send = withTag(Main::kSendBase + 5)->getWorldBoundingBox();
    // The list stands at its end, so the send button of the sixth and last wallet is the one in
    // view.
    const engine::Vec2 before = walletList()->getContentOffset();
    drag(engine::Vec2(send.midX(), send.midY()), engine::Vec2(send.midX(), send.midY() - 200));
    frames(2);
    EXPECT_EQ(runningScreen(), "Main");
    EXPECT_NE(walletList()->getContentOffset(), before);
}

TEST_F(HomeScreen, FailuresOfTheBalanceReplyLeaveTheCardAtZeroAndSaySo) {
    struct Case {
        const char* name;
        Reply reply;
        int language;
        std::vector<std::string> shown;
    };
    // An unreadable reply, a dropped connection and an error page all show the general text in the
    // member's language. A refusal shows the server's message untranslated; only the button's text
    // follows the language. Unlike the contact sync, unreadable JSON does not bring up "Parse
    // error" here.
    const Case cases[] = {
        {"unreadable", Reply::invalidJson(), UiLanguage::Korean, {"확인|정보를 확인해주세요"}},
        {"dropped", Reply::dropped(), UiLanguage::English, {"OK|Please check the information."}},
        {"server error page", Reply::withStatus(500, "<html>"), UiLanguage::Chinese, {"确定|请检查信息"}},
        {"refused", Reply::json(refusal("잔액 오류")), UiLanguage::Korean, {"확인|잔액 오류"}},
        {"refused in English", Reply::json(refusal("No wallet")), UiLanguage::English, {"OK|No wallet"}},
        {"refused without a message",
         Reply::json(R"({"success": false})"),
         UiLanguage::Chinese,
         {"确定|请检查信息"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        server().script("getBalance", c.reply);
        // Opened step by step because the language has to be set after boot() and before the scene
        // is created, as its texts are chosen by it.
        ASSERT_TRUE(boot());
        shared().language = c.language;
        engine::Director::getInstance()->replaceScene(Main::createScene());
        wait(0.3);
        EXPECT_EQ(messageTexts(messageBoxes()), c.shown);
        EXPECT_FALSE(busyShown());
        EXPECT_EQ(shownTotal(), "0");
        // After a failure no list is built at all, not even the empty one with the add area. A
        // success without wallets does build that one.
        EXPECT_EQ(walletList(), nullptr);
        // None of these failures may start the silent sign-in, not even an ordinary refusal.
        EXPECT_EQ(requestsTo("socialLogin"), 0u);
    }
}

TEST_F(HomeScreen, AnExpiredLoginIsRenewedSilentlyAndTheBalancesAskedAgainOnceInARow) {
    const std::string renewed = R"({"success": true, "payload": {"token": "fresh-token"}})";
    server().script("socialLogin", Reply::json(renewed));
    startHome(refusal("로그인 해주세요."));
    // startHome's refusal answers the first balance request, and this reply answers the one
    // repeated after the renewal.
    server().script("getBalance", Reply::json(kThreeWallets));
    frames(1);
    EXPECT_TRUE(busyShown()) << "the renewal runs under the busy overlay";
    frames(1);
    const auto sent = server().requestsTo("socialLogin");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "social_id=8201012345678&social_name=mobile&uuid=" + host().value("GetUUID") +
                                "&os=Android&fcm_tokenid=" + host().value("GetFCM"));
    EXPECT_STREQ(shared().token, "fresh-token");
    wait(0.2);
    const auto balances = server().requestsTo("getBalance");
    ASSERT_EQ(balances.size(), 2u) << "the refused balances are asked for again";
    EXPECT_EQ(balances[1].body, "token=fresh-token&symbol=all");
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(shownTotal(), "1,787,500.25");
    EXPECT_FALSE(busyShown());
    EXPECT_TRUE(messageBoxes().empty());

    // The balances refused again after the renewal: shown, not renewed once more.
    server().clearScripts();
    // The request counts go on from the part above, as clearScripts drops the replies only. This
    // round adds one sign-in and two balance requests, making 2 and 4; a screen that renewed again
    // after the second refusal would go past them.
    server().script("getBalance", Reply::json(refusal("로그인 해주세요.")));
    server().script("socialLogin", Reply::json(renewed));
    reopenHome();
    wait(0.5);
    EXPECT_EQ(requestsTo("socialLogin"), 2u);
    EXPECT_EQ(requestsTo("getBalance"), 4u);
    EXPECT_EQ(messageTexts(messageBoxes()), std::vector<std::string>{"확인|로그인 해주세요."});
    EXPECT_FALSE(busyShown());

    // A renewal refused with the same text is shown instead of renewed again.
    server().clearScripts();
    // The renewal itself is refused here, so the balances are not asked for a second time: one
    // more sign-in and one more balance request, 3 and 5 in all.
    server().script("getBalance", Reply::json(refusal("로그인 해주세요.")));
    server().script("socialLogin", Reply::json(refusal("로그인 해주세요.")));
    reopenHome();
    wait(0.5);
    EXPECT_EQ(requestsTo("socialLogin"), 3u);
    EXPECT_EQ(requestsTo("getBalance"), 5u);
    EXPECT_EQ(messageTexts(messageBoxes()).back(), "확인|로그인 해주세요.");
    EXPECT_STREQ(shared().token, "fresh-token");
    EXPECT_FALSE(busyShown());

    // Another refusal of the renewal shows its text; a token of 100 characters is not stored, and
    // the balances it could not renew say so.
    server().script("socialLogin", {Reply::json(refusal("가입되지 않은 번호")),
                                    Reply::json(R"({"success": true, "payload": {"token": ")" +
                                                std::string(100, 'x') + R"("}})")});
    // Each reopening uses one of the two replies and adds one balance request, which brings the
    // count to 7. A token that is too long is rejected whole, not cut, so the token from the first
    // renewal stays in use.
    reopenHome();
    wait(0.3);
    EXPECT_EQ(messageTexts(messageBoxes()).back(), "확인|가입되지 않은 번호");
    reopenHome();
    wait(0.3);
    EXPECT_EQ(messageTexts(messageBoxes()).back(), "확인|정보를 확인해주세요");
    EXPECT_STREQ(shared().token, "fresh-token");
    EXPECT_EQ(requestsTo("getBalance"), 7u);
}

// A renewal whose reply has no text token would leave every later request refused: it says so,
// whichever refused request asked for it, and keeps the token it had.
TEST_F(HomeScreen, ARenewalWithoutATextTokenShowsTheCheckInformationText) {
    // The three ways to have no usable token: the field missing, empty, or a number instead of a
    // text. All of them come with "success": true, so the flag alone must not be taken for a
    // renewed login.
    const std::string noTokens[] = {
        R"({"success": true, "payload": {}})",
        R"({"success": true, "payload": {"token": ""}})",
        R"({"success": true, "payload": {"token": 7}})",
    };
    for (const std::string& renewal : noTokens) {
        SCOPED_TRACE(renewal);
        TearDown();
        SetUp();
        server().script("socialLogin", Reply::json(renewal));
        startHome(refusal("로그인 해주세요."));
        wait(0.3);
        EXPECT_EQ(requestsTo("socialLogin"), 1u);
        EXPECT_STREQ(shared().token, kToken.data());
        EXPECT_EQ(messageTexts(messageBoxes()), std::vector<std::string>{"확인|정보를 확인해주세요"});
        // Repeating the request with the old token would only be refused again, so the chain has
        // to stop after the first one.
        EXPECT_EQ(requestsTo("getBalance"), 1u) << "the balances are not asked for without a token";
        EXPECT_FALSE(busyShown());
    }

    // Renewed for the catalogue: the same text.
    TearDown();
    // Another fresh fixture, since the loop leaves its last case's message on the screen. The
    // empty wallet list brings up the add area, and tapping that sends the catalogue request that
    // gets refused.
    SetUp();
    server().script("socialLogin", Reply::json(noTokens[1]));
    server().script("getCurrency", Reply::json(refusal("로그인 해주세요.")));
    openHome(balanceReply(""));
    tapAddArea();
    wait(0.3);
    EXPECT_EQ(requestsTo("socialLogin"), 1u);
    EXPECT_STREQ(shared().token, kToken.data());
    EXPECT_EQ(messageTexts(messageBoxes()), std::vector<std::string>{"확인|정보를 확인해주세요"});
    // Without a catalogue the add-wallet screen must not open; the member stays on the home
    // screen, free to try again.
    EXPECT_EQ(runningScreen(), "Main");
    EXPECT_FALSE(busyShown());
}

TEST_F(HomeScreen, TheHostsLogoutAndShopRequestsArePolledEveryHalfSecond) {
    openHome(kThreeWallets);
    host().setValue("GetNFC", "shop");
    wait(0.35);
    // The three arguments of the call: the shop's address with the branch in its query, the
    // member's token and the symbol "MXR".
    const std::vector<std::string> shop{server().urlFor("/shop") + "/?branch_code=1", std::string(kToken),
                                        "MXR"};
    EXPECT_EQ(host().callsTo("CallShopView"), std::vector<std::vector<std::string>>{shop});

    // Both in one tick: the phone-number login replaces the screen and the shop opens as well.
    host().setValue("GetNFC", "shop");
    // Both values are set with no frame between, so the same poll finds them. Handling the logout
    // must not keep the shop request from being handled too.
    host().setValue("CallLogout", "bye");
    wait(0.5);
    // Replacing the scene takes effect with a following frame, so one more is run before the
    // running screen is read.
    frames(1);
    EXPECT_EQ(host().callsTo("CallShopView").size(), 2u);
    EXPECT_EQ(runningScreen(), "HelloWorld");
}

TEST_F(HomeScreen, FirstShowOpensTheShopOnceWhenTheHostAskedAtStart) {
    // The flag must be set after boot() and before the scene exists, which is why the screen is
    // not opened through the fixture's helper.
    ASSERT_TRUE(boot());
    shared().openShopOnStart = true;
    ASSERT_TRUE(shared().mainStartPending);
    engine::Director::getInstance()->replaceScene(Main::createScene());
    wait(0.2);
    EXPECT_FALSE(shared().mainStartPending);
    EXPECT_FALSE(shared().openShopOnStart);
    EXPECT_EQ(host().callsTo("CallShopView").size(), 1u);
    // Raised again on purpose: with mainStartPending already cleared, a later home screen must
    // leave it alone. Both flags are needed for the shop to open at the start.
    shared().openShopOnStart = true;
    reopenHome();
    EXPECT_EQ(host().callsTo("CallShopView").size(), 1u) << "the first-show actions ran already";
}

TEST_F(HomeScreen, BackShowsTheToastAndASecondPressWithinTwoSecondsEndsTheApp) {
    openHome(kThreeWallets);
    back();
    engine::Node* band = home()->getChildByTag(ScreenTag::BackToast);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(labelTexts(band), std::vector<std::string>{"백버튼을 한번 더 누르시면 종료됩니다."});
    // Just past the two seconds a toast counts for. The press is forgotten along with it, so the
    // next press is a first one again.
    wait(2.1);
    EXPECT_EQ(home()->getChildByTag(ScreenTag::BackToast), nullptr);
    EXPECT_FALSE(appEnded());

    // With the exit pop-up open the key still shows the toast.
    tapNode(withTag(ScreenTag::ExitButton));
    // The key is not used to close the pop-up. This press starts a new two-second period, and the
    // one 1.5 s later falls inside it and ends the app.
    back();
    EXPECT_NE(home()->getChildByTag(ScreenTag::BackToast), nullptr);
    wait(1.5);
    back();
    EXPECT_TRUE(appEnded());
}

}  // namespace
}  // namespace wallet_test
