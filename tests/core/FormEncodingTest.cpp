/*
 * Checks the encoding of single form values and the building of a whole body from a printf-like
 * format. Values are encoded as they are inserted, while the literal text of the format stays as
 * written. A format that does not match its values, or a body over the limit, gives std::nullopt
 * instead of a partial text.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FormEncoding.h"

namespace {

using ulvet::formatFormBody;

TEST(FormEncoding, EncodesEveryByteButTheSafeOnes) {
    struct Case {
        const char* value;
        const char* encoded;
    };
    for (const Case& c :
         {Case{"a&b=c d", "a%26b%3Dc+d"}, Case{"AZaz09-._*", "AZaz09-._*"}, Case{"a+b", "a%2Bb"},
          Case{"100%", "100%25"}, Case{"/?#~!'()", "%2F%3F%23%7E%21%27%28%29"}, Case{"한", "%ED%95%9C"},
          Case{"\n\t", "%0A%09"}, Case{"", ""}}) {
        EXPECT_EQ(ulvet::formEncode(c.value), c.encoded) << c.value;
    }
    // The explicit length keeps the null byte inside the value; a plain C string would end at "a".
    EXPECT_EQ(ulvet::formEncode(std::string_view("a\0b", 3)), "a%00b");
}

TEST(FormEncoding, FormatsValuesIntoTheBody) {
    EXPECT_EQ(formatFormBody("token=%s&symbol=all", {"t k&n"}), "token=t+k%26n&symbol=all");
    EXPECT_EQ(formatFormBody("device=android", {}), "device=android");
    EXPECT_EQ(formatFormBody("n=%d&m=%lld&a=%f&b=%.2f&p=100%%", {-7, 123456789012LL, 1.5, 2.345}),
              "n=-7&m=123456789012&a=1.500000&b=2.35&p=100%");
    EXPECT_EQ(formatFormBody("a=%s&b=%s", {std::string("x"), std::string_view("y")}), "a=x&b=y");
}

TEST(FormEncoding, RefusesMismatchedFormats) {
    // Too few values, too many, the wrong kind, an unsupported conversion and a lone "%" are each
    // refused.
    EXPECT_EQ(formatFormBody("a=%s", {}), std::nullopt);
    EXPECT_EQ(formatFormBody("a=%s", {"x", "y"}), std::nullopt);
    EXPECT_EQ(formatFormBody("a=%d", {"x"}), std::nullopt);
    EXPECT_EQ(formatFormBody("a=%s", {5}), std::nullopt);
    EXPECT_EQ(formatFormBody("a=%x", {5}), std::nullopt);
    EXPECT_EQ(formatFormBody("a=%", {}), std::nullopt);
}

TEST(FormEncoding, LimitCountsTheEncodedText) {
    // "v=" plus the value: 511 bytes fit a 512-byte limit, 512 do not.
    EXPECT_TRUE(formatFormBody("v=%s", {std::string(509, 'a')}).has_value());
    EXPECT_FALSE(formatFormBody("v=%s", {std::string(510, 'a')}).has_value());
    // 170 "&" grow to 510 bytes once encoded.
    EXPECT_FALSE(formatFormBody("v=%s", {std::string(170, '&')}).has_value());
    // 169 * 3 + 2 = 509 bytes, so this one still fits, while one "&" more gives 512.
    EXPECT_TRUE(formatFormBody("v=%s", {std::string(169, '&')}).has_value());
    EXPECT_TRUE(formatFormBody("v=%s", {std::string(1000, 'a')}, 50000).has_value());
}

}  // namespace
