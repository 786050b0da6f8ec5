// Number texts: what the user may type and what the user sees. UTF-8 in and out; the decimal
// separator is one code point chosen by the caller (from the user's locale), and nothing else
// of any locale is used. There is no digit grouping in either direction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace breakeven {

// Whether a code point can serve as the decimal separator: one that no other part of a number
// text can be (a digit, a sign, the space, an exponent letter) and that is a character at all
// (not NUL, not a surrogate, not beyond U+10FFFF). readReal and writeReal require a separator
// for which this holds; the caller checks it once when it takes the separator from the locale.
constexpr bool isValidDecimalSeparator(char32_t c) noexcept {
    const bool isDigit = c >= U'0' && c <= U'9';
    const bool isOtherPart = c == U'+' || c == U'-' || c == U' ' || c == U'e' || c == U'E';
    const bool isNotACharacter = c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
    return !isDigit && !isOtherPart && !isNotACharacter;
}

// Spaces, a sign, digits with at most one separator, an optional exponent, spaces. Computed in
// extended arithmetic with every exception masked; a result beyond the extended range fails.
// Throws EConvertError "'<text>' is not a valid floating point value".
Extended readReal(std::string_view text, char32_t decimalSeparator);

// Spaces, a sign, decimal digits or "$"/"0x"/"x" and hexadecimal digits, to the end of the
// text. Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t readInteger(std::string_view text);

// The general format with 15 significant digits: plain notation for decimal exponents -3..15,
// scientific otherwise, "INF"/"NAN" for the specials. At most 22 characters (plus the bytes of a
// non-ASCII separator). Never throws.
std::string writeReal(double value, char32_t decimalSeparator);

}  // namespace breakeven
