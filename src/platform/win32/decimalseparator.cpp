#include "decimalseparator.h"

#include "core/decimalseparator.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {

char32_t userDecimalSeparator() {
    wchar_t symbol[16] = {};  // the system allows at most four characters and the terminator
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 16);
    if (length <= 1) return U'.';
    return decimalSeparatorOf(
        toUtf16(std::wstring_view(symbol, static_cast<std::size_t>(length - 1))));
}

}  // namespace breakeven
