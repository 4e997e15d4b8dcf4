#include "DefaultScenario.h"

namespace ulvet::run {

// A server that accepts the app's version, lists three coins (two whose icons the package holds and
// one, "ULV", whose icon the first screen downloads from the server's own files) and signs in a
// member whose account is complete. The member has a wallet of each coin, worth 925,100 won together;
// none of the phone's contacts is a member. The PIN is accepted and a transfer goes through.
std::string_view defaultReplies() {
    return R"json({
  "getVersion": {"success": true, "payload": {"version": "1.02.7"}},
  "getCurrency": {"success": true, "payload": [
    {"symbol": "MXR", "name": "Mixer", "fee_out": "1", "fee_out_ratio": "0", "crypto_currency": "MXR",
     "price": "25", "menu": "Y", "icon_url": "{{server}}/files/res/coin/MXR.png"},
    {"symbol": "ETH", "name": "Ethereum", "fee_out": "0.01", "fee_out_ratio": "0", "crypto_currency": "ETH",
     "price": "3500000", "menu": "Y", "icon_url": "{{server}}/files/res/coin/ETH.png"},
    {"symbol": "OLD", "name": "Retired coin", "fee_out": "0", "fee_out_ratio": "0", "crypto_currency": "OLD",
     "price": "0", "menu": "N", "icon_url": ""},
    {"symbol": "ULV", "name": "Ulvet Coin", "fee_out": "0.5", "fee_out_ratio": "0", "crypto_currency": "ULV",
     "price": "1200", "menu": "Y", "icon_url": "{{server}}/files/res/coin/ETH.png"}
  ]},
  "socialLogin": {"success": true, "payload": {"token": "demo-session-token", "next_step": "5"}},
  "setLanguage": {"success": true, "payload": null},
  "getMyInfo": {"success": true, "payload": {
    "userno": "1001", "userid": "member1", "name": "Hong Gildong", "phone": "", "mobile": "01012345678",
    "email": "member1@example.com", "bool_email": "1", "bool_sms": "1", "bool_push": "1", "bool_lunar": "0",
    "level_code": "1", "regdate": "2024-03-02 10:00:00", "otpkey": "", "bool_confirm_email": "1",
    "bool_confirm_mobile": "1", "bool_realname": "0", "image_identify_url": "", "image_mix_url": "",
    "invite_url": "", "permission": "user"}},
  "getBalance": {"success": true, "payload": [
    {"symbol": "MXR", "address": "0xA11CE0000000000000000000000000000000MXR", "confirmed": "1500", "unconfirmed": "0",
     "balance": "1500", "balance_evaluated": "37500", "price_close": "25", "menu": "Y"},
    {"symbol": "ETH", "address": "0xA11CE0000000000000000000000000000000ETH", "confirmed": "0.25", "unconfirmed": "0",
     "balance": "0.25", "balance_evaluated": "875000", "price_close": "3500000", "menu": "Y"},
    {"symbol": "ULV", "address": "0xA11CE0000000000000000000000000000000ULV", "confirmed": "10.5", "unconfirmed": "0",
     "balance": "10.5", "balance_evaluated": "12600", "price_close": "1200", "menu": "Y"}
  ]},
  "checkJoin": {"success": true, "payload": []},
  "getTransactionList": {"success": true, "payload": []},
  "checkPin": {"success": true, "payload": {}},
  "send": {"success": true, "payload": [{"txid": "0x7f3e0000000000000000000000000000000000000000000000000000000001"}]}
})json";
}

// Start-up, the version check, the catalogue and the icon download of the first screen, the sign-in
// with an ID and password up to the home screen, and one transfer of MXR to a member ID up to its receipt.
std::string_view defaultScript() {
    return R"(# the first screen: splash, version check, permissions, coin catalogue, icons, login page
wait 3
# sign in with an ID and password; the account is complete: language, account record, home screen
type 99/@EditBox[1] member1
type 99/@EditBox[2] secret1
tap 99/99
wait 1
dump
# the first wallet's send button; a member ID, 12.5 MXR, the PIN pad, the question, the receipt
tap 99/@ScrollView/@Sprite[1]/"보내기"
wait 0.2
type 99/@EditBox member2
tap 99/"다음"
wait 0.2
type 99/@EditBox 12.5
tap 99/"보내기"
tap @MyPass/"1"
tap @MyPass/"2"
tap @MyPass/"3"
tap @MyPass/"4"
tap @MyPass/"5"
tap @MyPass/"6"
wait 0.6
tap 9999/"예"
wait 0.6
dump 9999
)";
}

}  // namespace ulvet::run
