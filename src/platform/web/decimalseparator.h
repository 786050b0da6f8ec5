// The decimal separator of the browser's default locale: the symbol Intl gives between the whole
// and the fractional part of a number.
#pragma once

#include <string_view>

namespace breakeven {

// The one code point of `symbol` (UTF-8), or "." when it has none or more than one, or one that
// cannot separate a number's parts.
char32_t decimalSeparatorOf(std::string_view symbol);

char32_t browserDecimalSeparator();

}  // namespace breakeven
