#include "decimalseparator.h"

#include "core/numtext.h"
#include "win32.h"

namespace breakeven {

char32_t decimalSeparatorOf(std::wstring_view symbol) {
    char32_t c = 0;
    if (symbol.size() == 1) {
        c = static_cast<char16_t>(symbol[0]);
    } else if (symbol.size() == 2) {
        const char32_t high = static_cast<char16_t>(symbol[0]);
        const char32_t low = static_cast<char16_t>(symbol[1]);
        if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF)
            c = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
    }
    return isValidDecimalSeparator(c) ? c : U'.';
}

char32_t userDecimalSeparator() {
    wchar_t symbol[16] = {};  // the system allows at most four characters and the terminator
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 16);
    if (length <= 1) return U'.';
    return decimalSeparatorOf(std::wstring_view(symbol, static_cast<std::size_t>(length - 1)));
}

}  // namespace breakeven
