// A user's text echoed in a message (a pasted number in "'…' is not a valid …", the program's file
// name and a form description's words in a start-up error) is isolated from the program's words
// (U+2068 … U+2069), so that bidirectional controls in it, a pasted U+202E say, cannot reorder the
// message around it. Texts are UTF-16, the units every window system the program draws on keeps
// its texts in; positions count those units.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace breakeven {

// Units `start` to `end` (exclusive) of a message.
struct TextSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The user's text in a conversion error: what stands between the first and the last apostrophe.
// None when the message quotes nothing.
std::vector<TextSpan> quotedText(std::u16string_view message);

// The user's parts of a start-up error's text, "Exception <kind> in module <module> at
// <address>.<line break><message><.><line break>": the module's file name and the message, each
// as it stands in `text` (its line breaks written as there).
std::vector<TextSpan> startupErrorUserText(std::u16string_view text, std::u16string_view kind,
                                           std::u16string_view module, std::u16string_view message);

// `text` between isolation marks, balanced so that nothing in it can end the isolation early or
// outlive it: a pop of its own without its initiator gets one more initiator before it, an
// initiator it leaves open one more pop after it. An isolation cannot reach across a paragraph
// break, so each of the text's paragraphs is isolated apart, and only where it holds something
// that can reorder text (a directional control, a right-to-left letter): the marks are invisible
// only where the system shapes the text, and a plain line, the usual case, needs none. The
// positions of the marks added, plus `offset`, go to `addedAt` when it is given.
std::u16string isolated(std::u16string_view text, std::vector<std::size_t>* addedAt = nullptr,
                        std::size_t offset = 0);

// A message as shown, each span of `userText` (in order and apart) isolated, with the positions
// of the marks added, which copying the message leaves out.
struct IsolatedText {
    std::u16string text;
    std::vector<std::size_t> added;
};
IsolatedText isolateUserText(std::u16string_view message, const std::vector<TextSpan>& userText);

// The characters that end a paragraph for the bidirectional algorithm: LF, CR, the information
// separators U+001C to U+001E, NEL and the paragraph separator.
constexpr bool isParagraphSeparator(char16_t c) {
    return c == u'\n' || c == u'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

}  // namespace breakeven
