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

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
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

    std::uint32_t value = 0;
    if (hexadecimal) {
        // Checked before each digit, so at most eight significant digits fit.
        for (; pos < size; ++pos) {
            const int digit = hexDigitValue(text[pos]);
            if (digit < 0 || value > 0x0FFFFFFF) notAnInteger(text);
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        // The 32 bits are a two's complement pattern; "-" negates it modulo 2^32.
        return static_cast<std::int32_t>(negative ? 0u - value : value);
    }

    // Checked before each digit, so the running value never wraps: 214748364 × 10 + 9 < 2^32.
    for (; pos < size; ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9' || value > 214748364) notAnInteger(text);
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (negative) {
        if (value > 2147483648u) notAnInteger(text);
        return static_cast<std::int32_t>(0u - value);
    }
    if (value > 2147483647u) notAnInteger(text);
    return static_cast<std::int32_t>(value);
}

}  // namespace breakeven
