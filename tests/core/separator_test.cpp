#include <gtest/gtest.h>

#include "core/decimalseparator.h"
#include "core/numtext.h"

namespace breakeven {
namespace {

struct SeparatorCase {
    char32_t codePoint;
    bool valid;
};

void PrintTo(const SeparatorCase& c, std::ostream* out) {
    *out << "U+" << std::hex << static_cast<unsigned long>(c.codePoint);
}

class DecimalSeparator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(DecimalSeparator, IsValidOnlyWhenNoOtherPartOfATextCanBeIt) {
    EXPECT_EQ(isValidDecimalSeparator(GetParam().codePoint), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalSeparator,
    testing::Values(
        // What locales give, and the edges of the ranges that are refused.
        SeparatorCase{U',', true}, SeparatorCase{U'.', true}, SeparatorCase{U'\u066B', true},
        SeparatorCase{U'/', true}, SeparatorCase{U':', true}, SeparatorCase{U'd', true},
        SeparatorCase{U'\t', true}, SeparatorCase{U'\uD7FF', true}, SeparatorCase{U'\uE000', true},
        SeparatorCase{U'\U0010FFFF', true}, SeparatorCase{U'0', false}, SeparatorCase{U'9', false},
        SeparatorCase{U'+', false}, SeparatorCase{U'-', false}, SeparatorCase{U' ', false},
        SeparatorCase{U'e', false}, SeparatorCase{U'E', false}, SeparatorCase{0, false},
        SeparatorCase{0xD800, false}, SeparatorCase{0xDFFF, false}, SeparatorCase{0x110000, false},
        SeparatorCase{0xFFFFFFFF, false}));

// The separator a locale's decimal symbol gives, whatever system it comes from.
TEST(DecimalSeparatorOf, OneCharacterOrThePoint) {
    const struct {
        std::u16string_view symbol;
        char32_t separator;
    } cases[] = {
        {u",", U','},
        {u".", U'.'},
        {u"\u066B", U'\u066B'},          // the Arabic decimal separator
        {u"\U0001D7D9", U'\U0001D7D9'},  // one code point in two UTF-16 units
        {u"", U'.'},
        {u",,", U'.'},                              // longer than one character
        {u"\U0001D7D9,", U'.'},                     // longer, though of two units only with a pair
        {std::u16string_view(u"\xD800", 1), U'.'},  // not a character: a lone surrogate
        {std::u16string_view(u"\xDC00\xD800", 2), U'.'},  // the halves of a pair reversed
        {u"5", U'.'},  // cannot be told from the number's own characters
        {u"-", U'.'},
        {u" ", U'.'},
        {u"E", U'.'},
        {std::u16string_view(u"\0", 1), U'.'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<unsigned long>(decimalSeparatorOf(c.symbol)),
                  static_cast<unsigned long>(c.separator))
            << "symbol of " << c.symbol.size() << " units starting "
            << (c.symbol.empty() ? 0u : static_cast<unsigned>(c.symbol[0]));
    }
}

}  // namespace
}  // namespace breakeven
