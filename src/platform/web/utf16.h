// UTF-8, the program's texts, to UTF-16, the units in which the window model places the marks of
// a message, and back. Invalid UTF-8 becomes U+FFFD, as the page's own decoder makes it.
#pragma once

#include <string>
#include <string_view>

namespace breakeven {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace breakeven
