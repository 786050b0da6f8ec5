// Texts cross the Windows API as UTF-16; the program keeps them as UTF-8. Invalid sequences in
// either direction become U+FFFD rather than being dropped or stopping the conversion.
#pragma once

#include <string>
#include <string_view>

namespace breakeven {

std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

// The same units as the window model takes them (wchar_t is UTF-16 here), and back.
inline std::u16string toUtf16(std::wstring_view text) {
    return {text.begin(), text.end()};
}
inline std::wstring fromUtf16(std::u16string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace breakeven
