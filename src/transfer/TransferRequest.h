// The two transfer requests of the send screens and what their success brings: "send" to a member
// ID, an address or a member's number, "createShareLink" to a number outside the service (the
// server answers with a link that reaches the recipient by SMS). Both go with the tag "1", the PIN
// and OTP of the pad, an empty memo unless the screen has one, and the amount with six decimals.
#pragma once

#include <string>
#include <string_view>

#include "core/ApiRequest.h"
#include "core/AppVersion.h"
#include "core/QV_Header.h"
#include "engine/Json.h"

namespace ulvet {

inline constexpr int kTransferTag = 1;

template <typename Screen>
using TransferReplyHandler = void (Screen::*)(engine::HttpClient*, engine::HttpResponse*);

template <typename Screen>
bool sendTransfer(Screen* screen, TransferReplyHandler<Screen> handler, std::string_view symbol,
                  std::string_view receiver, double amount) {
    const QV_Header* shared = QV_Header::g();
    return sendApiRequest(
        screen, handler, "send", std::to_string(kTransferTag),
        "token=%s&symbol=%s&receiver_address=%s&pin=%s&otppw=%s&msg=%s&amount=%f",
        {shared->token, symbol, receiver, shared->pinDigits, shared->otpDigits, "", amount});
}

template <typename Screen>
bool sendShareLink(Screen* screen, TransferReplyHandler<Screen> handler, std::string_view symbol,
                   std::string_view receiver, std::string_view memo, double amount) {
    const QV_Header* shared = QV_Header::g();
    return sendApiRequest(
        screen, handler, "createShareLink", std::to_string(kTransferTag),
        "token=%s&share_type=send&symbol=%s&media=mobile&receiver_address=%s&pin=%s&otppw=%s"
        "&msg=%s&version=%s&amount=%f",
        {shared->token, symbol, receiver, shared->pinDigits, shared->otpDigits, memo, kAppVersion, amount});
}

// "payload"[0]."link_url" when it is there as a text, else "".
std::string shareLinkOf(const engine::json::Value& payload);

// The transfer notice and then the link, by SMS to `phone`, from the member's name; nothing
// without a link.
void textShareLink(const std::string& phone, const std::string& link, double amount,
                   const std::string& symbol);

}  // namespace ulvet
