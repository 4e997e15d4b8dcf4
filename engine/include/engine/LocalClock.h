// The wall clock as screens read it (today's date, a month back, the local time of an epoch
// value). Tests fix "now" and the time zone so that dates come out the same on every machine.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace engine::clock {

// Seconds since the epoch: the fixed value when one is set, else the system's.
std::time_t now();
void setFixedNow(std::optional<std::time_t> epochSeconds);
// Sets the process time zone (for instance "UTC" or "Asia/Seoul"); empty restores the system's.
void setTimeZone(const std::string& zone);
// Broken-down local time of an epoch value.
std::tm localTime(std::time_t epochSeconds);
// The same, or nothing when the calendar cannot hold the value (a year past what `tm` counts).
std::optional<std::tm> localTimeIfAny(std::time_t epochSeconds);
// Today minus one month, normalised as mktime does (31 March gives 3 March in a short year).
std::tm oneMonthBack(std::time_t from);

}  // namespace engine::clock
