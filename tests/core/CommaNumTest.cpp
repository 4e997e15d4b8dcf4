/*
 * Checks how numbers become comma-grouped amount text and how such text is read back as a double.
 * Most cases go through format(), which calls the double overload of CommaNum and turns the buffer
 * into a string, while the integer and float overloads are called directly. Expected texts are
 * written out in tables or made with snprintf and compared after the commas are taken out.
 * amountValue is measured against std::atof on the same texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "core/AmountText.h"
#include "core/QV_Header.h"

namespace {

// Exactly the bytes the longest text needs: a longer one would overrun under the sanitizers.
std::string format(double x, bool integerOnly = false) {
    // The array has no slack, so a change that lengthens the text must raise kAmountTextBytes as
    // well.
    char out[ulvet::kAmountTextBytes];
    const int length = QV_Header::g()->CommaNum(x, out, integerOnly);
    // The returned length leaves out the terminating NUL. This has to be an EXPECT, because the
    // ASSERT forms return without a value and do not compile in a function that returns a string.
    EXPECT_EQ(length, static_cast<int>(std::strlen(out)));
    return out;
}

// At most four decimals are shown. 1.00004 rounds to a whole number and loses its point, while
// 5.12996 rounds up to 5.13 and is shown with its zeros as 5.1300.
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
             Case{-9.99999, "-10"},
             // Decimals come from the decimal text, not from a binary multiply.
             Case{0.0401, "0.0401"},
             Case{0.57, "0.57"},
             Case{1.1, "1.1"},
             // Truncated, not rounded: a fraction below 0.0001 is dropped, the integer part kept.
             Case{0.0000996, "0"},
             Case{0.00009999999, "0"},
             Case{2.00009999, "2"},
             Case{-123.0003, "-123.0003"},
             Case{9.3e14, "930,000,000,000,000"},
             Case{1234567890.1234, "1,234,567,890.1234"},
             // Every finite value has its own digits, in full, as "%f" sends them; infinities and
             // NaN are no amounts.
             Case{9223372036854774784.0, "9,223,372,036,854,774,784"},
             Case{-9223372036854774784.0, "-9,223,372,036,854,774,784"},
             Case{9223372036854775808.0, "9,223,372,036,854,775,808"},
             Case{1e19, "10,000,000,000,000,000,000"},
             Case{1e20, "100,000,000,000,000,000,000"},
             Case{1e23, "99,999,999,999,999,991,611,392"},
             Case{-1e19, "-10,000,000,000,000,000,000"},
             Case{std::numeric_limits<double>::infinity(), "0"},
             Case{-std::numeric_limits<double>::infinity(), "0"},
             Case{std::numeric_limits<double>::quiet_NaN(), "0"},
         }) {
        // format returns a std::string, so this compares characters and not the pointers of two
        // literals.
        EXPECT_EQ(format(c.value), c.text) << c.value;
    }
}

// Just below 2^39, as at 549755813887.9999, doubles lie 2^-14 or about 0.00006 apart. Just below
// 2^40, as at 1099511627775.9999, the step is 2^-13 or about 0.00012, wider than the last decimal
// shown.
TEST(CommaNum, FewDecimalsWrittenReadAsTheRoundingWouldGive) {
    // Values whose written text has at most four decimals, near the largest where neighbouring
    // doubles are still finer than 0.0001, and beyond it.
    for (double value : {274877906943.9999, 274877906943.0001, 274877906944.0001, 549755813887.9999,
                         1099511627775.9999, 0.9999, 99999.9999, 5.0001, 0.1, 1234.5}) {
        char exact[40];
        std::snprintf(exact, sizeof exact, "%.4f", value);
        std::string expected(exact);
        // "0.1000" becomes "0.1". The search finds at least the point, since "%.4f" writes one, so
        // zeros of the integer part are not touched.
        expected.erase(expected.find_last_not_of('0') + 1);
        if (expected.back() == '.') expected.pop_back();
        std::string grouped = format(value);
        grouped.erase(std::remove(grouped.begin(), grouped.end(), ','), grouped.end());
        EXPECT_EQ(grouped, expected) << exact;
    }
}

// 274877906944.12345 is stored as about 274877906944.123474, which rounds to .1235 where cutting
// gives .1234. Near 9.3e14 doubles are 0.125 apart, so the first value is held as
// 929922822366434.375 and its one decimal reads 4, not 3.
TEST(CommaNum, LargeValuesAreRoundedToTheDecimalsShownNotCut) {
    // From 2^38 up a value lies far enough from its written text that cutting its four-decimal
    // rounding can read one lower in the last decimal shown.
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {
             Case{929922822366434.38, "929,922,822,366,434.4"},
             Case{-929922822366434.38, "-929,922,822,366,434.4"},
             Case{274877906944.12345, "274,877,906,944.1235"},
             Case{4503599627370495.5, "4,503,599,627,370,495.5"},
         }) {
        EXPECT_EQ(format(c.value), c.text) << c.value;
    }
}

TEST(CommaNum, EveryFiniteValueIsWrittenInFullAsPrintfWritesIt) {
    // The transfer requests send "%f": the text shown has the same digits.
    for (double value : {1e19, 1.8e19, 123456789e20, 1e100, -1e300, std::numeric_limits<double>::max(),
                         -std::numeric_limits<double>::max()}) {
        // The largest double has 309 digits, so with a sign and the NUL 311 bytes are needed.
        char printed[400];
        // Doubles of this size are whole numbers, so "%.0f" loses nothing and there are no zeros
        // to trim.
        std::snprintf(printed, sizeof printed, "%.0f", value);
        std::string grouped = format(value);
        grouped.erase(std::remove(grouped.begin(), grouped.end(), ','), grouped.end());
        EXPECT_EQ(grouped, printed) << value;
        // With no fraction to drop, the integer-only form must give the same text.
        EXPECT_EQ(format(value, true), format(value)) << value;
    }
    // 309 digits, 102 commas and the minus sign make 412 characters, and the NUL fills the last
    // byte.
    EXPECT_EQ(format(-std::numeric_limits<double>::max()).size(), ulvet::kAmountTextBytes - 1)
        << "the longest text fills the buffer exactly";
}

TEST(AmountValue, ReadsEveryTextAsAtofDoes) {
    // Among these, 12abc stops at the first letter and reads 12, 1e400 overflows to infinity, and
    // 9007199254740993 is 2^53 + 1, which no double can hold exactly.
    const char* const texts[] = {"12345.6789",
                                 "98765432.1",
                                 "0",
                                 "-0.25",
                                 ".5",
                                 "-.5",
                                 "1.",
                                 "1e5",
                                 "1E-3",
                                 "12abc",
                                 "",
                                 "-",
                                 ".",
                                 " 42",
                                 "+7",
                                 "0x1A",
                                 "-0X10",
                                 "inf",
                                 "-Infinity",
                                 "nan",
                                 "1e400",
                                 "-1e400",
                                 "1e-400",
                                 "4.9e-324",
                                 "9007199254740993",
                                 "0.1000000000000000055511151231257827"};
    for (const char* text : texts) {
        const double expected = std::atof(text);
        const double read = ulvet::amountValue(text);
        // NaN is checked apart because two NaNs may differ in their bits and do not compare equal
        // either.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(read)) << text;
        } else {
            // Comparing the bytes demands the same last bit and also tells 0 from -0, which ==
            // does not.
            EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0)
                << text << ": " << read << " not " << expected;
        }
    }
}

TEST(CommaNum, IntegerOnlyNeverAppendsDecimals) {
    EXPECT_EQ(format(1234567.891, true), "1,234,567");
    // The sign outlives the dropped fraction: -0.25 gives "-0" here, although -0.0 in the full
    // form gives "0".
    EXPECT_EQ(format(-0.25, true), "-0");
    EXPECT_EQ(format(0.9999, true), "0");
    EXPECT_EQ(format(0.57, true), "0");
    // The integer part is truncated toward zero.
    EXPECT_EQ(format(0.9999999, true), "0");
    // "%f" would write this value as 1234568.000000, so cutting the decimals off that text would
    // show one too many. The value itself has to be truncated.
    EXPECT_EQ(format(1234567.9999996, true), "1,234,567");
    EXPECT_EQ(format(-0.9999999, true), "-0");
    EXPECT_EQ(format(-1234567.9999996, true), "-1,234,567");
    EXPECT_EQ(format(std::numeric_limits<double>::quiet_NaN(), true), "0");
}

TEST(CommaNum, IntegerAndFloatOverloads) {
    char out[ulvet::kAmountTextBytes];
    QV_Header* h = QV_Header::g();
    // The braces with a fixed-width type pick the overload under test without any conversion.
    h->CommaNum(std::int32_t{-1234567}, out);
    EXPECT_STREQ(out, "-1,234,567");
    // The smallest value has no positive counterpart in its own type: 2147483648 is one above the
    // 32-bit maximum. Turning the sign before widening would overflow, and the 64-bit minimum
    // below has the same trap.
    h->CommaNum(std::numeric_limits<std::int32_t>::min(), out);
    EXPECT_STREQ(out, "-2,147,483,648");
    h->CommaNum(std::int64_t{9876543210}, out);
    EXPECT_STREQ(out, "9,876,543,210");
    h->CommaNum(std::numeric_limits<std::int64_t>::min(), out);
    EXPECT_STREQ(out, "-9,223,372,036,854,775,808");
    // The form without a buffer returns the text itself.
    EXPECT_EQ(h->CommaNum(std::int64_t{1234}), "1,234");
    EXPECT_EQ(h->CommaNum(std::int64_t{0}), "0");
    EXPECT_EQ(h->CommaNum(std::int64_t{-1234567}), "-1,234,567");
    EXPECT_EQ(h->CommaNum(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");

    // The float overload keeps four decimals even when they are zeros, so 2.5f reads "2.5000"
    // where the double form drops them.
    h->CommaNum(2.5f, out);
    EXPECT_STREQ(out, "2.5000");
    h->CommaNum(-1234.5f, out);
    EXPECT_STREQ(out, "-1,234.5000");
    h->CommaNum(1.99999f, out);
    EXPECT_STREQ(out, "2.0000");
    // One sign, 19 digits, 6 commas, the point and 4 decimals make 31. The digits are those of the
    // float nearest to -9.2e18.
    EXPECT_EQ(h->CommaNum(-9.2e18f, out), 31);
    EXPECT_STREQ(out, "-9,200,000,267,938,955,264.0000");
    h->CommaNum(1e30f, out);
    EXPECT_STREQ(out, "1,000,000,015,047,466,219,876,688,855,040.0000");
    for (float notANumber :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        h->CommaNum(notANumber, out);
        EXPECT_STREQ(out, "0") << notANumber;
    }

    char in[] = "123";
    // The marker text shows whether the char array overload writes to the buffer; it leaves it as
    // it was.
    std::strcpy(out, "untouched");
    h->CommaNum(in, out);
    EXPECT_STREQ(out, "untouched");
}

}  // namespace
