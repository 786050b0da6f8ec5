// The decimal separator of the user's locale: the one character with which reals are read and
// written. It is the C library's decimal point for the user's LC_NUMERIC (what `locale
// decimal_point` prints, the user's own locale definitions included), not Qt's table for the
// locale's name. The rule that makes the separator of it is the core's (core/decimalseparator.h).
#pragma once

namespace breakeven {

// The user's separator as the environment names the locale now (LC_ALL, then LC_NUMERIC, then
// LANG), so that a change announced later is read again.
char32_t userDecimalSeparator();

}  // namespace breakeven
