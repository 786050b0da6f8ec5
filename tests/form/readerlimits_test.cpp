// Descriptions far larger than any window needs: many attributes on one element, many controls,
// each still read whole in moments, and the duplicate among them still found where it stands.
#include <gtest/gtest.h>

#include <string>

#include "form/formmodel.h"
#include "form/xmlreader.h"
#include "formfault.h"

namespace breakeven {
namespace {

// <r a0='' a1='' ... /> with `count` attributes, and a0 once more at the end when `repeat`.
std::string manyAttributes(int count, bool repeat) {
    std::string document = "<r";
    for (int i = 0; i < count; ++i) document += " a" + std::to_string(i) + "=''";
    if (repeat) document += " a0=''";
    return document + "/>";
}

TEST(ReaderLimits, ManyAttributesOnOneElement) {
    constexpr int count = 200'000;
    const std::string distinct = manyAttributes(count, false);
    XmlReader xml(distinct);
    ASSERT_EQ(xml.next(), XmlReader::Token::StartElement);
    ASSERT_NE(xml.attribute("a199999"), nullptr);
    EXPECT_EQ(xml.attribute("a200000"), nullptr);

    const std::string repeated = manyAttributes(count, true);
    XmlReader again(repeated);
    const std::size_t column = repeated.rfind(" a0=") + 2;
    EXPECT_EQ(test::formFault([&] { again.next(); }), "Form description, line 1, column " +
                                                          std::to_string(column) +
                                                          ": the attribute a0 given twice");
}

// A window of `count` edit boxes, one a line from line 2 on, every one a tab stop; the last one
// named as the first when `repeat`.
std::string manyControls(int count, bool repeat) {
    std::string document =
        "<ui><widget class='QWidget' name='Form1'><property name='geometry'><rect><x>0</x>"
        "<y>0</y><width>9</width><height>9</height></rect></property>\n";
    const auto name = [&](int i) { return "E" + std::to_string(repeat && i == count - 1 ? 0 : i); };
    for (int i = 0; i < count; ++i) {
        document += "<widget class='TEdit' name='" + name(i) +
                    "'><property name='geometry'><rect><x>0</x><y>0</y><width>1</width>"
                    "<height>1</height></rect></property></widget>\n";
    }
    document += "</widget><tabstops>";
    for (int i = 0; i < count - (repeat ? 1 : 0); ++i)
        document += "<tabstop>" + name(i) + "</tabstop>";
    return document + "</tabstops></ui>";
}

TEST(ReaderLimits, ManyControlsAndTheirTabStops) {
    constexpr int count = 120'000;
    const FormDescription form = readFormDescription(manyControls(count, false));
    ASSERT_EQ(form.controls.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(form.tabOrder.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(form.tabOrder.back(), "E119999");

    EXPECT_EQ(test::formFault([&] { readFormDescription(manyControls(count, true)); }),
              "Form description, line " + std::to_string(count + 1) +
                  ", column 1: a second control named E0");
}

}  // namespace
}  // namespace breakeven
