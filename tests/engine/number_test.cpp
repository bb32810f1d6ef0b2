/*
 * Checks which texts count as numbers and how they are rounded to whole ones. isNumber decides on
 * the form alone; roundedNumber also takes a range and gives no value for a text that is no number
 * or whose rounded value lies outside it.
 */
#include "engine/text/number.h"

#include <gtest/gtest.h>
#include <limits>

namespace talvirance {
namespace {

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

TEST(IsNumber, Grammar) {
    for (const char* number : {"5", "-5", "+5", " 5 ", "0005", "2,5", "3.5", "-0,5", "+12.000"}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(isNumber(number));
    }
    // Spaces around a number are accepted, but tabs are not, nor are digits outside ASCII.
    for (const char* notNumber :
         {"",   "   ",   ".5",    "5.",   "5,",  "1e3", "1 000", "+ 5", "- 5",   "--5",
          "5-", "1,5,5", "1.5.5", "0x10", "abc", "\t5", "5\t",   "５",  "5\xff", "٣"}) {
        SCOPED_TRACE(notNumber);
        EXPECT_FALSE(isNumber(notNumber));
        EXPECT_FALSE(roundedNumber(notNumber, kMin32, kMax32).has_value());
    }
}

TEST(RoundedNumber, RoundsHalfToEvenExactly) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // A half goes to the even neighbour, but one further digit decides: 2.5000001 gives 3, while
    // 2.5 followed by zeros is still a half and gives 2.
    const Case cases[] = {
        {"2,5", 2},
        {"3.5", 4},
        {"-0,5", 0},
        {"0.5", 0},
        {"1.5", 2},
        {"-2.5", -2},
        {"-3.5", -4},
        {"2.5000001", 3},
        {"2.4999999999999999999", 2},
        {"2.50000000000000000000000", 2},
        {"-7.6", -8},
        {"000000000000000000000042", 42},
        {"2147483647", kMax32},
        {"2147483646.5", 2147483646},
        {"-2147483648.5", kMin32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(roundedNumber(c.text, kMin32, kMax32), c.expected);
    }
}

TEST(RoundedNumber, RefusesValuesOutsideTheRange) {
    for (const char* text : {"2147483648", "2147483647.5", "-2147483649", "-2147483648.6",
                             "12345678901234567890123456789"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(isNumber(text));
        EXPECT_FALSE(roundedNumber(text, kMin32, kMax32).has_value());
    }
    // The range applies after rounding: 32767.5 goes to the even 32768 and is refused, while
    // -32768.5 goes to -32768 and fits.
    EXPECT_EQ(roundedNumber("32767.4", -32768, 32767), 32767);
    EXPECT_FALSE(roundedNumber("32767.5", -32768, 32767).has_value());
    EXPECT_EQ(roundedNumber("-32768.5", -32768, 32767), -32768);
}

} // namespace
} // namespace talvirance
