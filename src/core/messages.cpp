#include "core/messages.h"

#include "core/utf8.h"

namespace breakeven {

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    if (message.empty()) return text;
    // A text that does not end in valid UTF-8 ends in a byte of 80h or more: above ".".
    const char32_t last =
        utf8::lastCodePoint(message).value_or(static_cast<unsigned char>(message.back()));
    if (last > U'.') text += '.';
    return text;
}

std::string startupErrorText(std::string_view kind, std::string_view module, std::uintptr_t address,
                             std::string_view message) {
    // The digits by hand, not by snprintf: that would bring the C library's whole formatter,
    // floating point included, into the web page's WebAssembly (8 KB of its 125).
    constexpr int digits = 2 * sizeof address;
    char hexAddress[digits + 1] = {};
    for (int i = 0; i < digits; ++i)
        hexAddress[i] = "0123456789ABCDEF"[(address >> (4 * (digits - 1 - i))) & 0xF];
    std::string text = "Exception ";
    text.append(kind).append(" in module ").append(module).append(" at ").append(hexAddress);
    text.append(".\r\n").append(message);
    if (message.empty() || message.back() != '.') text += '.';
    text += "\r\n";
    return text;
}

}  // namespace breakeven
