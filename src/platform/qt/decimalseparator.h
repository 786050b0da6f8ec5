// The decimal separator of the user's locale: the one character with which reals are read and
// written. It is the C library's decimal point for the user's LC_NUMERIC (what `locale
// decimal_point` prints, the user's own locale definitions included), not Qt's table for the
// locale's name.
#pragma once

#include <QString>

namespace breakeven {

// The separator a locale's decimal symbol gives: its one code point, or "." when the symbol is
// empty, longer than one code point, or a character that could not be told from the rest of a
// number (a digit, a sign, a space, an exponent letter).
char32_t decimalSeparatorOf(const QString& decimalSymbol);

// The user's separator as the environment names the locale now (LC_ALL, then LC_NUMERIC, then
// LANG), so that a change announced later is read again.
char32_t userDecimalSeparator();

}  // namespace breakeven
