// The application title, derived once from the running executable's path.
#pragma once

#include <string>
#include <string_view>

namespace breakeven {

// Directory removed (up to the last "/" or "\"), everything from the first "." removed, every
// character after the first lower-cased (ASCII and Cyrillic letters), at most 255 characters
// (code points). UTF-8 in and out.
std::string applicationTitle(std::string_view executablePath);

}  // namespace breakeven
