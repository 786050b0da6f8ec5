#include "core/utf8.h"

#include <bit>

namespace breakeven::utf8 {

std::optional<char32_t> decode(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The lead byte's leading ones count the sequence's bytes; below its minimum, a shorter one
    // would have done (an overlong form).
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (length < 2 || length > 4 || text.size() - pos < length) return std::nullopt;
    char32_t value = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += length;
    return value;
}

std::optional<char32_t> lastCodePoint(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t start = text.size() - 1;
    // A sequence is at most four bytes: step back over at most three continuation bytes.
    for (int i = 0; i < 3 && start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80;
         ++i) {
        --start;
    }
    // Where decoding fails, start stays short of the end.
    const auto codePoint = decode(text, start);
    return start == text.size() ? codePoint : std::nullopt;
}

void append(std::string& out, char32_t codePoint) {
    out.append(encode(codePoint).view());
}

}  // namespace breakeven::utf8
