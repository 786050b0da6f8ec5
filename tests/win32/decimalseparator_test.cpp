#include "decimalseparator.h"

#include <gtest/gtest.h>

namespace breakeven {
namespace {

TEST(DecimalSeparatorTest, OneCharacterOrThePoint) {
    const struct {
        const wchar_t* symbol;
        char32_t separator;
    } cases[] = {
        {L",", U','},
        {L".", U'.'},
        {L"\u066B", U'\u066B'},            // the Arabic decimal separator
        {L"\xD800\xDF00", U'\U00010300'},  // one code point in two UTF-16 units
        {L"", U'.'},
        {L",,", U'.'},      // longer than one character
        {L"\xD800", U'.'},  // not a character
        {L"5", U'.'},       // cannot be told from the number's own characters
        {L"-", U'.'},
        {L" ", U'.'},
        {L"e", U'.'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimalSeparatorOf(c.symbol), c.separator) << static_cast<unsigned>(c.separator);
    }
}

}  // namespace
}  // namespace breakeven
