#include <gtest/gtest.h>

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

}  // namespace
}  // namespace breakeven
