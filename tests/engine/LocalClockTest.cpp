// The settable clock in a fixed time zone: local time of an epoch value, and one month back
// normalised the way mktime does it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/LocalClock.h"

namespace {

class LocalClock : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
        engine::clock::setTimeZone("UTC");
    }
    void TearDown() override {
        engine::clock::setFixedNow(std::nullopt);
        engine::clock::setTimeZone(savedZone_.value_or(""));
    }

    // Midday UTC of a calendar date, so any zone within 11 hours keeps the date.
    static std::time_t middayUtc(int year, int month, int day) {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = 12;
        return timegm(&date);
    }

private:
    std::optional<std::string> savedZone_;
};

struct MonthBackCase {
    int year, month, day;
    int backYear, backMonth, backDay;
};

TEST_F(LocalClock, OneMonthBackIsNormalisedLikeMktime) {
    const MonthBackCase cases[] = {
        {2023, 3, 31, 2023, 3, 3},                                // 31 February of a short year is 3 March
        {2024, 3, 31, 2024, 3, 2},                                // and of a leap year 2 March
        {2023, 3, 15, 2023, 2, 15}, {2023, 1, 15, 2022, 12, 15},  // across the year
        {2023, 5, 31, 2023, 5, 1},                                // 31 April is 1 May
    };
    for (const MonthBackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const std::tm back = engine::clock::oneMonthBack(middayUtc(c.year, c.month, c.day));
        EXPECT_EQ(back.tm_year + 1900, c.backYear);
        EXPECT_EQ(back.tm_mon + 1, c.backMonth);
        EXPECT_EQ(back.tm_mday, c.backDay);
        EXPECT_EQ(back.tm_hour, 12);
    }
}

TEST_F(LocalClock, AFixedNowAndZoneGiveTheSameLocalTimeEverywhere) {
    const std::time_t instant = middayUtc(2023, 12, 31) + 3 * 3600;  // 15:00 UTC
    engine::clock::setFixedNow(instant);
    EXPECT_EQ(engine::clock::now(), instant);

    engine::clock::setTimeZone("Asia/Seoul");
    const std::tm seoul = engine::clock::localTime(engine::clock::now());
    EXPECT_EQ(seoul.tm_year + 1900, 2024);
    EXPECT_EQ(seoul.tm_mon, 0);
    EXPECT_EQ(seoul.tm_mday, 1);
    EXPECT_EQ(seoul.tm_hour, 0);

    engine::clock::setFixedNow(std::nullopt);
    EXPECT_NE(engine::clock::now(), instant);
}

TEST_F(LocalClock, ATimeTheCalendarCannotHoldHasNoLocalTime) {
    const std::optional<std::tm> last = engine::clock::localTimeIfAny(67768036191676799);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->tm_year, std::numeric_limits<int>::max()) << "the last year tm counts";
    for (std::time_t beyond : {std::time_t{67768036191676800}, std::numeric_limits<std::time_t>::max(),
                               std::numeric_limits<std::time_t>::min()})
        EXPECT_FALSE(engine::clock::localTimeIfAny(beyond).has_value()) << beyond;
}

}  // namespace
