// Writing a real number for the user: the general format with 15 significant digits. The digits
// come from an 18-digit integer made by scaling the value with the power-of-ten method and
// rounding it to an integral value in extended precision, and are then rounded to 15 by the 16th
// digit alone. That is not correct rounding of the exact value, by design: the digits shown
// are the ones the x87 method gives. Never fails.
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/numtext.h"
#include "core/powersoften.h"
#include "core/utf8.h"

namespace breakeven {
namespace {

constexpr std::uint64_t tenTo15 = 1'000'000'000'000'000;
constexpr std::uint64_t tenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t tenTo18 = 1'000'000'000'000'000'000;

// "00" "01" … "99": digits are written two at a time.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The `count` decimal digits of value (below 10^count), leading zeros included, ending at `end`.
void writeDigits(char* end, std::uint64_t value, int count) {
    for (; count >= 2; count -= 2, value /= 100) {
        end -= 2;
        std::memcpy(end, &digitPairs[2 * (value % 100)], 2);
    }
    if (count == 1) end[-1] = static_cast<char>('0' + value);
}

// The magnitude × 10^(18 - exponent), rounded to the extended format by the power-of-ten
// method and then to an integer, nearest even, as FRNDINT does. The scaled value lies within
// [10^16, 10^19), so it is normal and its integer part fits 64 bits: the rounding to an integer
// is a shift of the significand.
std::uint64_t scaledDigits(Extended magnitude, int exponent) {
    FpFlags flags = 0;  // writing never traps; inexact and underflow are expected and ignored
    const Extended scaled = scaleByPowerOfTen(magnitude, 18 - exponent, flags);
    const int fractionBits = 63 - (scaled.biasedExponent() - Extended::exponentBias);
    assert(fractionBits >= 0 && fractionBits <= 12);
    if (fractionBits == 0) return scaled.significand();
    const std::uint64_t significand = scaled.significand();
    const std::uint64_t fraction = significand & ((std::uint64_t(1) << fractionBits) - 1);
    const std::uint64_t half = std::uint64_t(1) << (fractionBits - 1);
    const std::uint64_t integer = significand >> fractionBits;
    return integer + roundsUp(integer, fraction, half);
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
            digits = quotient + roundsUp(quotient, digits % 10, 5);
            ++exponent;
        }
        return digits;
    };
    std::uint64_t digits = digitsAt(exponent);
    if (digits < tenTo17) {  // the estimate was one too high, so d1 came out 0
        --exponent;
        digits = digitsAt(exponent);
    }
    // Dividing by ten cannot reach 10^18 again, nor can the second try fall short: the digits
    // below rely on exactly 18 of them.
    assert(digits >= tenTo17 && digits < tenTo18);
    return {digits, exponent};
}

// Drops `zeros` trailing zeros of value if it has that many, power being 10^zeros: a constant
// power divides fast.
template <int zeros, std::uint64_t power>
void removeTrailingZeros(std::uint64_t& value, int& count) {
    if (value % power == 0) {
        value /= power;
        count -= zeros;
    }
}

// A decimal exponent of at most three digits, "-" when negative, never "+", no leading zeros.
char* writeExponent(char* out, int exponent) {
    if (exponent < 0) {
        *out++ = '-';
        exponent = -exponent;
    }
    const int count = exponent >= 100 ? 3 : exponent >= 10 ? 2 : 1;
    writeDigits(out + count, static_cast<std::uint64_t>(exponent), count);
    return out + count;
}

}  // namespace

std::string writeReal(double value, char32_t decimalSeparator) {
    assert(isValidDecimalSeparator(decimalSeparator));
    FpFlags flags = 0;  // a denormal or signalling operand is not an error here
    const Extended widened = widen(value, flags);
    if (widened.isNaN()) return "NAN";
    if (widened.isZero()) return "0";
    if (widened.isInfinity()) return widened.isNegative() ? "-INF" : "INF";

    const Extended magnitude =
        Extended::fromBits(widened.signExponent() & 0x7FFF, widened.significand());
    auto [digits18, exponent] = eighteenDigits(magnitude);

    // Rounded to 15 digits by the 16th alone (d17 and d18 never count); a carry out of d1 leaves
    // the single digit 1 one place higher.
    std::uint64_t digits15 = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5 && ++digits15 == tenTo15) {
        digits15 /= 10;
        ++exponent;
    }
    // Trailing zeros removed eight, four, two, then one at a time: at most 14 of them, since d1
    // is never 0.
    int count = 15;
    removeTrailingZeros<8, 100'000'000>(digits15, count);
    removeTrailingZeros<4, 10'000>(digits15, count);
    removeTrailingZeros<2, 100>(digits15, count);
    removeTrailingZeros<1, 10>(digits15, count);
    char digits[15];
    writeDigits(digits + count, digits15, count);

    // Sign, at most 15 digits, three zeros, a separator of up to four bytes, "E-324".
    char text[32];
    char* out = text;
    if (widened.isNegative()) *out++ = '-';
    const utf8::Encoded separator = utf8::encode(decimalSeparator);
    const auto put = [&out](const char* from, std::size_t size) {
        std::memcpy(out, from, size);
        out += size;
    };
    if (exponent >= 1 && exponent <= 15) {
        if (count <= exponent) {
            put(digits, static_cast<std::size_t>(count));
            std::memset(out, '0', static_cast<std::size_t>(exponent - count));
            out += exponent - count;
        } else {
            put(digits, static_cast<std::size_t>(exponent));
            put(separator.bytes, separator.size);
            put(digits + exponent, static_cast<std::size_t>(count - exponent));
        }
    } else if (exponent <= 0 && exponent >= -3) {
        *out++ = '0';
        put(separator.bytes, separator.size);
        std::memset(out, '0', static_cast<std::size_t>(-exponent));
        out += -exponent;
        put(digits, static_cast<std::size_t>(count));
    } else {
        *out++ = digits[0];
        if (count > 1) {
            put(separator.bytes, separator.size);
            put(digits + 1, static_cast<std::size_t>(count - 1));
        }
        *out++ = 'E';
        out = writeExponent(out, exponent - 1);
    }
    return std::string(text, static_cast<std::size_t>(out - text));
}

}  // namespace breakeven
