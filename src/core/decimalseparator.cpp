/*
 * Decodes one UTF-16 unit or a surrogate pair into a code point and falls back to "." when
 * isValidDecimalSeparator refuses it.
 */
#include "core/decimalseparator.h"

#include "core/numtext.h"

namespace breakeven {

char32_t decimalSeparatorOf(std::u16string_view symbol) {
    char32_t c = 0;
    if (symbol.size() == 1) {
        c = symbol[0];  // a lone surrogate is refused below
    } else if (symbol.size() == 2) {
        const char32_t high = symbol[0], low = symbol[1];
        // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF)
            c = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    }
    return isValidDecimalSeparator(c) ? c : U'.';
}

}  // namespace breakeven
