// Reading a whole number typed by the user: decimal, or hexadecimal after "$", "x", "X", "0x" or
// "0X". Decimal values must fit a signed 32-bit integer; hexadecimal ones are a 32-bit pattern
// of at most eight significant digits. No locale is consulted and no trailing space is allowed.
#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/numtext.h"

namespace breakeven {
namespace {

[[noreturn]] void notAnInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

// A digit's value in base 10 or 16; 16, a digit in neither, for any other character.
std::uint32_t digitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    return 16;
}

}  // namespace

std::int32_t readInteger(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size && text[pos] == ' ') ++pos;

    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    bool hexadecimal = false;
    if (pos < size && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hexadecimal = true;
        ++pos;
    } else if (pos + 1 < size && text[pos] == '0' &&
               (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hexadecimal = true;
        pos += 2;
    }
    if (pos == size) notAnInteger(text);

    // Checked before each digit, so the value never wraps: hexadecimal has at most eight
    // significant digits, and 214748364 × 10 + 9 < 2^32.
    const std::uint32_t base = hexadecimal ? 16 : 10, limit = hexadecimal ? 0x0FFFFFFF : 214748364;
    std::uint32_t value = 0;
    for (; pos < size; ++pos) {
        const std::uint32_t digit = digitValue(text[pos]);
        if (digit >= base || value > limit) notAnInteger(text);
        value = value * base + digit;
    }
    // A hexadecimal value is a two's complement pattern, which "-" negates modulo 2^32; a
    // decimal one must fit.
    if (!hexadecimal && value > 2147483647u + (negative ? 1 : 0)) notAnInteger(text);
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace breakeven
