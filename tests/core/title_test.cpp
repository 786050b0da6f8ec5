/*
 * Checks that applicationTitle drops the directories, cuts the file name at its first dot, keeps
 * the first character as it is and lowers the rest, within a limit on length.
 */
#include "core/title.h"

#include <gtest/gtest.h>

#include <string>

namespace breakeven {
namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

class ApplicationTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, DerivesTitleFromPath) {
    EXPECT_EQ(applicationTitle(GetParam().path), GetParam().title);
}

// Both kinds of slash end a directory, and a name that starts with a dot leaves an empty title.
INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(TitleCase{"C:\\Tools\\ABC.DEF.EXE", "Abc"},  // from the first "."
                    TitleCase{"calc.exe", "calc"},
                    TitleCase{"Calc.exe", "Calc"},  // the first keeps its case
                    TitleCase{"/usr/bin/breakeven", "breakeven"},
                    TitleCase{"/opt/my.dir/BreakEven", "Breakeven"},  // dots in directories
                    TitleCase{"/home/u/РАСЧЕТ.exe", "Расчет"},        // Cyrillic lower case
                    TitleCase{"/tmp/.hidden", ""}));

TEST(ApplicationTitleTest, KeepsAtMost255Characters) {
    const std::string longName(300, 'A');
    const std::string title = applicationTitle("/x/" + longName);
    ASSERT_EQ(title.size(), 255u);
    EXPECT_EQ(title, "A" + std::string(254, 'a'));

    // Each letter takes two bytes in UTF-8, so 600 bytes go in and 510 come out; a limit in bytes
    // would split a letter at 255.
    std::string cyrillic;
    for (int i = 0; i < 300; ++i) cyrillic += "Я";
    EXPECT_EQ(applicationTitle(cyrillic).size(), 255u * 2);  // counted in characters, not bytes
}

}  // namespace
}  // namespace breakeven
