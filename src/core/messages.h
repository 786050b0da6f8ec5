// How error texts are put together for the two error boxes. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace breakeven {

// The error box shows the message with a "." appended, unless the message is empty or its last
// character (code point) has a code of 46 (".") or lower: a space, a control character or one
// of "!" to "-" ends the sentence already.
std::string errorBoxText(std::string_view message);

// The text of the box for an error during start-up, before the window runs:
// "Exception <kind> in module <module> at <address>.\r\n<message><.>\r\n", where "." is added
// only when the message does not already end with ".". The address is written in upper-case hex
// digits, as many as an address has (8 in a 32-bit program, 16 in a 64-bit one).
std::string startupErrorText(std::string_view kind, std::string_view module, std::uintptr_t address,
                             std::string_view message);

}  // namespace breakeven
