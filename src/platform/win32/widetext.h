// Texts cross the Windows API as UTF-16; the program keeps them as UTF-8. Invalid sequences in
// either direction become U+FFFD rather than being dropped or stopping the conversion.
#pragma once

#include <string>
#include <string_view>

namespace breakeven {

std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

}  // namespace breakeven
