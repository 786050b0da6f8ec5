// Reading a real number typed by the user. The value is what the x87 computes digit by digit in
// extended precision with every exception masked: each digit multiplies the running value by 10
// and adds itself (two roundings), then one scaling by the power of ten of the exponent minus the
// fraction digits. The only arithmetic failure is a result beyond the extended range; underflow
// gives a denormal or zero. Nothing else of the caller's floating-point state is touched.
#include <bit>
#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/numtext.h"
#include "core/powersoften.h"
#include "core/utf8.h"

namespace breakeven {
namespace {

[[noreturn]] void notAReal(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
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

}  // namespace

Extended readReal(std::string_view text, char32_t decimalSeparator) {
    const std::size_t size = text.size();
    // The separator is one code point, however many bytes it takes; invalid UTF-8 is never it.
    const auto separatorAt = [&](std::size_t pos) -> std::size_t {  // its length there, or 0
        if (pos >= size) return 0;
        if (decimalSeparator < 0x80) return text[pos] == static_cast<char>(decimalSeparator);
        std::size_t end = pos;
        const auto codePoint = utf8::decode(text, end);
        return codePoint == decimalSeparator ? end - pos : 0;
    };

    std::size_t pos = 0;
    while (pos < size && text[pos] == ' ') ++pos;

    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // The digits are gathered while scanning; up to 19 of them (below 10^19 < 2^64) the sum is
    // exact and is the value. Past that it wraps harmlessly and is not used.
    std::uint64_t digitValue = 0;
    std::size_t digitCount = 0;
    const auto scanDigits = [&] {
        const std::size_t begin = pos;
        for (; pos < size && isDigit(text[pos]); ++pos) {
            digitValue = digitValue * 10 + static_cast<unsigned>(text[pos] - '0');
        }
        digitCount += pos - begin;
        return text.substr(begin, pos - begin);
    };
    const std::string_view whole = scanDigits();
    std::string_view fraction;
    bool anySeparator = false;
    if (const std::size_t separatorLength = separatorAt(pos); separatorLength != 0) {
        pos += separatorLength;
        anySeparator = true;
        fraction = scanDigits();
    }
    if (whole.empty() && !anySeparator) notAReal(text);

    int exponent = 0;
    if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
            exponentNegative = text[pos] == '-';
            ++pos;
        }
        // Digits are taken only while the exponent is below 500; a digit left over fails below.
        while (pos < size && isDigit(text[pos]) && exponent < 500) {
            exponent = exponent * 10 + (text[pos++] - '0');
        }
        if (exponentNegative) exponent = -exponent;
    }

    while (pos < size && text[pos] == ' ') ++pos;
    if (pos != size) notAReal(text);

    // Every exception is masked while reading: no flag traps, and an overflow anywhere on the
    // way is remembered in the flags and fails the text. Past the limit every division gives
    // zero, so the scale is clamped there: a text may hold more fraction digits than an int
    // can count.
    FpFlags flags = 0;
    Extended value =
        digitCount <= 19 ? fromUnsigned(digitValue) : accumulateDigits(whole, fraction, flags);
    const std::int64_t scale = exponent - static_cast<std::int64_t>(fraction.size());
    if (scale != 0) {
        value = scaleByPowerOfTen(
            value, scale < -powerOfTenLimit ? -powerOfTenLimit : static_cast<int>(scale), flags);
    }
    if (flags & fpOverflow) notAReal(text);
    if (negative) value = negate(value);
    return value;
}

}  // namespace breakeven
