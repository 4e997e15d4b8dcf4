// The texts both history lists (the home screen's wallet history and the history page) build from
// a transaction record: the request's date range, the parties line and the local date of a record.
// Every line is at most kHistoryLineLimit bytes, cut at a UTF-8 character boundary, never overflowing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/Records.h"

namespace ulvet {

inline constexpr std::size_t kHistoryLineLimit = 254;

// The "sdate" and "edate" of a history request: one calendar month back (normalised as mktime
// does) and today, both "%04d-%02d-%02d" of the local date.
struct HistoryDates {
    std::string from;
    std::string to;
};
HistoryDates lastMonthDates();

// A party as a row shows it: the name, or when it is empty the first 9 bytes of the address (cut
// back to a character boundary) followed by "...". With `wholeAddress` the address stands whole.
std::string historyParty(const std::string& name, const std::string& address, bool wholeAddress = false);
// The sender and recipient captions of the UI language.
std::string_view senderWord(int language);
std::string_view recipientWord(int language);
// "Sender:...  Recipient:..." of a record, each party as historyParty shows it.
std::string partiesLine(int language, const _J_TLIST& record);
// The record's "regtime" (epoch seconds, read as atoll reads them) in local time,
// "%04d-%02d-%02d %02d:%02d:%02d"; empty when the calendar cannot hold that time.
std::string historyTime(const std::string& regtime);
// `line` cut to kHistoryLineLimit bytes at a character boundary.
std::string historyLine(std::string line);

}  // namespace ulvet
