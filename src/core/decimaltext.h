// The grammar of a real number text, scanned once into a decimal record from which the value is
// made: spaces, a sign, digits with at most one separator (at least one digit), an optional
// exponent, spaces.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/extended.h"
#include "core/powersoften.h"
#include "core/utf8.h"

namespace breakeven::decimaltext {

// Throws the EConvertError of a text that is no real number.
[[noreturn, gnu::cold, gnu::noinline]] void notAReal(std::string_view text);

// Eight digits at a time, from a 64-bit word loaded little-endian (the first digit in the lowest
// byte). A byte below '0' sets its top bit in the difference, one above '9' in the sum (and one
// with its top bit set in one of the two); the lowest such byte sees no borrow or carry from
// below, where all are digits. The values are then summed in pairs, the pairs, the quadruples.
constexpr std::uint64_t eachByte(std::uint8_t byte) {
    return 0x0101010101010101u * byte;
}

constexpr bool areEightDigits(std::uint64_t bytes) {
    return (((bytes - eachByte('0')) | (bytes + eachByte(0x7F - '9'))) & eachByte(0x80)) == 0;
}

constexpr std::uint64_t valueOfEightDigits(std::uint64_t bytes) {
    bytes -= eachByte('0');
    bytes = (bytes * 10 + (bytes >> 8)) & 0x00FF00FF00FF00FFu;
    bytes = (bytes * 100 + (bytes >> 16)) & 0x0000FFFF0000FFFFu;
    return (bytes * 10000 + (bytes >> 32)) & 0xFFFFFFFFu;
}

// Appends the digits from p on to `digits` (value × 10 + digit for each, wrapping modulo 2^64
// past 19 digits) and returns where they end.
template <bool inWords = true>
[[gnu::always_inline]] inline const char* readDigits(const char* p, const char* const end,
                                                     std::uint64_t& digits) {
    if constexpr (inWords && std::endian::native == std::endian::little) {
        for (; end - p >= 8; p += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, p, 8);
            if (!areEightDigits(bytes)) break;
            digits = digits * 100000000 + valueOfEightDigits(bytes);
        }
    }
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) break;
        digits = digits * 10 + digit;
    }
    return p;
}

// The length of the separator if it stands at p (which is before end), else 0.
[[gnu::always_inline]] inline std::size_t separatorAt(const char* p, const char* end,
                                                      char32_t separator) {
    if (separator < 0x80) return *p == static_cast<char>(separator);
    const utf8::Encoded bytes = utf8::encode(separator);
    return bytes.isAt(p, end) ? bytes.size : 0;
}

// What the grammar found in a valid text.
struct Record {
    bool negative;
    // The value of the mantissa's first 19 digits (of all, where fewer), whole part then
    // fraction, leading zeros included: exact as an integer, 10^19 < 2^64.
    std::uint64_t leadingDigits;
    std::size_t digitCount;
    const char* unfolded;  // where the digits after those 19 begin, perhaps at the separator
    // The exponent minus the number of fraction digits.
    int scale;
};

// The record of a text, which fails where the grammar does not hold, from where the digits at its
// start end (their value in `digits`): where there are none, spaces and a sign may come first.
template <bool longerThan19>
[[gnu::always_inline]] inline Record scan(std::string_view text, char32_t separator, const char* p,
                                          std::uint64_t digits) {
    const char* const end = text.data() + text.size();
    const char* digitsBegin = text.data();
    bool negative = false;
    if (p == digitsBegin) {
        while (p != end && *p == ' ') ++p;
        if (p == end) notAReal(text);  // spaces alone, like nothing at all, are no number
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        digitsBegin = p;
        p = readDigits<false>(p, end, digits);  // whole parts are short: words would not pay
    }
    // The counts come from where the fraction begins and the mantissa ends.
    const std::size_t length = p != end ? separatorAt(p, end, separator) : 0;
    if (length == 0 && p == digitsBegin) notAReal(text);
    const char* const fractionBegin = p + length;
    // Past 19 digits `digits` would wrap, which only a text of more than 19 bytes can make it:
    // there, the digits are folded no further than the 19th (a long whole part read again for
    // its first 19) and those after it are skipped.
    const char* unfolded = p;
    std::uint64_t skipped = 0;
    if constexpr (!longerThan19) {
        p = length != 0 ? readDigits(fractionBegin, end, digits) : p;
    } else {
        if (p - digitsBegin > 19) unfolded = readDigits(digitsBegin, digitsBegin + 19, digits = 0);
        const auto room = std::min(end - fractionBegin, 19 - (unfolded - digitsBegin));
        p = readDigits(fractionBegin, fractionBegin + room, digits);
        if (p - fractionBegin == room) {
            unfolded = room > 0 ? p : unfolded;
            p = readDigits(p, end, skipped);
        }
    }
    const auto fractionDigits = static_cast<std::size_t>(p - fractionBegin);
    const auto digitCount = static_cast<std::size_t>(p - digitsBegin) - length;
    // The exponent's digits are read while it is below 500, so that a digit left over fails.
    unsigned exponent = 0;
    bool negativeExponent = false;
    if (p != end && (*p == 'E' || *p == 'e')) {
        if (++p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        for (; p != end && exponent < 500; ++p) {
            const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (digit > 9) break;
            exponent = exponent * 10 + digit;
        }
    }
    while (p != end && *p == ' ') ++p;
    if (p != end) notAReal(text);

    // Past the limit every division gives zero, so fraction digits are counted no further than
    // the exponent (below 5000) can bring back (and an int can hold).
    constexpr std::size_t countedFractionDigits = 2 * powerOfTenLimit;
    const int scale =
        (negativeExponent ? -static_cast<int>(exponent) : static_cast<int>(exponent)) -
        static_cast<int>(std::min(fractionDigits, countedFractionDigits));
    return {negative, digits, digitCount, unfolded, scale};
}

// significand × 2^shift as an Extended, exact: the integer bit made explicit.
inline Extended fromInteger(std::uint64_t significand, int shift = 0) {
    if (significand == 0) return Extended();
    const int leadingZeros = std::countl_zero(significand);
    return Extended::fromBits(
        static_cast<std::uint16_t>(Extended::exponentBias + 63 + shift - leadingZeros),
        significand << leadingZeros);
}

}  // namespace breakeven::decimaltext
