// The few UTF-8 steps the core needs. Invalid sequences are never accepted as characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace breakeven::utf8 {

// Decodes the code point at text[pos]; advances pos past it on success only. Rejects overlong
// forms, surrogates, values above U+10FFFF and truncated sequences.
std::optional<char32_t> decode(std::string_view text, std::size_t& pos);

// The last code point of a valid text, or nullopt when the text is empty or does not end in a
// valid sequence.
std::optional<char32_t> lastCodePoint(std::string_view text);

// The one to four bytes of a code point (a character: not a surrogate, at most U+10FFFF).
struct Encoded {
    char bytes[4];
    std::size_t size;

    std::string_view view() const { return {bytes, size}; }
    bool isAt(const char* p, const char* end) const {
        return std::string_view(p, static_cast<std::size_t>(end - p)).starts_with(view());
    }
};

constexpr Encoded encode(char32_t codePoint) {
    Encoded e{};
    if (codePoint < 0x80) {
        e.bytes[0] = static_cast<char>(codePoint);
        e.size = 1;
        return e;
    }
    // The lead byte carries the length in its high bits, each continuation byte six bits.
    e.size = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    for (std::size_t i = e.size - 1; i > 0; --i, codePoint >>= 6) {
        e.bytes[i] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    e.bytes[0] = static_cast<char>(leads[e.size] | codePoint);
    return e;
}

void append(std::string& out, char32_t codePoint);

}  // namespace breakeven::utf8
