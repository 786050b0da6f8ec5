// Decoding UTF-8: every well-formed sequence gives its code point and moves past it; every
// ill-formed one is refused and leaves the position where it was.
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace breakeven::utf8 {
namespace {

TEST(Utf8DecodeTest, WellFormedSequencesOfEachLength) {
    const struct {
        std::string text;
        char32_t codePoint;
    } cases[] = {
        {"A", U'A'},
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& c : cases) {
        const std::string text = "x" + c.text + "y";
        std::size_t pos = 1;
        EXPECT_EQ(decode(text, pos), std::optional<char32_t>(c.codePoint)) << c.text;
        EXPECT_EQ(pos, 1 + c.text.size()) << c.text;
    }
}

TEST(Utf8DecodeTest, IllFormedSequencesAreRefused) {
    const char* const cases[] = {
        "\x80",      // a continuation byte alone
        "\xC0\x80",  // overlong forms of each length
        "\xC1\xBF",
        "\xE0\x9F\xBF",
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",  // surrogates
        "\xED\xBF\xBF",
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xF8\x80\x80\x80\x80",
        "\xFF",
        "\xC3",  // cut short
        "\xE2\x82",
        "\xF0\x9F\x98",
        "\xC3\x28",  // a continuation that is none
        "\xE2\x82\x28",
        "\xF0\x9F\x98\xC3",
    };
    for (const std::string text : cases) {
        // Continuation bytes past the end, which a decoder reading beyond it would take.
        const std::string buffer = text + "\x80\x80\x80";
        std::size_t pos = 0;
        EXPECT_EQ(decode(std::string_view(buffer).substr(0, text.size()), pos), std::nullopt)
            << testing::PrintToString(text);
        EXPECT_EQ(pos, 0u);
    }
}

}  // namespace
}  // namespace breakeven::utf8
