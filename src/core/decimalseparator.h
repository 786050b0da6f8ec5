// The decimal separator a locale gives: the one character with which reals are read and written.
// Each backend asks its system for the locale's decimal symbol; the rule that turns it into the
// separator is this one, for all of them.
#pragma once

#include <string_view>

namespace breakeven {

// The separator a locale's decimal symbol (UTF-16, as the systems hand it over) gives: its one
// code point, or "." when the symbol is empty, longer than one code point, not a character (a
// lone surrogate), or a character that could not be told from the rest of a number (a digit, a
// sign, a space, an exponent letter).
char32_t decimalSeparatorOf(std::u16string_view decimalSymbol);

}  // namespace breakeven
