#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "core/numtext.h"

namespace breakeven {
namespace {

struct WriteCase {
    double value;
    const char* text;  // with "." as the separator
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.text;
}

class WriteRealShows : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteRealShows, ThisText) {
    EXPECT_EQ(writeReal(GetParam().value, U'.'), GetParam().text);
}

constexpr double maxDouble = std::numeric_limits<double>::max();
constexpr double minDenormal = std::numeric_limits<double>::denorm_min();
constexpr double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(ZerosAndNonFinite, WriteRealShows,
                         testing::Values(WriteCase{0.0, "0"}, WriteCase{-0.0, "0"},
                                         WriteCase{infinity, "INF"}, WriteCase{-infinity, "-INF"},
                                         WriteCase{std::numeric_limits<double>::quiet_NaN(), "NAN"},
                                         WriteCase{-std::numeric_limits<double>::quiet_NaN(),
                                                   "NAN"}));

// Plain notation for decimal exponents -3..15 (value 0.d1d2… × 10^E), scientific otherwise.
INSTANTIATE_TEST_SUITE_P(
    Notation, WriteRealShows,
    testing::Values(WriteCase{0.5, "0.5"}, WriteCase{-0.75, "-0.75"}, WriteCase{1, "1"},
                    WriteCase{10, "10"}, WriteCase{20000, "20000"},
                    WriteCase{1e14, "100000000000000"},
                    WriteCase{999999999999999, "999999999999999"}, WriteCase{1e15, "1E15"},
                    WriteCase{-1e15, "-1E15"}, WriteCase{1.5e15, "1.5E15"},
                    WriteCase{0.0001, "0.0001"}, WriteCase{0.000123, "0.000123"},
                    WriteCase{0.00001, "1E-5"}, WriteCase{1.5e-7, "1.5E-7"},
                    WriteCase{1e100, "1E100"}, WriteCase{-2.5e-100, "-2.5E-100"}));

// Fifteen digits, rounded by the 16th digit of an 18-digit intermediate.
INSTANTIATE_TEST_SUITE_P(
    Digits, WriteRealShows,
    testing::Values(WriteCase{1.0 / 3, "0.333333333333333"},
                    WriteCase{2.0 / 3, "0.666666666666667"}, WriteCase{0.1 + 0.2, "0.3"},
                    WriteCase{999999999999999.9, "1E15"},  // the carry out of d1
                    WriteCase{1.23456789012345678e17, "1.23456789012346E17"},
                    WriteCase{1234567890123.125, "1234567890123.13"},  // a tie goes up
                    // exact digits 1791681933.40800499…: the 18 digits round the 4 up first
                    WriteCase{1791681933.408005, "1791681933.40801"},
                    WriteCase{151685.393258427, "151685.393258427"},
                    WriteCase{-2.66696299588843, "-2.66696299588843"}));

// The ends of the range, where the exponent estimate is off by one in either direction.
INSTANTIATE_TEST_SUITE_P(
    Range, WriteRealShows,
    testing::Values(WriteCase{maxDouble, "1.79769313486232E308"},
                    WriteCase{-maxDouble, "-1.79769313486232E308"},
                    WriteCase{minDenormal, "4.94065645841247E-324"},
                    WriteCase{std::numeric_limits<double>::min(), "2.2250738585072E-308"},
                    WriteCase{9.95e-265, "9.95E-265"}, WriteCase{1e-300, "1E-300"},
                    WriteCase{9.99999999999997e-311, "9.99999999999997E-311"}));

TEST(WriteRealTest, UsesTheGivenSeparator) {
    EXPECT_EQ(writeReal(2500.5, U','), "2500,5");
    EXPECT_EQ(writeReal(-0.001, U','), "-0,001");
    EXPECT_EQ(writeReal(1.5e-7, U','), "1,5E-7");
    EXPECT_EQ(writeReal(2500.5, U'\u066B'),
              "2500\xD9\xAB"
              "5");
    EXPECT_EQ(writeReal(2500, U'\u066B'), "2500");  // no separator without fraction digits
}

// Every double nearest to a decimal of at most 15 significant digits is shown as that decimal:
// its exact digits from the 16th on are all 0s or all 9s, far from any rounding boundary. A
// sweep over the normal range with a fixed seed, checked by reading the text back.
TEST(WriteRealTest, FifteenDigitDecimalsComeBackExactly) {
    std::mt19937_64 random(20261220);
    std::uniform_int_distribution<std::int64_t> mantissas(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponents(-307, 308);
    std::uniform_int_distribution<int> trims(0, 14);
    for (int i = 0; i < 100000; ++i) {
        std::int64_t mantissa = mantissas(random);
        for (int trim = trims(random); trim > 0; --trim) mantissa /= 10;
        char source[40];
        std::snprintf(source, sizeof source, "%lldE%d", static_cast<long long>(mantissa),
                      exponents(random) - 14);
        const double value = std::strtod(source, nullptr);
        if (!std::isnormal(value)) continue;

        const std::string text = writeReal(value, U'.');
        ASSERT_LE(text.size(), 22u) << text;
        char* end = nullptr;
        const double back = std::strtod(text.c_str(), &end);
        ASSERT_EQ(end, text.c_str() + text.size()) << text;
        ASSERT_EQ(back, value) << source << " shown as " << text;

        std::size_t significant = 0;
        for (const char c : text.substr(0, text.find('E'))) {
            if (c >= '1' && c <= '9')
                ++significant;
            else if (c == '0' && significant > 0)
                ++significant;
        }
        ASSERT_LE(significant, 15u) << text;
    }
}

}  // namespace
}  // namespace breakeven
