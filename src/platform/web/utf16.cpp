/*
 * Converts by code point in both directions, joining or splitting surrogate pairs and replacing
 * what cannot be decoded.
 */
#include "utf16.h"

#include "core/utf8.h"

namespace breakeven {

std::u16string toUtf16(std::string_view utf8) {
    std::u16string units;
    // Enough for any input, as no sequence yields more units than it has bytes.
    units.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t c = utf8::decode(utf8, at).value_or(U'\uFFFD');
        if (at == start) ++at;  // past one byte of an invalid sequence
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten 0x200
            // give 0xDE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return units;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string text;
    text.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // The increment consumes the low surrogate, which would otherwise be read again as a
            // lone one.
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = U'\uFFFD';  // a lone surrogate is no character
        }
        utf8::append(text, c);
    }
    return text;
}

}  // namespace breakeven
