#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/extended.h"
#include "core/numtext.h"

namespace breakeven {
namespace {

Extended exact(double value) {
    FpFlags flags = 0;
    return widen(value, flags);
}

double storedAsDouble(Extended value) {
    FpFlags flags = 0;
    return roundToDouble(value, flags);
}

std::string hexBits(Extended value) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", value.signExponent(),
                  static_cast<unsigned long long>(value.significand()));
    return text;
}

struct AcceptedCase {
    std::string text;
    Extended value;
};

// Long texts are named by their start and length, to keep test names short.
void printText(const std::string& text, std::ostream* out) {
    if (text.size() <= 40) {
        *out << '"' << text << '"';
    } else {
        *out << '"' << text.substr(0, 12) << "...\" (" << text.size() << " bytes)";
    }
}

void PrintTo(const AcceptedCase& c, std::ostream* out) {
    printText(c.text, out);
}

class ReadRealAccepts : public testing::TestWithParam<AcceptedCase> {};

TEST_P(ReadRealAccepts, GivesTheseBits) {
    EXPECT_EQ(hexBits(readReal(GetParam().text, U',')), hexBits(GetParam().value));
}

// Values that are not exact doubles were worked out with exact rational arithmetic, rounding to
// 64 significant bits after every step just as the reading does.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadRealAccepts,
    testing::Values(AcceptedCase{"12,5", exact(12.5)}, AcceptedCase{"   12,5  ", exact(12.5)},
                    AcceptedCase{"+12,5", exact(12.5)}, AcceptedCase{"5,", exact(5)},
                    AcceptedCase{",5", exact(0.5)}, AcceptedCase{",", exact(0)},
                    AcceptedCase{"-,", exact(-0.0)}, AcceptedCase{"-0", exact(-0.0)},
                    AcceptedCase{"-0,000e-7", exact(-0.0)}, AcceptedCase{"0012", exact(12)},
                    AcceptedCase{"-12,5", exact(-12.5)},
                    // exponents: letter case, leading zeros, and a letter without digits
                    AcceptedCase{"1e5", exact(1e5)}, AcceptedCase{"1E5", exact(1e5)},
                    AcceptedCase{"1e0005", exact(1e5)}, AcceptedCase{"1e+5", exact(1e5)},
                    AcceptedCase{"1e", exact(1)}, AcceptedCase{"1e+", exact(1)},
                    AcceptedCase{"1e-", exact(1)}, AcceptedCase{"5,e", exact(5)},
                    AcceptedCase{",5E1", exact(5)},
                    AcceptedCase{"2,5e-3", Extended::fromBits(0x3FF6, 0xA3D70A3D70A3D70A)},
                    AcceptedCase{"14,5383521", Extended::fromBits(0x4002, 0xE89D171773BA0C00)}));

// Exact while the digits fit 64 bits, then one rounding per step: the 21st digit below is lost
// in the addition after 2^64 × 10, where a single correct rounding would have kept it.
INSTANTIATE_TEST_SUITE_P(
    DigitsPast64Bits, ReadRealAccepts,
    testing::Values(
        AcceptedCase{"18446744073709551615", Extended::fromBits(0x403E, 0xFFFFFFFFFFFFFFFF)},
        AcceptedCase{"18446744073709551616", Extended::fromBits(0x403F, 0x8000000000000000)},
        AcceptedCase{"18446744073709551617", Extended::fromBits(0x403F, 0x8000000000000000)},
        AcceptedCase{"184467440737095516175", Extended::fromBits(0x4042, 0xA000000000000000)},
        // the tenfold leaves all 64 bits set, and the rounded addition carries out of them
        AcceptedCase{"295147905179352825849", Extended::fromBits(0x4043, 0x8000000000000000)},
        AcceptedCase{"1" + std::string(4000, '0') + "e-4000",
                     Extended::fromBits(0x3FFE, 0xFFFFFFFFFFFFFFFB)},
        // zeros alone past 19 digits: the accumulator meets a zero significand
        AcceptedCase{std::string(23, '0') + ",", exact(0)},
        AcceptedCase{"-" + std::string(23, '0') + ",", exact(-0.0)},
        AcceptedCase{std::string(12, '0') + "," + std::string(30, '0') + "e7", exact(0)},
        // 1 / 10^26, one rounded division
        AcceptedCase{"," + std::string(25, '0') + "1",
                     Extended::fromBits(0x3FA8, 0xC612062576589DDB)},
        // leading zeros fill the first 19 digits; the value is that of the digits after them
        AcceptedCase{std::string(20, '0') + "18446744073709551617",
                     Extended::fromBits(0x403F, 0x8000000000000000)},
        AcceptedCase{std::string(19, '0') + "295147905179352825849",
                     Extended::fromBits(0x4043, 0x8000000000000000)}));

