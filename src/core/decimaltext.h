// The grammar of a real number text, scanned once into a decimal record from which the value is
// made: spaces, a sign, digits with at most one separator (at least one digit), an optional
// exponent, spaces.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/extended.h"
#include "core/powersoften.h"
#include "core/utf8.h"

namespace breakeven::decimaltext {

// Throws the EConvertError of a text that is no real number.
[[noreturn, gnu::cold, gnu::noinline]] void notAReal(std::string_view text);

// Digits four at a time, from 32-bit words loaded little-endian (the first digit in the lowest
// byte), whose constants all fit the instructions that use them, so that the loop ties up no
// register. A byte below '0' sets its top bit in the difference, one above '9' in the sum (and one
// with its top bit set in one of the two); the values are summed in pairs, then the pairs.
constexpr bool areFourDigits(std::uint32_t bytes) {
    return (((bytes - 0x30303030) | (bytes + 0x46464646)) & 0x80808080) == 0;
}

constexpr std::uint32_t valueOfFourDigits(std::uint32_t bytes) {
    bytes -= 0x30303030;
    bytes = (bytes * 10 + (bytes >> 8)) & 0x00FF00FF;
    return (bytes * 100 + (bytes >> 16)) & 0xFFFF;
}

// Appends the digits from p on to `digits` (value × 10 + digit for each, wrapping modulo 2^64
// past 19 digits) and returns where they end.
[[gnu::always_inline]] inline const char* readDigits(const char* p, const char* const end,
                                                     std::uint64_t& digits) {
    if constexpr (std::endian::native == std::endian::little) {
        for (std::size_t left = static_cast<std::size_t>(end - p); left >= 4; left -= 4, p += 4) {
            std::uint32_t bytes;
            std::memcpy(&bytes, p, 4);
            if (!areFourDigits(bytes)) break;
            digits = digits * 10000 + valueOfFourDigits(bytes);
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
    // The mantissa's digits, whole part then fraction, leading zeros included; below 10^19,
    // their value is exact as an integer (and meaningless once there are more than 19).
    std::uint64_t leadingDigits;
    std::size_t digitCount;
    const char* digitsBegin;  // the first of them, for mantissas of more than 19
    // The exponent minus the number of fraction digits.
    int scale;
};

// The record of a text, which fails where the grammar does not hold.
[[gnu::always_inline]] inline Record scan(std::string_view text, char32_t separator) {
    const char* p = text.data();
    const char* const end = p + text.size();

    // Spaces alone, like nothing at all, are no number: past them at least one byte is left.
    if (p == end) notAReal(text);
    while (*p == ' ') {
        if (++p == end) notAReal(text);
    }
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    std::uint64_t digits = 0;
    const char* const digitsBegin = p;
    p = readDigits(p, end, digits);
    const std::size_t separatorLength = p != end ? separatorAt(p, end, separator) : 0;
    std::size_t fractionDigits = 0;
    if (separatorLength != 0) {
        p += separatorLength;
        const char* const fractionBegin = p;
        p = readDigits(p, end, digits);
        fractionDigits = static_cast<std::size_t>(p - fractionBegin);
    } else if (p == digitsBegin) {
        notAReal(text);
    }
    const char* const digitsEnd = p;
    // The exponent's digits are read while it is below 500, so that a digit left over fails.
    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        const bool negativeExponent = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-')) ++p;
        for (; p != end && exponent < 500; ++p) {
            const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (digit > 9) break;
            exponent = exponent * 10 + static_cast<int>(digit);
        }
        if (negativeExponent) exponent = -exponent;
    }
    while (p != end && *p == ' ') ++p;
    if (p != end) notAReal(text);

    // Past the limit every division gives zero, so fraction digits are counted no further than
    // the exponent (below 5000) can bring back (and an int can hold).
    constexpr std::size_t countedFractionDigits = 2 * powerOfTenLimit;
    const int scale = exponent - static_cast<int>(std::min(fractionDigits, countedFractionDigits));
    return {negative, digits, static_cast<std::size_t>(digitsEnd - digitsBegin) - separatorLength,
            digitsBegin, scale};
}

// The value of a mantissa of more than 19 digits as the digits make it one by one, each tenfold
// and each addition rounded to the extended format; nothing where it leaves the extended range.
// The digits begin at p, with the separator's bytes, which are no digits, among them.
std::optional<Extended> longMantissa(const char* p, std::size_t count);

}  // namespace breakeven::decimaltext
