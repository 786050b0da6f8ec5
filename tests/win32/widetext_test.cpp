#include "widetext.h"

#include <gtest/gtest.h>

namespace breakeven {
namespace {

struct RoundTrip {
    const char* utf8;
    const wchar_t* utf16;
};

TEST(WideTextTest, ConvertsBothWays) {
    const RoundTrip cases[] = {
        {"", L""},
        {"Расчет", L"\u0420\u0430\u0441\u0447\u0435\u0442"},
        {"'abc' is not a valid floating point value.",
         L"'abc' is not a valid floating point value."},
        {"\xF0\x9D\x9F\x98", L"\xD835\xDFD8"},  // beyond the BMP: a surrogate pair
    };
    for (const RoundTrip& c : cases) {
        EXPECT_EQ(toWide(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(WideTextTest, InvalidSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(toWide("a\xC0\xAF"
                     "b"),
              L"a\uFFFD\uFFFDb");          // an overlong "/"
    EXPECT_EQ(toWide("\xD0"), L"\uFFFD");  // cut short
    EXPECT_EQ(toUtf8(L"a\xD800"
                     L"b"),
              "a\xEF\xBF\xBD"
              "b");                                // a lone high surrogate
    EXPECT_EQ(toUtf8(L"\xDC00"), "\xEF\xBF\xBD");  // a lone low one
}

}  // namespace
}  // namespace breakeven
