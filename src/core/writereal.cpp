// Writing a real number for the user: the general format with 15 significant digits. The digits
// come from an 18-digit integer made by scaling the value with the power-of-ten method and
// rounding it to an integral value in extended precision, and are then rounded to 15 by the 16th
// digit alone. That is not correct rounding of the exact value, by design: the digits shown
// are the ones the x87 method gives. Never fails.
#include <cassert>
#include <cstdint>
#include <string>

#include "core/numtext.h"
#include "core/powersoften.h"
#include "core/utf8.h"

namespace breakeven {
namespace {

constexpr std::uint64_t tenTo15 = 1'000'000'000'000'000;
constexpr std::uint64_t tenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t tenTo18 = 1'000'000'000'000'000'000;

// An integral Extended below 2^64 as an integer (exact: the dropped bits are zero).
std::uint64_t integralToUnsigned(Extended integral) {
    if (integral.isZero()) return 0;
    const int shift = 63 - (integral.biasedExponent() - Extended::exponentBias);
    return integral.significand() >> shift;
}

// The magnitude scaled by 10^(18 - exponent) and rounded to an integer, nearest even.
std::uint64_t scaledDigits(Extended magnitude, int exponent) {
    FpFlags flags = 0;  // writing never traps; inexact and underflow are expected and ignored
    const Extended scaled = scaleByPowerOfTen(magnitude, 18 - exponent, flags);
    return integralToUnsigned(roundToIntegral(scaled, flags));
}

// The 18 digits d1..d18 of a positive finite magnitude as an integer in [10^17, 10^18), and the
// decimal exponent E with magnitude ≈ 0.d1d2… × 10^E.
struct Digits18 {
    std::uint64_t digits;
    int exponent;
};

Digits18 eighteenDigits(Extended magnitude) {
    // log10(2) ≈ 19728 / 65536, a little low, so the estimate is exact or one too low for large
    // magnitudes and exact or one too high for tiny ones. The shift is a floor also for e < 0.
    const int binaryExponent = magnitude.biasedExponent() - Extended::exponentBias;
    int exponent = ((binaryExponent * 19728) >> 16) + 1;

    const auto digitsAt = [&magnitude](int& exponent) {
        std::uint64_t digits = scaledDigits(magnitude, exponent);
        if (digits >= tenTo18) {
            // One digit too many: divide by 10 and round to nearest even once more. Done in
            // integers, which gives what an extended division and FRNDINT give: the quotient is
            // below 2^59, so the extended format keeps at least five fraction bits, enough to
            // tell a fraction of tenths from one half without moving it across.
            const std::uint64_t quotient = digits / 10;
            const std::uint64_t remainder = digits % 10;
            digits = quotient + (remainder > 5 || (remainder == 5 && (quotient & 1) != 0));
            ++exponent;
        }
        return digits;
    };
    std::uint64_t digits = digitsAt(exponent);
    if (digits < tenTo17) {  // the estimate was one too high, so d1 came out 0
        --exponent;
        digits = digitsAt(exponent);
    }
    return {digits, exponent};
}

}  // namespace

std::string writeReal(double value, char32_t decimalSeparator) {
    assert(isValidDecimalSeparator(decimalSeparator));
    FpFlags flags = 0;  // a denormal or signalling operand is not an error here
    const Extended widened = widen(value, flags);
    if (widened.isNaN()) return "NAN";
    if (widened.isZero()) return "0";
    std::string text;
    if (widened.isNegative()) text += '-';
    if (widened.isInfinity()) return text + "INF";

    const Extended magnitude =
        Extended::fromBits(widened.signExponent() & 0x7FFF, widened.significand());
    auto [digits18, exponent] = eighteenDigits(magnitude);

    // Rounded to 15 digits by the 16th alone (d17 and d18 never count); a carry out of d1 leaves
    // the single digit 1 one place higher.
    std::uint64_t digits15 = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5) {
        if (++digits15 == tenTo15) {
            digits15 /= 10;
            ++exponent;
        }
    }
    char digits[15];
    for (int i = 14; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + digits15 % 10);
        digits15 /= 10;
    }
    int count = 15;
    while (digits[count - 1] == '0') --count;  // d1 is never 0

    if (exponent >= -3 && exponent <= 15) {
        if (exponent >= 1) {
            for (int i = 0; i < exponent; ++i) text += i < count ? digits[i] : '0';
            if (count > exponent) {
                utf8::append(text, decimalSeparator);
                text.append(digits + exponent, digits + count);
            }
        } else {
            text += '0';
            utf8::append(text, decimalSeparator);
            text.append(static_cast<std::size_t>(-exponent), '0');
            text.append(digits, digits + count);
        }
        return text;
    }

    text += digits[0];
    if (count > 1) {
        utf8::append(text, decimalSeparator);
        text.append(digits + 1, digits + count);
    }
    text += 'E';
    text += std::to_string(exponent - 1);  // "-" when negative, never "+", no leading zeros
    return text;
}

}  // namespace breakeven
