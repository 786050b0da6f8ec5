// The few UTF-8 steps the core needs. Invalid sequences are never accepted as characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace breakeven::utf8 {

// Decodes the code point at text[pos]; on success advances pos past it. Rejects overlong forms,
// surrogates, values above U+10FFFF and truncated sequences.
std::optional<char32_t> decode(std::string_view text, std::size_t& pos);

// The last code point of a valid text, or nullopt when the text is empty or does not end in a
// valid sequence.
std::optional<char32_t> lastCodePoint(std::string_view text);

void append(std::string& out, char32_t codePoint);

}  // namespace breakeven::utf8
