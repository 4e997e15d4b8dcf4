#include "core/HistoryText.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "core/SmsText.h"
#include "core/Texts.h"
#include "engine/LocalClock.h"

namespace ulvet {

namespace {

constexpr std::size_t kShortAddressBytes = 9;

std::string dateText(const std::tm& date) {
    char text[48];
    // A tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return text;
}

}  // namespace

HistoryDates lastMonthDates() {
    // The clock is read once, so both dates derive from the same moment even when midnight passes
    // between the two conversions.
    const std::time_t now = engine::clock::now();
    return {dateText(engine::clock::oneMonthBack(now)), dateText(engine::clock::localTime(now))};
}

std::string historyParty(const std::string& name, const std::string& address, bool wholeAddress) {
    if (!name.empty()) return name;
    if (wholeAddress) return address;
    // "0x12345678ab" shows as "0x1234567...". The dots are added whatever the address length.
    return std::string(cutAtCharacterBoundary(address, kShortAddressBytes)) + "...";
}

std::string_view senderWord(int language) {
    return byLanguage(language, "보낸 사람", "Sender", "发送人");
}

std::string_view recipientWord(int language) {
    return byLanguage(language, "받은 사람", "Recipient", "收取人");
}

std::string partiesLine(int language, const _J_TLIST& record) {
    std::string line(senderWord(language));
    line.append(":").append(historyParty(record.fromName, record.fromAddress)).append("  ");
    line.append(recipientWord(language)).append(":").append(historyParty(record.toName, record.toAddress));
    return historyLine(std::move(line));
}

std::string historyTime(const std::string& regtime) {
    // strtoll reads what atoll reads and, unlike it, is defined past the range: it gives the limit.
    const std::optional<std::tm> converted =
        engine::clock::localTimeIfAny(static_cast<std::time_t>(std::strtoll(regtime.c_str(), nullptr, 10)));
    // A time the calendar cannot hold is no date: the row shows none rather than a made-up one.
    if (!converted) return {};
    const std::tm& local = *converted;
    char text[96];
    // A server's epoch far in the future gives a year past int: the sum is made in long.
    std::snprintf(text, sizeof text, "%04ld-%02d-%02d %02d:%02d:%02d",
                  static_cast<long>(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    return text;
}

std::string historyLine(std::string line) {
    // The cut length is worked out before the resize, so the line is not changed while it is being
    // measured.
    line.resize(cutAtCharacterBoundary(line, kHistoryLineLimit).size());
    return line;
}

}  // namespace ulvet
