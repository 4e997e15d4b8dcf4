/*
 * Checks how parsed JSON replies are copied into the shared QV_Header: coin catalogue, wallet
 * list, account record, contacts and transaction history, along with the stored login token. Most
 * tests parse a reply, hand its root to a fill function and read the result through shared().
 * Because the same record is filled again and again, many tests fill it twice and look for
 * leftovers of the first reply. Order matters where one step builds on another: the home catalogue
 * keeps values from the first-screen one, and markWalletCoins needs both the catalogue and the
 * wallets in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTest.h"
#include "core/RecordFill.h"

namespace coretest {
namespace {

using RecordFill = CoreTest;
using namespace ulvet;

// Returns the whole result, which callers keep in a variable while they use its root(). The check
// is an EXPECT because gtest's ASSERT macros work only in functions returning void.
engine::json::ParseResult parsed(const std::string& text) {
    engine::json::ParseResult result = engine::json::parse(text);
    EXPECT_TRUE(result.ok()) << text;
    return result;
}

std::string coinItems(int count, const std::string& menu = "Y") {
    std::string items = "[";
    for (int i = 0; i < count; ++i) {
        // A comma goes before each item but the first, so a count of 0 gives a valid empty array.
        if (i) items += ",";
        items += R"({"symbol":"C)" + std::to_string(i) + R"(","name":"Coin )" + std::to_string(i) +
                 R"(","menu":")" + menu + R"(","icon_url":"http://127.0.0.1/c.png"})";
    }
    return items + "]";
}

TEST_F(RecordFill, CatalogueTakesOnlyExactMenuYAndKeepsReplyOrder) {
    // Of these nine elements four are kept, BTC, ETH, XRP and DOT, and they take slots 0 to 3
    // without gaps. Case and length of "menu" count, so "y" and "YY" are skipped like a missing
    // one.
    auto doc = parsed(R"([
        {"symbol":"BTC","name":"Bitcoin","fee_out":"0.001","fee_out_ratio":"0.1","price":"50000","menu":"Y","icon_url":"http://a/btc.png"},
        {"symbol":"SKIP1","menu":"y"},
        {"symbol":"SKIP2","menu":"YY"},
        {"symbol":"SKIP3"},
        {"symbol":"ETH","name":7,"menu":"Y","icon_url":42},
        "not an object",
        {"symbol":"XRP","menu":"Y"},
        {"menu":"N","symbol":"SKIP4","menu":"Y"},
        {"symbol":"DOT","price":"3","symbol":"LATER","menu":"Y","price":"4"}
    ])");
    fillFirstScreenCatalogue(shared(), doc.root());
    QV_Header& s = shared();
    ASSERT_EQ(s.coinCount, 4);
    EXPECT_EQ(s.coins[0].symbol, "BTC");
    EXPECT_EQ(s.coins[0].name, "Bitcoin");
    EXPECT_EQ(s.coins[0].feeOut, "0.001");
    EXPECT_EQ(s.coins[0].feeOutRatio, "0.1");
    EXPECT_EQ(s.coins[0].price, "50000");
    EXPECT_EQ(s.coinIconUrls[0], "http://a/btc.png");
    EXPECT_EQ(s.coins[1].symbol, "ETH");
    // A value of the wrong type empties its own field only; the coin itself is kept.
    EXPECT_EQ(s.coins[1].name, "");    // not text
    EXPECT_EQ(s.coinIconUrls[1], "");  // not text
    EXPECT_EQ(s.coins[2].symbol, "XRP");
    EXPECT_EQ(s.coinIconUrls[2], "");  // missing
    // A name given twice counts with its first value, "menu" as much as the texts.
    EXPECT_EQ(s.coins[3].symbol, "DOT");
    EXPECT_EQ(s.coins[3].price, "3");
    // The reply says nothing about these two flags. A fresh fill starts each coin as addable and
    // not selected.
    EXPECT_TRUE(s.coins[0].addable);
    EXPECT_FALSE(s.coins[0].addSelected);
}

TEST_F(RecordFill, CatalogueStopsAtFiftyAndResetsEverythingFirst) {
    // Sixty items run past the limit of fifty, so C49 is the last one stored and the other ten are
    // dropped.
    auto sixty = parsed(coinItems(60));
    fillFirstScreenCatalogue(shared(), sixty.root());
    EXPECT_EQ(shared().coinCount, 50);
    EXPECT_EQ(shared().coins[49].symbol, "C49");

    // Slot 10 lies beyond the two coins of the next reply. Changing its flags here shows that the
    // fill resets the slots it does not use, and not just those it writes.
    shared().coins[10].addSelected = true;
    shared().coins[10].addable = false;
    auto two = parsed(coinItems(2));
    fillFirstScreenCatalogue(shared(), two.root());
    EXPECT_EQ(shared().coinCount, 2);
    EXPECT_EQ(shared().coins[10].symbol, "");
    EXPECT_EQ(shared().coinIconUrls[10], "");
    EXPECT_TRUE(shared().coins[10].addable);
    EXPECT_FALSE(shared().coins[10].addSelected);

    // All four are valid JSON but hold no coins. Each must bring the count to 0 rather than leave
    // the previous catalogue standing.
    for (const char* payload : {"{}", "null", "[]", "\"x\""}) {
        auto doc = parsed(payload);
        fillFirstScreenCatalogue(shared(), doc.root());
        EXPECT_EQ(shared().coinCount, 0) << payload;
    }
}

TEST_F(RecordFill, HomeCatalogueKeepsFeesIconsAndAddableFlags) {
    auto first = parsed(
        R"([{"symbol":"BTC","name":"Bitcoin","fee_out":"0.5","fee_out_ratio":"1","price":"1","menu":"Y","icon_url":"http://i/b.png"}])");
    fillFirstScreenCatalogue(shared(), first.root());
    // Both flags are set against their defaults, so that the checks below can tell a kept flag
    // from a reset one: addable stays false, while addSelected goes back to false.
    shared().coins[0].addable = false;
    shared().coins[0].addSelected = true;

    auto home = parsed(
        R"([{"symbol":"ETH","name":"Ether","price":"2","crypto_currency":"erc","fee_out":"9","menu":"Y"}])");
    fillHomeCatalogue(shared(), home.root());
    const _J_COIN& coin = shared().coins[0];
    EXPECT_EQ(shared().coinCount, 1);
    EXPECT_EQ(coin.symbol, "ETH");
    EXPECT_EQ(coin.name, "Ether");
    EXPECT_EQ(coin.price, "2");
    EXPECT_EQ(coin.cryptoCurrency, "erc");
    // What is kept belongs to the slot and not to the symbol. Slot 0 changes from BTC to ETH, but
    // its fee is still the 0.5 of the first catalogue, and the 9 in the home reply is not used.
    EXPECT_EQ(coin.feeOut, "0.5");
    EXPECT_FALSE(coin.addable);
    EXPECT_FALSE(coin.addSelected);
    EXPECT_EQ(shared().coinIconUrls[0], "http://i/b.png");
}

TEST_F(RecordFill, WalletListResetsStaleEntriesAndDefaultsMissingAmounts) {
    auto three = parsed(R"([
        {"symbol":"BTC","address":"b1","confirmed":"1.5","unconfirmed":"0.1","balance":"1.6","balance_evaluated":"80000","price_close":"50000","menu":"Y"},
        {"symbol":"MXR","address":"house","confirmed":3,"menu":"Y"},
        {"symbol":"OFF","address":"x","menu":"N"},
        {"symbol":"ETH","address":"e1","menu":"Y"}
    ])");
    fillWalletList(shared(), three.root());
    QV_Header& s = shared();
    ASSERT_EQ(s.walletCoinCount, 3);
    // A wallet goes by its symbol until markWalletCoins finds a name in the catalogue.
    EXPECT_EQ(s.walletNames[0], "BTC");
    EXPECT_EQ(s.walletConfirmed[0], "1.5");
    EXPECT_EQ(s.walletEvaluated[0], "80000");
    EXPECT_EQ(s.walletPrices[0], "50000");
    // Confirmed and unconfirmed amounts fall back to "0.0000" when they are missing or not text,
    // whereas the balance is left empty.
    EXPECT_EQ(s.walletConfirmed[1], "0.0000");  // a number, not text
    EXPECT_EQ(s.walletUnconfirmed[1], "0.0000");
    EXPECT_EQ(s.walletBalances[1], "");
    EXPECT_EQ(s.houseTokenAddress, "house");
    // The entry with menu "N" takes no slot, so the fourth wallet of the reply lands at index 2.
    EXPECT_EQ(s.walletSymbols[2], "ETH");

    // Going from three wallets to one must clear slots 1 and 2 as well. The confirmed amount there
    // returns to "0.0000", not to an empty text.
    auto one = parsed(R"([{"symbol":"ETH","address":"e2","menu":"Y"}])");
    fillWalletList(shared(), one.root());
    EXPECT_EQ(s.walletCoinCount, 1);
    EXPECT_EQ(s.walletSymbols[1], "");
    EXPECT_EQ(s.walletAddresses[2], "");
    EXPECT_EQ(s.walletConfirmed[1], "0.0000");
    EXPECT_EQ(s.houseTokenAddress, "house");  // kept until another MXR wallet comes

    std::string many = "[";
    for (int i = 0; i < 55; ++i) many += std::string(i ? "," : "") + R"({"symbol":"S","menu":"Y"})";
    auto tooMany = parsed(many + "]");
    fillWalletList(shared(), tooMany.root());
    EXPECT_EQ(s.walletCoinCount, 50);
}

TEST_F(RecordFill, WalletRowsTakeCatalogueNamesAndMarkCoinsNotAddable) {
    auto catalogue =
        parsed(R"([{"symbol":"BTC","name":"Bitcoin","menu":"Y"},{"symbol":"ETH","name":"Ether","menu":"Y"},
                                {"symbol":"BTC","name":"Second","menu":"Y"}])");
    fillFirstScreenCatalogue(shared(), catalogue.root());
    auto wallets = parsed(R"([{"symbol":"BTC","menu":"Y"},{"symbol":"ZZZ","menu":"Y"}])");
    fillWalletList(shared(), wallets.root());
    // No wallet holds ETH, so this false is out of date. markWalletCoins must turn it back to
    // true, which means it sets the flag anew for coins without a wallet too.
    shared().coins[1].addable = false;

    markWalletCoins(shared());
    // BTC is in the catalogue twice and the first match gives the name, so "Second" is not used. A
    // symbol the catalogue lacks, such as ZZZ, keeps its symbol as the name.
    EXPECT_EQ(shared().walletNames[0], "Bitcoin");
    EXPECT_EQ(shared().walletNames[1], "ZZZ");
    EXPECT_FALSE(shared().coins[0].addable);
    EXPECT_TRUE(shared().coins[1].addable);
    EXPECT_TRUE(shared().coins[2].addable);  // only the first coin of a symbol
}

TEST_F(RecordFill, AccountRecordFollowsItsKeysAndPushFlag) {
    auto doc = parsed(R"({"userno":"7","userid":"kim","name":"김","phone":"p","mobile":"m","email":"e@x",
        "bool_email":"1","bool_sms":"0","bool_push":"1","bool_lunar":"0","level_code":"L2","regdate":"2020",
        "otpkey":"K","bool_confirm_email":"1","bool_confirm_mobile":"1","bool_realname":"0",
        "image_identify_url":"u1","image_mix_url":"u2","invite_url":"inv","permission":"all"})");
    fillMyInfo(shared(), doc.root());
    // A reference into the shared record, so the checks after the second fill read the new values
    // through it.
    const _J_MYINFO& info = shared().myInfo;
    EXPECT_EQ(info.userno, "7");
    EXPECT_EQ(info.userid, "kim");
    EXPECT_EQ(info.name, "김");
    EXPECT_EQ(info.levelCode, "L2");
    EXPECT_EQ(info.boolConfirmMobile, "1");
    EXPECT_EQ(info.imageMixUrl, "u2");
    EXPECT_EQ(info.inviteUrl, "inv");
    EXPECT_EQ(info.permission, "all");
    EXPECT_TRUE(shared().pushEnabled);

    // Read as a search for each name would: the first member of a name, in any order, and every
    // text the reply lacks or sends as another type emptied.
    auto reordered = parsed(R"({"permission":"p2","userid":7,"extra":"x","name":"이","userid":"late",
        "userno":"8","name":"later","invite_url":""})");
    fillMyInfo(shared(), reordered.root());
    EXPECT_EQ(info.permission, "p2");
    // The first userid is the number 7, so the field is emptied; the later text "late" is not
    // taken in its place.
    EXPECT_EQ(info.userid, "");
    EXPECT_EQ(info.name, "이");
    EXPECT_EQ(info.userno, "8");
    EXPECT_EQ(info.inviteUrl, "");
    EXPECT_EQ(info.levelCode, "");
    EXPECT_EQ(info.imageMixUrl, "");
    EXPECT_FALSE(shared().pushEnabled);

    for (const char* payload :
         {R"({"bool_push":"0"})", R"({})", R"({"bool_push":1})", R"({"bool_push":"no"})"}) {
        // Set to true before each payload, so that a false afterwards must come from the fill. A
        // missing flag, the number 1 and a text without digits all switch it off.
        shared().pushEnabled = true;
        auto other = parsed(payload);
        fillMyInfo(shared(), other.root());
        EXPECT_FALSE(shared().pushEnabled) << payload;
        EXPECT_EQ(shared().myInfo.userid, "") << payload;
    }
    // Read as a number without overflow: a value past the int range is not zero.
    for (const char* payload : {R"({"bool_push":"4294967296"})", R"({"bool_push":" 2x"})"}) {
        // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits. In " 2x" the leading
        // space and the trailing letter are passed over and 2 is read. Both are non-zero, so the
        // flag turns on.
        shared().pushEnabled = false;
        auto other = parsed(payload);
        fillMyInfo(shared(), other.root());
        EXPECT_TRUE(shared().pushEnabled) << payload;
    }
}

TEST_F(RecordFill, AnEmptyTokenAndOneOfAHundredCharactersAreRefused) {
    EXPECT_TRUE(storeToken(shared(), "first"));
    // The longest token accepted has 99 characters, which with the terminating null makes 100
    // bytes. A refused token leaves the stored one as it was.
    EXPECT_FALSE(storeToken(shared(), std::string(100, 't')));
    EXPECT_STREQ(shared().token, "first");
    // A default string_view has a null data pointer, unlike the empty literal on the next call;
    // both have to be refused.
    EXPECT_FALSE(storeToken(shared(), std::string_view()));
    EXPECT_FALSE(storeToken(shared(), ""));
    EXPECT_STREQ(shared().token, "first");
    EXPECT_TRUE(storeToken(shared(), std::string(99, 'n')));
    EXPECT_EQ(std::string(shared().token), std::string(99, 'n'));
}

TEST_F(RecordFill, ContactParseReplacesTheWholeArray) {
    auto first =
        parsed(R"({"payload":[{"name":"A","phone":"010-1"},{"name":"B","phone":"010-2"},{"phone":3}]})");
    fillDeviceContacts(shared(), first.root());
    // The third contact has no name and a number as its phone, yet it still counts as an entry,
    // with an empty phone. The index of a contact is its position in the reply.
    ASSERT_EQ(shared().deviceContacts.size(), 3u);
    EXPECT_EQ(shared().deviceContacts[1].name, "B");
    EXPECT_EQ(shared().deviceContacts[1].index, 1);
    EXPECT_EQ(shared().deviceContacts[2].phone, "");

    auto second = parsed(R"({"payload":[{"name":"C","phone":"010-3"}]})");
    fillDeviceContacts(shared(), second.root());
    ASSERT_EQ(shared().deviceContacts.size(), 1u);
    EXPECT_EQ(shared().deviceContacts[0].name, "C");

    // A payload that is not an array empties the list; the contact from the previous reply is not
    // kept.
    auto broken = parsed(R"({"payload":"none"})");
    fillDeviceContacts(shared(), broken.root());
    EXPECT_TRUE(shared().deviceContacts.empty());
}

TEST_F(RecordFill, HistoryKeepsAtMostAHundredRows) {
    std::string items = "[";
    // Of 120 rows the first hundred are kept in reply order, so the last one is t99. Fields the
    // reply leaves out, such as the sender's address, are empty.
    for (int i = 0; i < 120; ++i) {
        items +=
            std::string(i ? "," : "") + R"({"txnid":"t)" + std::to_string(i) +
            R"(","amount":"1.5","status":"C","direction":"out","key_relative":"k","txn_type_str":"send"})";
    }
    auto doc = parsed(items + "]");
    fillTransactions(shared(), doc.root());
    EXPECT_EQ(shared().transactionCount, 100);
    EXPECT_EQ(shared().transactions[99].txnid, "t99");
    EXPECT_EQ(shared().transactions[0].keyRelative, "k");
    EXPECT_EQ(shared().transactions[0].fromAddress, "");

    auto empty = parsed("[]");
    fillTransactions(shared(), empty.root());
    EXPECT_EQ(shared().transactionCount, 0);
}

}  // namespace
}  // namespace coretest
