// What of a pasted (or dropped) text a single-line box takes, on every backend:
// - a byte-order mark at its start is dropped: it marks the encoding, not a character of the text;
// - the text ends at its first line break, any of Unicode's mandatory ones (LF, VT, FF, CR, so
//   CR LF too, NEL, the line and the paragraph separators), as a single line takes the first line
//   of a column of figures;
// - a NUL, which no box can hold, becomes U+FFFD, so that the number is never cut short at it
//   without a word: the box shows where it was and reading the number fails, quoting it;
// - nothing else is changed and nothing is cut for its length.
// Texts are UTF-16 (wchar_t on Windows, char16_t elsewhere), as the window systems hand them over.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace breakeven {

constexpr bool isMandatoryLineBreak(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The line a box takes from `text`; `Unit` is a UTF-16 (or UTF-32) code unit. Called with the
// exact view type: pastedLine(std::wstring_view(clipboard)).
template <typename Unit>
std::basic_string<Unit> pastedLine(std::basic_string_view<Unit> text) {
    constexpr Unit byteOrderMark = 0xFEFF, nul = 0, replacement = 0xFFFD;
    if (!text.empty() && text.front() == byteOrderMark) text.remove_prefix(1);
    const auto end = std::find_if(text.begin(), text.end(), [](Unit c) {
        return isMandatoryLineBreak(static_cast<char32_t>(c));
    });
    std::basic_string<Unit> line(text.begin(), end);
    std::replace(line.begin(), line.end(), nul, replacement);
    return line;
}

}  // namespace breakeven
