#include "form/usertext.h"

#include <gtest/gtest.h>

#include <string>

namespace breakeven {
namespace {

std::string printable(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char code[10];
            std::snprintf(code, sizeof code, "<%04X>", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

// The marks are FSI (U+2068) and PDI (U+2069).
TEST(UserTextTest, IsolationIsBalancedWithinEachParagraph) {
    const struct {
        std::u16string_view text, shown;
    } cases[] = {
        {u"\u202E1000", u"\u2068\u202E1000\u2069"},
        {u"\u05D0\u05D1 1", u"\u2068\u05D0\u05D1 1\u2069"},  // Hebrew letters
        {u"\U00010900", u"\u2068\U00010900\u2069"},          // a Phoenician letter
        {u"\u200F5", u"\u2068\u200F5\u2069"},                // a right-to-left mark
        // Nothing that can reorder: nothing added.
        {u"1000 abc\u0436\u200E", u"1000 abc\u0436\u200E"},
        // Its own pop would otherwise end the isolation early: it gets an initiator of its own.
        {u"\u2069\u202E1", u"\u2068\u2068\u2069\u202E1\u2069"},
        // An isolate left open would take the rest of the message: it is closed first.
        {u"\u2067abc", u"\u2068\u2067abc\u2069\u2069"},
        // An override and an isolate left open in the first paragraph end with it.
        {u"\u2067\u202Ea\r\nb", u"\u2068\u2067\u202Ea\u2069\u2069\r\nb"},
        {u"\u202Ea\u001C\u202Eb\u2029c", u"\u2068\u202Ea\u2069\u001C\u2068\u202Eb\u2069\u2029c"},
        {u"\n", u"\n"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> added;
        const std::u16string shown = isolated(c.text, &added, 3);
        EXPECT_EQ(shown, c.shown) << printable(c.text) << " gave " << printable(shown);
        // The positions named are exactly the marks added: leaving them out gives the text back.
        std::u16string original;
        for (std::size_t i = 0, next = 0; i < shown.size(); ++i) {
            if (next < added.size() && added[next] == i + 3)
                ++next;
            else
                original += shown[i];
        }
        EXPECT_EQ(original, c.text) << printable(c.text);
        EXPECT_EQ(added.size(), shown.size() - c.text.size()) << printable(c.text);
    }
}

TEST(UserTextTest, UserTextOfTheMessages) {
    const auto spans = [](std::vector<TextSpan> found) {
        std::string out;
        for (const TextSpan& s : found)
            out += std::to_string(s.start) + "-" + std::to_string(s.end) + " ";
        return out;
    };
    EXPECT_EQ(spans(quotedText(u"'1000' is not a valid floating point value.")), "1-5 ");
    EXPECT_EQ(spans(quotedText(u"'it's' is not a valid integer value.")), "1-5 ");
    EXPECT_EQ(spans(quotedText(u"'' is not a valid integer value.")), "");
    EXPECT_EQ(spans(quotedText(u"Floating point division by zero.")), "");

    // "Exception E in module " is 22 units long.
    EXPECT_EQ(spans(startupErrorUserText(u"Exception E in module a.exe at 00000010.\r\nbad x.\r\n",
                                         u"E", u"a.exe", u"bad x")),
              "22-27 42-47 ");
    EXPECT_EQ(spans(startupErrorUserText(u"Exception E in module a.exe at 00000010.\nends.\n", u"E",
                                         u"a.exe", u"ends.")),
              "22-27 41-46 ");
    EXPECT_EQ(spans(startupErrorUserText(u"Exception E in module a.exe at 00000010.\n.\n", u"E",
                                         u"a.exe", u"")),
              "22-27 ");
}

TEST(UserTextTest, MessageWithItsUserTextIsolated) {
    const std::u16string_view message = u"'\u202E1000' is not a valid floating point value.";
    const IsolatedText shown = isolateUserText(message, quotedText(message));
    EXPECT_EQ(shown.text, u"'\u2068\u202E1000\u2069' is not a valid floating point value.");
    EXPECT_EQ(shown.added, (std::vector<std::size_t>{1, 7}));

    const IsolatedText two = isolateUserText(u"\u202Ea b \u202Ec", {{0, 2}, {5, 7}});
    EXPECT_EQ(two.text, u"\u2068\u202Ea\u2069 b \u2068\u202Ec\u2069");
    EXPECT_EQ(two.added, (std::vector<std::size_t>{0, 3, 7, 10}));

    const std::u16string_view plain = u"'1000' is not a valid floating point value.";
    EXPECT_EQ(isolateUserText(plain, quotedText(plain)).text, plain);
}

}  // namespace
}  // namespace breakeven
