/*
 * Builds the SMS texts and hands them to the host's "sendSMS" command. The transfer notice and the
 * invitation are fixed wording around a sender name, and only that name gives way to the byte
 * limit. A text that cannot be built travels as nullopt to sendSms, which then makes no host call.
 * The two QV_Header methods at the end are the way in: they pass their C strings through
 * argument() before building a text.
 */
#include "core/SmsText.h"

#include <cstdio>

#include "core/HostCalls.h"
#include "core/QV_Header.h"

namespace ulvet {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `before` + sender + `after`, shortening only the sender; nullopt when even no sender is too long.
std::optional<std::string> withSenderFitted(std::string_view before, std::string_view sender,
                                            std::string_view after) {
    // Wording of exactly 499 bytes still passes and leaves an empty sender. The check also keeps
    // the unsigned subtraction below from wrapping.
    const std::size_t fixed = before.size() + after.size();
    if (fixed > kSmsTextLimit) return std::nullopt;
    std::string text;
    text.reserve(kSmsTextLimit);
    text.append(before);
    text.append(cutAtCharacterBoundary(sender, kSmsTextLimit - fixed));
    text.append(after);
    return text;
}

}  // namespace

std::string formatSmsAmount(double amount) {
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, "%.4f", amount);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return "0.0";
    std::string text(buffer, static_cast<std::size_t>(length));
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return text;  // inf, nan
    // 10 prints as "10.0000" with the point at index 2, so keep falls from 7 to 4 and leaves
    // "10.0".
    std::size_t keep = text.size();
    while (keep > point + 2 && text[keep - 1] == '0') --keep;
    text.resize(keep);
    return text;
}

std::string_view cutAtCharacterBoundary(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte dropped: while it continues a character, the cut would split
    // that character. Two Korean syllables (6 bytes) cut at 4 step back to 3 and keep the first
    // one whole.
    std::size_t cut = maxBytes;
    while (cut > 0 && isContinuationByte(text[cut])) --cut;
    return text.substr(0, cut);
}

std::optional<std::string> transferNoticeText(std::string_view sender, double amount,
                                              std::string_view symbol) {
    std::string after = "'님이 귀하에게 ";
    after.append(formatSmsAmount(amount));
    after.append(" ");
    after.append(symbol);
    after.append(" 를 송금하였습니다.\nQuor 월렛을 설치하고 코인을 받으세요.");
    return withSenderFitted("'", sender, after);
}

std::optional<std::string> shareLinkText(std::string_view link) {
    if (link.size() > kSmsTextLimit) return std::nullopt;
    return std::string(link);
}

std::optional<std::string> invitationText(std::string_view sender, std::string_view link) {
    // An invitation without its link invites to nothing.
    if (link.empty()) return std::nullopt;
    std::string after = "'님이 귀하를 Quor 월렛에 초대하였습니다.\n";
    after.append(link);
    return withSenderFitted("'", sender, after);
}

}  // namespace ulvet

namespace {

// True when there was a text to hand to the host.
bool sendSms(const std::string& phone, const std::optional<std::string>& text) {
    if (!text) return false;
    ulvet::host_call::command("sendSMS", ulvet::host_call::kTwoTexts, {phone, *text});
    return true;
}

}  // namespace

void QV_Header::SendSMS(const char* phone, const char* link, const char* sender, float amount,
                        const char* symbol) {
    using ulvet::host_call::argument;
    const std::string to = argument(phone);
    // Two separate messages, each under its own limit: a notice that does not fit does not hold
    // back the link.
    sendSms(to, ulvet::transferNoticeText(argument(sender), amount, argument(symbol)));
    sendSms(to, ulvet::shareLinkText(argument(link)));
}

// False for an empty phone, an empty link or a text that does not fit; true means handed to the
// host, not delivered.
bool QV_Header::SendSMSInvite(const char* phone, const char* link, const char* sender) {
    using ulvet::host_call::argument;
    const std::string to = argument(phone);
    if (to.empty()) return false;
    return sendSms(to, ulvet::invitationText(argument(sender), argument(link)));
}
