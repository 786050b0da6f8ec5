// What a box takes of a pasted text: one table for the rule and for every backend's boxes, which
// paste each case into a box holding `before` with the caret after its first character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace breakeven::test {

struct PasteCase {
    std::string name;
    std::u16string clipboard;
    std::u16string before;
    std::u16string after;  // the box's text once the paste is in
};

inline std::vector<PasteCase> pasteCases() {
    // Beyond the 30,000 (Wine) or 32,767 (Windows) characters an EDIT control takes by default,
    // and the 32,767 of QLineEdit.
    const std::u16string long_ = std::u16string(100000, u'0') + u"5000";
    return {
        {"a line from a terminal", u"1000\n", u"", u"1000"},
        {"CR LF", u"10\r\n00", u"", u"10"},
        {"CR", u"10\r00", u"", u"10"},
        {"vertical tab", u"10\v00", u"", u"10"},
        {"form feed", u"10\f00", u"", u"10"},
        {"next line", u"12\u008534", u"", u"12"},
        {"line separator", u"12\u202834", u"", u"12"},
        {"paragraph separator", u"12\u202934", u"", u"12"},
        {"a break first: nothing", u"\n5", u"", u""},
        {"into the middle", u"5\n6", u"ab", u"a5b"},
        {"no break, spaces and tab kept", u" 12 34\t", u"", u" 12 34\t"},
        {"a leading byte-order mark dropped", u"\uFEFF1000", u"", u"1000"},
        {"an inner byte-order mark kept", u"10\uFEFF00", u"", u"10\uFEFF00"},
        // Never the number cut short at it: the box shows where it was.
        {"an inner NUL", std::u16string(u"10\0 00", 6), u"", u"10\uFFFD 00"},
        {"longer than the default limits", long_ + u"\r\n", u"", long_},
    };
}

}  // namespace breakeven::test
