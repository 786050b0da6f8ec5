#include "form/pasterule.h"

#include <gtest/gtest.h>

#include "pastecases.h"

namespace breakeven {
namespace {

TEST(PasteRuleTest, TheLineABoxTakes) {
    for (const test::PasteCase& c : test::pasteCases()) {
        const std::u16string line = pastedLine(std::u16string_view(c.clipboard));
        const std::size_t caret = c.before.empty() ? 0 : 1;
        EXPECT_TRUE(c.before.substr(0, caret) + line + c.before.substr(caret) == c.after) << c.name;
    }
    // The same rule in the units of the system it is used on.
    EXPECT_EQ(pastedLine(std::wstring_view(L"\uFEFF1\u20282")), L"1");
}

}  // namespace
}  // namespace breakeven
