// The decimal separator of the user's locale: the one character with which reals are read and
// written, from the locale's decimal symbol with the user's own customisation.
#pragma once

#include <string_view>

namespace breakeven {

// The separator a decimal symbol gives: its one code point, or "." when the symbol is empty,
// longer than one code point, or a character that could not be told from the rest of a number.
char32_t decimalSeparatorOf(std::wstring_view decimalSymbol);

// The user's separator now (LOCALE_SDECIMAL of the user's default locale).
char32_t userDecimalSeparator();

}  // namespace breakeven