INSTANTIATE_TEST_SUITE_P(
    ExtendedRange, ReadRealAccepts,
    testing::Values(AcceptedCase{"1e500", Extended::fromBits(0x467B, 0xF9B2FF649B8695D7)},
                    AcceptedCase{"1e4932", Extended::fromBits(0x7FFE, 0xD72CB2A95C7EF6CD)},
                    // the digits alone reach the top binade (with 1190 in front they overflow)
                    AcceptedCase{"1189" + std::string(4929, '0'),
                                 Extended::fromBits(0x7FFE, 0xFFD7B4AF4233A200)},
                    AcceptedCase{"1e-4999", exact(0)},  // underflows quietly
                    AcceptedCase{"," + std::string(6000, '0') + "1", exact(0)},
                    AcceptedCase{"-1e-4999", exact(-0.0)}));

struct RejectedText {
    RejectedText(const char* text) : text(text) {}             // NOLINT: tables list plain texts
    RejectedText(std::string text) : text(std::move(text)) {}  // NOLINT
    std::string text;
};

void PrintTo(const RejectedText& c, std::ostream* out) {
    printText(c.text, out);
}

class ReadRealRejects : public testing::TestWithParam<RejectedText> {};

TEST_P(ReadRealRejects, WithTheWholeTextInTheMessage) {
    const std::string& text = GetParam().text;
    try {
        readReal(text, U',');
        ADD_FAILURE() << "accepted \"" << text << '"';
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.message(), "'" + text + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Grammar, ReadRealRejects,
                         testing::Values("", "   ", "-", "+", "-e5", "e5", "+-5", "--5", "- 5",
                                         "1 2", "1 000",
                                         "12.5",  // the other separator
                                         "1,5,2", ",,", "1e5 5", "1e5,", "1e5e", "1d5", "1e+-5",
                                         "\t5", "5\t", "5\xC2\xA0", "INF", "NAN", "inf", "$10",
                                         "0x10", "12abc",
                                         "\xD9\xA1"));  // an Arabic-Indic digit is not a digit

// Exponent digits are read while the exponent is below 500, so a digit can be left over.
INSTANTIATE_TEST_SUITE_P(Exponent, ReadRealRejects,
                         testing::Values("1e5000", "1e-5000", "1e00000005000", "0e5000"));

// Beyond the extended range anywhere on the way fails, even where a later step would have
// brought the value back.
INSTANTIATE_TEST_SUITE_P(Overflow, ReadRealRejects,
                         testing::Values("1e4999", "1e4933", "-1e4999",
                                         "1" + std::string(4940, '0') + "e-4940",
                                         "1190" + std::string(4929, '0')));  // the digits alone

TEST(ReadRealTest, NegativeZeroKeepsItsSign) {
    for (const char* text : {"-0", "-,", "-0,0", "-0e10"}) {
        const Extended value = readReal(text, U',');
        EXPECT_TRUE(value.isZero()) << text;
        EXPECT_TRUE(value.isNegative()) << text;
        EXPECT_TRUE(std::signbit(storedAsDouble(value))) << text;
    }
}

TEST(ReadRealTest, RoundsTwiceOnTheWayToADouble) {
    // The extended value nearest to 14.5383521 lies just above a tie of two doubles.
    EXPECT_EQ(storedAsDouble(readReal("14,5383521", U',')), 14.538352100000001);
    EXPECT_NE(14.538352100000001, 14.5383521);
}

TEST(ReadRealTest, AcceptsOnlyTheGivenSeparator) {
    EXPECT_EQ(readReal("12.5", U'.'), exact(12.5));
    EXPECT_THROW(readReal("12,5", U'.'), EConvertError);

    // U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8.
    EXPECT_EQ(readReal("12\xD9\xAB"
                       "5",
                       U'\u066B'),
              exact(12.5));
    EXPECT_EQ(readReal(" -\xD9\xAB", U'\u066B'), exact(-0.0));
    // Its bytes among the first 19 digits of a long mantissa, and just after them.
    for (const std::string whole : {"1", "1234567890123456789"}) {
        const std::string fraction = "2345678901234567890123";
        EXPECT_EQ(readReal(whole + "\xD9\xAB" + fraction, U'\u066B'),
                  readReal(whole + "," + fraction, U','))
            << whole;
    }
    for (const char* text : {"12,5", "12.5",
                             "12\xD9"
                             "5",
                             "12\xD9",
                             "12\xD9\xAB\xAB"
                             "5",
                             "12\xD9\xAC"
                             "5"}) {
        EXPECT_THROW(readReal(text, U'\u066B'), EConvertError) << text;
    }
}

TEST(ReadRealTest, DigitsOfEveryLengthKeepTheirValue) {
    // Every length from 1 to 19 digits, before and after the separator; each prefix is an exact
    // integer.
    const std::string digits = "1234567890123456789";
    for (std::size_t length = 1; length <= digits.size(); ++length) {
        const std::string whole = digits.substr(0, length);
        const std::uint64_t value = std::stoull(whole);
        const int zeros = std::countl_zero(value);
        const Extended expected =
            Extended::fromBits(static_cast<std::uint16_t>(0x3FFF + 63 - zeros), value << zeros);
        EXPECT_EQ(readReal(whole, U','), expected) << whole;
        EXPECT_EQ(readReal("0," + whole + "e" + std::to_string(length), U','), expected) << whole;
    }
}

TEST(ReadRealTest, TheSeparatorMayStandAnywhereInALongMantissa) {
    // The digits are folded and rounded in the same order wherever the separator stands, so with
    // an exponent making up for the fraction digits the bits are those of the digits alone. At
    // every place among 19 to 25 digits: texts of 20 bytes and more, the 20th digit taking the
    // value past 2^64, a carry out of 64 bits at the 21st, leading zeros filling the first 19;
    // with a sign and spaces in front, and a separator of two bytes.
    for (const std::string mantissa : {"1234567890123456789", "18446744073709551617",
                                       "295147905179352825849", "0000295147905179352825849"}) {
        for (const std::string front : {"", " -"}) {
            for (std::size_t at = 0; at <= mantissa.size(); ++at) {
                const std::string exponent = "e-" + std::to_string(mantissa.size() - at);
                const Extended expected = readReal(front + mantissa + exponent, U',');
                const std::string whole = front + mantissa.substr(0, at);
                EXPECT_EQ(readReal(whole + "," + mantissa.substr(at), U','), expected)
                    << whole << "," << mantissa.substr(at);
                EXPECT_EQ(readReal(whole + "\xD9\xAB" + mantissa.substr(at), U'\u066B'), expected)
                    << whole << " U+066B " << mantissa.substr(at);
            }
        }
    }
}

TEST(ReadRealTest, ANonDigitAnywhereAmongTheDigitsFails) {
    // The bytes just outside '0'..'9' and bytes with the top bit set, at each place of a
    // 16-digit whole part or fraction.
    for (const char bad : {'/', ':', '\x80', '\xB0', '\xB9', '\xFF'}) {
        for (std::size_t at = 0; at < 16; ++at) {
            std::string text(16, '5');
            text[at] = bad;
            EXPECT_THROW(readReal(text, U'.'), EConvertError) << text << " at " << at;
            EXPECT_THROW(readReal("0." + text, U'.'), EConvertError)
                << "0." << text << " at " << at;
        }
    }
}

TEST(ReadRealTest, ValueBeyondDoubleRangeIsReadAndOverflowsOnlyWhenStored) {
    const Extended value = readReal("1e500", U',');
    FpFlags flags = 0;
    EXPECT_TRUE(std::isinf(roundToDouble(value, flags)));
    EXPECT_TRUE(flags & fpOverflow);
}

TEST(ReadRealTest, MessageKeepsLongTextsWhole) {
    const std::string text = " " + std::string(300, '7') + "x ";
    try {
        readReal(text, U',');
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.message(), "'" + text + "' is not a valid floating point value");
        EXPECT_STREQ(error.className(), "EConvertError");
    }
}

}  // namespace
}  // namespace breakeven
