// Number texts: what the user may type and what the user sees. UTF-8 in and out; the decimal
// separator is one code point chosen by the caller (from the user's locale), and nothing else
// of any locale is used. There is no digit grouping in either direction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace breakeven {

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
