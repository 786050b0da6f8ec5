/*
 * Holds readInteger to its grammar and its range through two table-driven suites. Texts in the
 * accepting tables must give exactly the listed value; those in the rejecting tables must throw
 * EConvertError with the input quoted unaltered in the message. Decimal and hexadecimal values
 * have separate tables because their limits differ: one is bounded by value, the other by
 * significant digits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/numtext.h"

namespace breakeven {
namespace {

struct IntegerCase {
    const char* text;
    std::int32_t value;
};

class ReadIntegerAccepts : public testing::TestWithParam<IntegerCase> {};

TEST_P(ReadIntegerAccepts, GivesThisValue) {
    EXPECT_EQ(readInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The lowest value is written as -2147483647 - 1 because 2147483648 alone does not fit a 32-bit
// int, and the minus is applied only after the literal has its type.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ReadIntegerAccepts,
    testing::Values(IntegerCase{"100", 100}, IntegerCase{"   100", 100}, IntegerCase{"+100", 100},
                    IntegerCase{"0012", 12}, IntegerCase{"-100", -100}, IntegerCase{"0", 0},
                    IntegerCase{"-0", 0}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1},
                    IntegerCase{"000000000000002147483647", 2147483647}));  // zeros are free

// A two's complement pattern of at most eight significant digits, with no range check.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, ReadIntegerAccepts,
                         testing::Values(IntegerCase{"$FF", 255}, IntegerCase{"0xFF", 255},
                                         IntegerCase{"0XfF", 255}, IntegerCase{"xFF", 255},
                                         IntegerCase{"XfF", 255}, IntegerCase{"-$FF", -255},
                                         IntegerCase{"  +$10", 16}, IntegerCase{"$FFFFFFFF", -1},
                                         IntegerCase{"$80000000", -2147483647 - 1},
                                         IntegerCase{"-$FFFFFFFF", 1},
                                         IntegerCase{"-$80000000", -2147483647 - 1},
                                         IntegerCase{"$000000000FFFFFFFF", -1}));

class ReadIntegerRejects : public testing::TestWithParam<std::string> {};

TEST_P(ReadIntegerRejects, WithTheWholeTextInTheMessage) {
    const std::string& text = GetParam();
    try {
        readInteger(text);
        // Reached only when nothing was thrown; it records the failure without throwing, so the
        // handler below is skipped.
        ADD_FAILURE() << "accepted \"" << text << '"';
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.message(), "'" + text + "' is not a valid integer value");
    }
}

// Spaces may only lead: "   100" is accepted above, while "100 " and "- 100" fail, as does a tab.
INSTANTIATE_TEST_SUITE_P(Grammar, ReadIntegerRejects,
                         testing::Values("", " ", "100 ", "- 100", "--5", "-+5", "+", "-", "1,5",
                                         "1.5", "1e3", "12abc", "\t1", "$", "0x", "x", "-$", "$-5",
                                         "$ FF", "0$FF", "00x1", "$FG", "0o17",
                                         "\xEF\xBC\x91"));  // a fullwidth digit is not a digit

// 4294967300 is 2^32 + 4, so an accumulator wrapping at 32 bits would pass it off as 4.
INSTANTIATE_TEST_SUITE_P(Range, ReadIntegerRejects,
                         testing::Values("2147483648", "-2147483649", "4294967296", "4294967300",
                                         "99999999999", "$100000000", "-$100000000"));

}  // namespace
}  // namespace breakeven
