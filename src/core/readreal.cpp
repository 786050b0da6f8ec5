// Reading a real number typed by the user. The value is what the x87 computes digit by digit in
// extended precision with every exception masked: each digit multiplies the running value by 10
// and adds itself (two roundings), then one scaling by the power of ten of the exponent minus the
// fraction digits. The only arithmetic failure is a result beyond the extended range; underflow
// gives a denormal or zero. Nothing else of the caller's floating-point state is touched.
#include <bit>
#include <cassert>
#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/exactpowerstep.h"
#include "core/numtext.h"
#include "core/powersoften.h"
#include "core/utf8.h"

namespace breakeven {
namespace {

[[noreturn]] void notAReal(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// An unsigned 64-bit integer as an Extended: exact, the integer bit made explicit.
Extended fromUnsigned(std::uint64_t value) {
    if (value == 0) return Extended();
    const int leadingZeros = std::countl_zero(value);
    return Extended::fromBits(
        static_cast<std::uint16_t>(Extended::exponentBias + 63 - leadingZeros),
        value << leadingZeros);
}

// The digits of the mantissa, whole part then fraction, accumulated as value × 10 + digit with
// both operations rounded to the extended format. While the running value stays below 2^64 every
// step is exact (an integer of at most 64 bits is an Extended, and neither operation rounds), so
// an unsigned integer gives the same bits without any arithmetic; the first digit that would
// carry it past 2^64 hands over to extended arithmetic for itself and every later digit.
Extended accumulateDigits(std::string_view whole, std::string_view fraction, FpFlags& flags) {
    constexpr std::uint64_t limit = 1844674407370955161;  // 2^64 = 10 × limit + 6
    const std::string_view parts[2] = {whole, fraction};
    std::uint64_t exact = 0;
    for (int part = 0; part < 2; ++part) {
        for (std::size_t i = 0; i < parts[part].size(); ++i) {
            const auto digit = static_cast<unsigned>(parts[part][i] - '0');
            if (exact > limit || (exact == limit && digit > 5)) {
                Extended value = fromUnsigned(exact);
                for (; part < 2; ++part, i = 0) {
                    for (; i < parts[part].size(); ++i) {
                        value = multiply(value, smallPowersOfTen[1], flags);
                        value = add(value, widen(static_cast<std::int32_t>(parts[part][i] - '0')),
                                    flags);
                    }
                }
                return value;
            }
            exact = exact * 10 + digit;
        }
    }
    return fromUnsigned(exact);
}

// The length in bytes of a separator that is not ASCII at `at`, or 0; invalid UTF-8 is never it.
std::size_t wideSeparatorAt(std::string_view text, const char* at, char32_t decimalSeparator) {
    std::size_t position = static_cast<std::size_t>(at - text.data());
    const std::size_t begin = position;
    return utf8::decode(text, position) == decimalSeparator ? position - begin : 0;
}

bool isDigit(char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

// Every text: the whole grammar, any separator, any number of digits, any exponent.
Extended readInGeneral(std::string_view text, char32_t decimalSeparator) {
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') ++p;

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

    // Up to 19 digits (below 10^19 < 2^64) their sum is exact and is the value. Past that it
    // wraps harmlessly and is not used.
    std::uint64_t digitValue = 0;
    const char* const wholeBegin = p;
    for (; p != end && isDigit(*p); ++p) digitValue = digitValue * 10 + unsigned(*p - '0');
    const std::string_view whole(wholeBegin, static_cast<std::size_t>(p - wholeBegin));

    // The separator is one code point, however many bytes it takes.
    std::size_t separatorLength = 0;
    if (p != end) {
        separatorLength = decimalSeparator < 0x80 ? *p == static_cast<char>(decimalSeparator)
                                                  : wideSeparatorAt(text, p, decimalSeparator);
    }
    std::string_view fraction;
    if (separatorLength != 0) {
        p += separatorLength;
        const char* const fractionBegin = p;
        for (; p != end && isDigit(*p); ++p) digitValue = digitValue * 10 + unsigned(*p - '0');
        fraction = std::string_view(fractionBegin, static_cast<std::size_t>(p - fractionBegin));
    } else if (whole.empty()) {
        notAReal(text);
    }

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) exponentNegative = *p++ == '-';
        // Digits are taken only while the exponent is below 500; a digit left over fails below.
        for (; p != end && isDigit(*p) && exponent < 500; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (exponentNegative) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    if (p != end) notAReal(text);

    // Every exception is masked while reading: no flag traps, and an overflow anywhere on the
    // way is remembered in the flags and fails the text. Past the limit every division gives
    // zero, so the scale is clamped there: a text may hold more fraction digits than an int
    // can count.
    FpFlags flags = 0;
    Extended value = whole.size() + fraction.size() <= 19
                         ? fromUnsigned(digitValue)
                         : accumulateDigits(whole, fraction, flags);
    const std::int64_t scale = exponent - static_cast<std::int64_t>(fraction.size());
    if (scale != 0) {
        value = scaleByPowerOfTen(
            value, scale < -powerOfTenLimit ? -powerOfTenLimit : static_cast<int>(scale), flags);
    }
    if (flags & fpOverflow) notAReal(text);
    if (negative) value = negate(value);
    return value;
}

// An exact mantissa of a valid text scaled by a power beyond the exact ones.
Extended scaledInGeneral(std::string_view text, std::uint64_t mantissa, int scale, bool negative) {
    FpFlags flags = 0;
    Extended value = fromUnsigned(mantissa);
    if (mantissa != 0) value = scaleByPowerOfTen(value, scale, flags);
    if (flags & fpOverflow) notAReal(text);
    return negative ? negate(value) : value;
}

// A nonzero exact mantissa scaled by 10^28 … 10^511 either way: the small and the medium step,
// from 1 .. 10^19 both far inside the normal range, so both in integers.
Extended scaledInTwoSteps(std::uint64_t mantissa, int scale, bool negative) {
    const auto step = [dividing = scale < 0](std::uint64_t significand, int binaryExponent,
                                             const exactpowers::ExactPower& power) {
        return dividing ? exactpowers::quotient(significand, binaryExponent, power)
                        : exactpowers::product(significand, binaryExponent, power);
    };
    const unsigned n = static_cast<unsigned>(scale < 0 ? -scale : scale);
    const int shift = std::countl_zero(mantissa);
    exactpowers::Rounded r = step(mantissa << shift, 63 - shift, exactpowers::smallFactors[n % 32]);
    if (n >= 32) r = step(r.significand, r.exponent, exactpowers::mediumFactors[n / 32 - 1]);
    return Extended::fromBits(
        static_cast<std::uint16_t>((r.exponent + Extended::exponentBias) | (negative ? 0x8000 : 0)),
        r.significand);
}

}  // namespace

// The texts people type: an ASCII separator, at most 19 digits, so that the mantissa is an exact
// integer, and a scale below 10^512 either way, which takes at most two integer steps and never
// leaves the normal range. Larger scales go to the general steps; any other text, invalid ones
// included, is read again from the start by the general reader.
Extended readReal(std::string_view text, char32_t decimalSeparator) {
    assert(isValidDecimalSeparator(decimalSeparator));
    const char* p = text.data();
    const char* const end = p + text.size();
    unsigned digit = 0;
    const auto digitAt = [&end, &digit](const char* at) {
        return at != end && (digit = static_cast<unsigned char>(*at - '0')) <= 9;
    };

    while (p != end && *p == ' ') ++p;

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

    std::uint64_t mantissa = 0;
    const char* const wholeBegin = p;
    for (; digitAt(p); ++p) mantissa = mantissa * 10 + digit;
    std::ptrdiff_t digitCount = p - wholeBegin;

    std::ptrdiff_t fractionCount = 0;
    if (p != end && decimalSeparator < 0x80 && *p == static_cast<char>(decimalSeparator)) {
        const char* const fractionBegin = ++p;
        for (; digitAt(p); ++p) mantissa = mantissa * 10 + digit;
        fractionCount = p - fractionBegin;
        digitCount += fractionCount;
    } else if (digitCount == 0) {
        return readInGeneral(text, decimalSeparator);
    }

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) exponentNegative = *p++ == '-';
        for (; exponent < 500 && digitAt(p); ++p) exponent = exponent * 10 + digit;
        if (exponentNegative) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    if (p != end || digitCount > 19) return readInGeneral(text, decimalSeparator);

    const int scale = exponent - static_cast<int>(fractionCount);
    if (scale == 0 || mantissa == 0) {  // zero stays +0 whatever the power
        const Extended value = fromUnsigned(mantissa);
        return negative ? negate(value) : value;
    }
    const unsigned n = static_cast<unsigned>(scale < 0 ? -scale : scale);
    if (n > largestExactPowerOfTen) {
        return n < 512 ? scaledInTwoSteps(mantissa, scale, negative)
                       : scaledInGeneral(text, mantissa, scale, negative);
    }
    // The mantissa normalised, then one step; from 1 .. 10^19 by at most 10^27 either way the
    // result is far inside the normal range. Inexact is no error here.
    const int shift = std::countl_zero(mantissa);
    const exactpowers::ExactPower& power = exactpowers::table[n];
    const exactpowers::Rounded r = scale < 0
                                       ? exactpowers::quotient(mantissa << shift, 63 - shift, power)
                                       : exactpowers::product(mantissa << shift, 63 - shift, power);
    return Extended::fromBits(
        static_cast<std::uint16_t>((r.exponent + Extended::exponentBias) | (negative ? 0x8000 : 0)),
        r.significand);
}

}  // namespace breakeven
