// A line longer than 2^31 characters: the column of a fault beyond it is counted as it stands,
// not wrapped round. Two gigabytes of memory and some seconds, so it runs apart (label long),
// and only where a document that large fits in the address space.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "form/xmlreader.h"
#include "formfault.h"

namespace breakeven {
namespace {

TEST(ReaderLimits, AColumnPastTwoToTheThirtyFirst) {
    if constexpr (sizeof(std::size_t) < 8) GTEST_SKIP() << "no room for the document";
    constexpr std::size_t spaces = std::size_t{1} << 31;
    std::string document;
    document.reserve(spaces + 16);
    document += "<r";
    document.append(spaces, ' ');
    document += "a='1' a='2'/>";
    XmlReader xml(document);
    EXPECT_EQ(test::formFault([&] { xml.next(); }), "Form description, line 1, column " +
                                                        std::to_string(spaces + 9) +
                                                        ": the attribute a given twice");
}

}  // namespace
}  // namespace breakeven
