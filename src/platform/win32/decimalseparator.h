// The decimal separator of the user's locale: the one character with which reals are read and
// written, from the locale's decimal symbol with the user's own customisation, by the core's rule
// (core/decimalseparator.h).
#pragma once

namespace breakeven {

// The user's separator now (LOCALE_SDECIMAL of the user's default locale).
char32_t userDecimalSeparator();

}  // namespace breakeven
