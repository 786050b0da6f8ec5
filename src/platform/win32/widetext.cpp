/*
 * Converts text both ways between UTF-8 and the UTF-16 that Windows calls take, one code point per
 * pass of each loop, pairing and splitting surrogates for characters beyond U+FFFF.
 */
#include "widetext.h"

#include "core/utf8.h"

namespace breakeven {

std::wstring toWide(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = U'\uFFFD';
        if (const auto decoded = utf8::decode(utf8, pos)) {
            c = *decoded;
        } else {
            ++pos;  // one replacement per byte that starts no valid sequence
        }
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 here: its upper ten bits give 0xD83D, its lower ten 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
    return out;
}

std::string toUtf8(std::wstring_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = static_cast<char16_t>(utf16[i]);
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < utf16.size()) {
            const char32_t next = static_cast<char16_t>(utf16[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                ++i;
                utf8::append(out, c);
                continue;
            }
        }
        // An unpaired surrogate has no UTF-8 form. A high one followed by an ordinary character
        // replaces only itself; that character is converted on the next pass.
        utf8::append(out, high || low ? U'\uFFFD' : c);
    }
    return out;
}

}  // namespace breakeven
