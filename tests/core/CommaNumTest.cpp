#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/QV_Header.h"

namespace {

std::string format(double x, bool integerOnly = false) {
    char out[255];
    const int length = QV_Header::g()->CommaNum(x, out, integerOnly);
    EXPECT_EQ(length, static_cast<int>(std::strlen(out)));
    return out;
}

TEST(CommaNum, DoubleTable) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {
             Case{1234567.891, "1,234,567.891"},
             Case{0.5, "0.5"},
             Case{0.07, "0.07"},
             Case{-2500, "-2,500"},
             Case{-0.25, "-0.25"},
             Case{12.3456789, "12.3457"},
             Case{5.12996, "5.1300"},
             Case{1.00004, "1"},
             Case{0.0001, "0.0001"},
             Case{0, "0"},
             Case{999, "999"},
             Case{1000, "1,000"},
             Case{100000.1, "100,000.1"},
             Case{0.00005, "0"},
             Case{-0.0, "0"},
             Case{123, "123"},
             Case{1000000, "1,000,000"},
             // A fraction that rounds up into the integer part shows the rounded value.
             Case{1.99996, "2"},
             Case{999.99999, "1,000"},
         }) {
        EXPECT_EQ(format(c.value), c.text) << c.value;
    }
}

TEST(CommaNum, IntegerOnlyNeverAppendsDecimals) {
    EXPECT_EQ(format(1234567.891, true), "1,234,567");
    EXPECT_EQ(format(-0.25, true), "-0");
    EXPECT_EQ(format(0.9999, true), "0");
}

TEST(CommaNum, ExtremeValuesStayInsideTheBuffer) {
    for (double value : {1e300, -1e300, std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), 9.3e18}) {
        EXPECT_LT(format(value).size(), 255u) << value;
    }
}

TEST(CommaNum, IntegerAndFloatOverloads) {
    char out[255];
    QV_Header* h = QV_Header::g();
    h->CommaNum(std::int32_t{-1234567}, out);
    EXPECT_STREQ(out, "-1,234,567");
    h->CommaNum(std::numeric_limits<std::int32_t>::min(), out);
    EXPECT_STREQ(out, "-2,147,483,648");
    h->CommaNum(std::int64_t{9876543210}, out);
    EXPECT_STREQ(out, "9,876,543,210");
    h->CommaNum(std::numeric_limits<std::int64_t>::min(), out);
    EXPECT_STREQ(out, "-9,223,372,036,854,775,808");
    EXPECT_EQ(h->CommaNum(std::int64_t{1234}), "1,234");
    EXPECT_EQ(h->CommaNum(std::int64_t{0}), "0");

    h->CommaNum(2.5f, out);
    EXPECT_STREQ(out, "2.5000");
    h->CommaNum(-1234.5f, out);
    EXPECT_STREQ(out, "-1,234.5000");

    char in[] = "123";
    std::strcpy(out, "untouched");
    h->CommaNum(in, out);
    EXPECT_STREQ(out, "untouched");
}

}  // namespace
