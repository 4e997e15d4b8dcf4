#include "engine/LocalClock.h"

#include <cstdlib>

namespace engine::clock {

namespace {
std::optional<std::time_t> fixedNow;
}

std::time_t now() {
    return fixedNow ? *fixedNow : std::time(nullptr);
}

void setFixedNow(std::optional<std::time_t> epochSeconds) {
    fixedNow = epochSeconds;
}

void setTimeZone(const std::string& zone) {
    if (zone.empty()) {
        unsetenv("TZ");
    } else {
        setenv("TZ", zone.c_str(), 1);
    }
    tzset();
}

std::tm localTime(std::time_t epochSeconds) {
    return localTimeIfAny(epochSeconds).value_or(std::tm{});
}

std::optional<std::tm> localTimeIfAny(std::time_t epochSeconds) {
    std::tm result{};
    // A failed conversion may leave `result` half written: none of it is a date.
    if (!localtime_r(&epochSeconds, &result)) return std::nullopt;
    return result;
}

std::tm oneMonthBack(std::time_t from) {
    std::tm date = localTime(from);
    date.tm_mon -= 1;
    // With -1, mktime works out daylight saving for the new date; it also turns January's month -1
    // into December of the previous year.
    date.tm_isdst = -1;
    std::mktime(&date);
    return date;
}

}  // namespace engine::clock
