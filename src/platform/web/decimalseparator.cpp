/*
 * The symbol is accepted only when decoding its first code point uses it up: "," passes, while ",
 * " stops at 1 of 2 bytes and gives ".".
 */
#include "decimalseparator.h"

#include "browser.h"
#include "core/numtext.h"
#include "core/utf8.h"

namespace breakeven {

char32_t decimalSeparatorOf(std::string_view symbol) {
    std::size_t at = 0;
    const auto first = utf8::decode(symbol, at);
    if (!first || at != symbol.size() || !isValidDecimalSeparator(*first)) return U'.';
    return *first;
}

char32_t browserDecimalSeparator() {
    return decimalSeparatorOf(browser::readText(web_decimal_symbol));
}

}  // namespace breakeven
