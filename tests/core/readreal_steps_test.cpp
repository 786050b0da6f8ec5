// Reading reals against the arithmetic written out step by step with the general extended
// operations alone: every digit multiplies by ten and adds itself, then at most three steps by
// the table powers. The reader takes short cuts (an exact integer mantissa, integer steps); on
// random texts of every shape its bits, and whether it fails, must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "core/errors.h"
#include "core/extended.h"
#include "core/numtext.h"
#include "core/powersoften.h"
#include "scaling_model.h"

namespace breakeven {
namespace {

struct Text {
    std::string text;
    bool negative = false;
    std::string mantissaDigits;  // whole and fraction digits in order
    int fractionDigits = 0;
    int exponent = 0;
};

// The value of a valid text, or nothing where the extended range is left on the way.
std::optional<Extended> stepByStep(const Text& t) {
    FpFlags flags = 0;
    Extended value;
    for (const char c : t.mantissaDigits) {
        value = multiply(value, smallPowersOfTen[1], flags);
        value = add(value, widen(static_cast<double>(c - '0'), flags), flags);
    }
    value = model::scaledStepByStep(value, t.exponent - t.fractionDigits, flags);
    if (flags & fpOverflow) return std::nullopt;
    return t.negative ? negate(value) : value;
}

// Texts of every shape the grammar allows: spaces, signs, short and long mantissas (more than
// 19 digits and leading zeros included), a separator anywhere, exponents that keep the scale
// within the exact powers and ones far beyond them.
Text randomText(std::mt19937_64& random) {
    const auto below = [&random](unsigned n) { return static_cast<unsigned>(random() % n); };
    Text t;
    t.text.append(below(4) == 0 ? below(3) : 0, ' ');
    if (const unsigned sign = below(4); sign != 0) {
        t.negative = sign == 1;
        t.text += sign == 1 ? '-' : '+';
    }
    const unsigned lengths[] = {1, 2, 3, 5, 8, 12, 17, 19, 20, 21, 25, 40};
    const unsigned wholeLength = below(5) == 0 ? 0 : lengths[below(12)];
    const unsigned fractionLength = below(3) == 0 ? 0 : lengths[below(12)];
    const bool separator = fractionLength != 0 || wholeLength == 0 || below(6) == 0;
    const auto digits = [&](unsigned count) {
        std::string d;
        for (unsigned i = 0; i < count; ++i) {
            d += static_cast<char>('0' + (below(5) == 0 ? 0 : below(10)));
        }
        return d;
    };
    const std::string whole = digits(wholeLength);
    const std::string fraction = separator ? digits(fractionLength) : "";
    t.text += whole;
    if (separator) t.text += '.';
    t.text += fraction;
    t.mantissaDigits = whole + fraction;
    t.fractionDigits = static_cast<int>(fraction.size());
    if (below(3) == 0) {
        t.text += below(2) == 0 ? 'e' : 'E';
        const unsigned sign = below(3);
        if (sign != 0) t.text += sign == 1 ? '-' : '+';
        // Within the exact powers, within the small and medium tables, and up to the largest a
        // text can hold (below 5000 every digit is read, leading zeros included).
        const unsigned limits[] = {40, 40, 600, 5000};
        const int magnitude = static_cast<int>(below(limits[below(4)]));
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, below(4) == 0 ? "%03d" : "%d", magnitude);
        t.text += exponent;
        t.exponent = sign == 1 ? -magnitude : magnitude;
    }
    t.text.append(below(4) == 0 ? below(3) : 0, ' ');
    return t;
}

std::string hexBits(Extended value) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", value.signExponent(),
                  static_cast<unsigned long long>(value.significand()));
    return text;
}

TEST(ReadRealStepsTest, RandomTextsGiveTheBitsOfTheStepByStepArithmetic) {
    std::mt19937_64 random(19);
    for (int i = 0; i < 200000; ++i) {
        const Text t = randomText(random);
        const std::optional<Extended> expected = stepByStep(t);
        try {
            const Extended value = readReal(t.text, U'.');
            ASSERT_TRUE(expected.has_value()) << '"' << t.text << "\" read beyond the range";
            ASSERT_EQ(hexBits(value), hexBits(*expected)) << '"' << t.text << '"';
        } catch (const EConvertError&) {
            ASSERT_FALSE(expected.has_value()) << '"' << t.text << "\" rejected";
        }
    }
}

}  // namespace
}  // namespace breakeven
