#include "core/RecordFill.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/ApiReply.h"

namespace ulvet {

namespace json = engine::json;

namespace {

// Copies the member when it is present and text; otherwise leaves the reset value.
void takeIfText(std::string& into, const json::Value& item, std::string_view key) {
    const json::Value* member = json::find(item, key);
    if (member && member->IsString()) into.assign(member->GetString(), member->GetStringLength());
}

// A text of a record and the reply member it is read from.
template <typename Record>
struct RecordText {
    std::string_view key;
    std::string Record::*text;
};

// The first member of `object` named by each of the N keys (`keyOf(i)` is the i-th), null where it
// has none, found in one walk over the members instead of a search for each. A reply lists its
// members in the keys' order, so the name of a member is first compared with the key after the
// last one found.
template <std::size_t N, typename KeyOf>
std::array<const json::Value*, N> firstMembers(const json::Value& object, KeyOf keyOf) {
    std::array<const json::Value*, N> found{};
    if (!object.IsObject()) return found;
    std::size_t next = 0;
    for (auto member = object.MemberBegin(), end = object.MemberEnd(); member != end; ++member) {
        const std::string_view key(member->name.GetString(), member->name.GetStringLength());
        for (std::size_t tried = 0; tried < N; ++tried) {
            const std::size_t i = (next + tried) % N;
            if (keyOf(i) != key) continue;
            next = i + 1;
            // A later member of a name found already does not count.
            if (!found[i]) found[i] = &member->value;
            break;
        }
    }
    return found;
}

// The member's text as json::text reads it ("" when missing or not text), copied into the
// string's own buffer.
void assignText(std::string& into, const json::Value* member) {
    if (member && member->IsString()) {
        into.assign(member->GetString(), member->GetStringLength());
    } else {
        into.clear();
    }
}

// Reads each text of `record` from its member of `object` as json::text would (the first member
// of the name; "" when missing or not text), in one walk over the members.
template <typename Record, std::size_t N>
void takeTexts(Record& record, const json::Value& object, const RecordText<Record> (&texts)[N]) {
    const auto found = firstMembers<N>(object, [&texts](std::size_t i) { return texts[i].key; });
    for (std::size_t i = 0; i < N; ++i) assignText(record.*texts[i].text, found[i]);
}

bool isMenuValue(const json::Value* menu) {
    return menu && menu->IsString() && std::string_view(menu->GetString(), menu->GetStringLength()) == "Y";
}

using MyInfoText = RecordText<_J_MYINFO>;
// In the order "getMyInfo" sends them.
constexpr MyInfoText kMyInfoTexts[] = {
    {"userno", &_J_MYINFO::userno},
    {"userid", &_J_MYINFO::userid},
    {"name", &_J_MYINFO::name},
    {"phone", &_J_MYINFO::phone},
    {"mobile", &_J_MYINFO::mobile},
    {"email", &_J_MYINFO::email},
    {"bool_email", &_J_MYINFO::boolEmail},
    {"bool_sms", &_J_MYINFO::boolSms},
    {"bool_push", &_J_MYINFO::boolPush},
    {"bool_lunar", &_J_MYINFO::boolLunar},
    {"level_code", &_J_MYINFO::levelCode},
    {"regdate", &_J_MYINFO::regdate},
    {"otpkey", &_J_MYINFO::otpkey},
    {"bool_confirm_email", &_J_MYINFO::boolConfirmEmail},
    {"bool_confirm_mobile", &_J_MYINFO::boolConfirmMobile},
    {"bool_realname", &_J_MYINFO::boolRealname},
    {"image_identify_url", &_J_MYINFO::imageIdentifyUrl},
    {"image_mix_url", &_J_MYINFO::imageMixUrl},
    {"invite_url", &_J_MYINFO::inviteUrl},
    {"permission", &_J_MYINFO::permission},
};
static_assert(sizeof(kMyInfoTexts) / sizeof(kMyInfoTexts[0]) * sizeof(std::string) == sizeof(_J_MYINFO),
              "every text of the account record has its member");

using CoinText = RecordText<_J_COIN>;
// In the order "getCurrency" sends them.
constexpr CoinText kFirstScreenCoinTexts[] = {
    {"symbol", &_J_COIN::symbol},  {"name", &_J_COIN::name},
    {"fee_out", &_J_COIN::feeOut}, {"fee_out_ratio", &_J_COIN::feeOutRatio},
    {"price", &_J_COIN::price},
};
constexpr CoinText kHomeCoinTexts[] = {
    {"symbol", &_J_COIN::symbol},
    {"name", &_J_COIN::name},
    {"price", &_J_COIN::price},
    {"crypto_currency", &_J_COIN::cryptoCurrency},
};

// Fills the next record with `texts` of each catalogue item whose "menu" is "Y", in reply order,
// and calls `take` with the item's "icon_url" member (null when it has none); at most the
// catalogue's 50 records are filled. Each item is read in one walk over its members.
template <std::size_t N, typename Take>
void fillCatalogue(QV_Header& shared, const json::Value& payload, const CoinText (&texts)[N], Take take) {
    constexpr std::size_t kMenu = N;
    constexpr std::size_t kIconUrl = N + 1;
    const auto keyOf = [&texts](std::size_t i) -> std::string_view {
        return i < N ? texts[i].key : i == kMenu ? "menu" : "icon_url";
    };
    shared.coinCount = 0;
    for (const json::Value& item : json::array(payload).GetArray()) {
        if (shared.coinCount >= QV_Header::kMaxCoins) break;
        const auto found = firstMembers<N + 2>(item, keyOf);
        if (!isMenuValue(found[kMenu])) continue;
        _J_COIN& coin = shared.coins[shared.coinCount];
        for (std::size_t i = 0; i < N; ++i) assignText(coin.*texts[i].text, found[i]);
        take(found[kIconUrl]);
        ++shared.coinCount;
    }
}

}  // namespace

bool isMenuItem(const json::Value& item) {
    return isMenuValue(json::find(item, "menu"));
}

void fillFirstScreenCatalogue(QV_Header& shared, const json::Value& payload) {
    for (int i = 0; i < QV_Header::kMaxCoins; ++i) {
        _J_COIN& coin = shared.coins[i];
        coin.symbol.clear();
        coin.name.clear();
        coin.feeOut.clear();
        coin.feeOutRatio.clear();
        coin.price.clear();
        coin.addable = true;
        coin.addSelected = false;
        shared.coinIconUrls[i].clear();
    }
    fillCatalogue(shared, payload, kFirstScreenCoinTexts, [&](const json::Value* iconUrl) {
        // Left at its reset "" unless it is text.
        if (iconUrl && iconUrl->IsString()) assignText(shared.coinIconUrls[shared.coinCount], iconUrl);
    });
}

void fillHomeCatalogue(QV_Header& shared, const json::Value& payload) {
    for (_J_COIN& coin : shared.coins) {
        coin.symbol.clear();
        coin.name.clear();
        coin.price.clear();
        coin.addSelected = false;
    }
    fillCatalogue(shared, payload, kHomeCoinTexts, [](const json::Value*) {});
}

void markWalletCoins(QV_Header& shared) {
    const int coins = std::min(shared.coinCount, QV_Header::kMaxCoins);
    const int wallets = std::min(shared.walletCoinCount, QV_Header::kMaxWallets);
    for (int c = 0; c < coins; ++c) shared.coins[c].addable = true;
    for (int w = 0; w < wallets; ++w) {
        for (int c = 0; c < coins; ++c) {
            if (shared.coins[c].symbol != shared.walletSymbols[w]) continue;
            shared.walletNames[w] = shared.coins[c].name;
            shared.coins[c].addable = false;
            break;
        }
    }
}

void fillWalletList(QV_Header& shared, const json::Value& payload) {
    for (int i = 0; i < QV_Header::kMaxWallets; ++i) {
        shared.walletSymbols[i].clear();
        shared.walletAddresses[i].clear();
        shared.walletNames[i].clear();
        shared.walletConfirmed[i] = "0.0000";
        shared.walletUnconfirmed[i] = "0.0000";
        shared.walletBalances[i].clear();
        shared.walletEvaluated[i].clear();
        shared.walletPrices[i].clear();
    }
    shared.walletCoinCount = 0;
    auto take = [&shared](const json::Value& item) {
        if (shared.walletCoinCount >= QV_Header::kMaxWallets || !isMenuItem(item)) return;
        const int i = shared.walletCoinCount;
        shared.walletSymbols[i] = json::text(item, "symbol");
        shared.walletAddresses[i] = json::text(item, "address");
        shared.walletNames[i] = shared.walletSymbols[i];
        takeIfText(shared.walletConfirmed[i], item, "confirmed");
        takeIfText(shared.walletUnconfirmed[i], item, "unconfirmed");
        takeIfText(shared.walletBalances[i], item, "balance");
        takeIfText(shared.walletEvaluated[i], item, "balance_evaluated");
        takeIfText(shared.walletPrices[i], item, "price_close");
        if (shared.walletSymbols[i] == "MXR") shared.houseTokenAddress = shared.walletAddresses[i];
        ++shared.walletCoinCount;
    };
    // A member with one wallet may get that wallet as the payload object itself.
    if (payload.IsObject()) {
        const json::Value* symbol = json::find(payload, "symbol");
        if (symbol && symbol->IsString()) take(payload);
        return;
    }
    for (const json::Value& item : json::array(payload).GetArray()) take(item);
}

void clearMyInfo(_J_MYINFO& info) {
    // Unrolled, each text's place is known: twenty stores of an empty length.
#pragma GCC unroll 32
    for (const MyInfoText& field : kMyInfoTexts) (info.*field.text).clear();
}

void fillMyInfo(QV_Header& shared, const json::Value& payload) {
    _J_MYINFO& info = shared.myInfo;
    takeTexts(info, payload, kMyInfoTexts);
    shared.pushEnabled = ulvet::decimalValue(info.boolPush) != 0;
}

void fillDeviceContacts(QV_Header& shared, const json::Value& contactList) {
    const json::Value& items = json::array(contactList, "payload");
    std::vector<_J_MYPHONELIST> contacts(items.Size());
    for (rapidjson::SizeType i = 0; i < items.Size(); ++i) {
        contacts[i].index = static_cast<std::int32_t>(i);
        contacts[i].name = json::text(items[i], "name");
        contacts[i].phone = json::text(items[i], "phone");
    }
    shared.deviceContacts = std::move(contacts);
}

void fillTransactions(QV_Header& shared, const json::Value& items) {
    shared.transactionCount = 0;
    for (const json::Value& item : json::array(items).GetArray()) {
        if (shared.transactionCount >= QV_Header::kMaxTransactions) break;
        _J_TLIST& row = shared.transactions[shared.transactionCount];
        row.txnid = json::text(item, "txnid");
        row.time = json::text(item, "time");
        row.regtime = json::text(item, "regtime");
        row.fromAddress = json::text(item, "from_address");
        row.fromName = json::text(item, "from_name");
        row.toAddress = json::text(item, "to_address");
        row.toName = json::text(item, "to_name");
        row.amount = json::text(item, "amount");
        row.fee = json::text(item, "fee");
        row.symbol = json::text(item, "symbol");
        row.txnTypeStr = json::text(item, "txn_type_str");
        row.txnType = json::text(item, "txn_type");
        row.status = json::text(item, "status");
        row.direction = json::text(item, "direction");
        row.keyRelative = json::text(item, "key_relative");
        ++shared.transactionCount;
    }
}

bool storeToken(QV_Header& shared, std::string_view token) {
    // An empty token would have every later request refused (and a missing one has nothing to copy).
    if (token.empty() || token.size() >= static_cast<std::size_t>(QV_Header::kTokenSize)) return false;
    std::memcpy(shared.token, token.data(), token.size());
    shared.token[token.size()] = '\0';
    return true;
}

}  // namespace ulvet
