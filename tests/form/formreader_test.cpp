// Reading a form description into the window model: every setting it carries, and every kind of
// damage reported with its line and column.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "casename.h"
#include "fixture.h"
#include "form/formmodel.h"

namespace breakeven {
namespace {

using test::changed;
using test::fixture;

// Ties references instead of copying, so the description must outlive the tuple; comparing two
// tuples compares the referenced values. The control's position is left out on purpose: an
// inserted property line moves the controls after it down by one line without changing their
// settings.
auto settingsOf(const ControlDescription& c) {
    return std::tie(c.kind, c.className, c.name, c.geometry, c.text, c.hint, c.buddy, c.readOnly,
                    c.font, c.fontHeight);
}

// The controls and click handlers are not part of this tuple. Callers that care about the controls
// compare them one by one with the other overload.
auto settingsOf(const FormDescription& f) {
    return std::tie(f.formClass, f.name, f.caption, f.client, f.position, f.font, f.fontHeight,
                    f.pixelsPerInch, f.textHeight, f.resizable, f.minimizeButton, f.maximizeButton,
                    f.tabOrder);
}

// Reads the unchanged fixture and checks the resulting model field by field, so a failure here
// points at the plain reading path and not at one of the altered descriptions used further down.
TEST(FormReader, ReadsTheWindowAndItsControls) {
    const FormDescription form = readFormDescription(fixture);
    EXPECT_EQ(form.formClass, "TTestForm");
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.caption, "Окно");
    // The client size comes from the width and height of the window's geometry, while the place on
    // the screen comes from the separate position property; the geometry's own x and y are both 0
    // in the fixture.
    EXPECT_EQ(form.client, (Size{374, 381}));
    EXPECT_EQ(form.position, (Point{221, 168}));
    // Only the family and the size are set, so the comparison also requires the remaining
    // attributes to keep their defaults.
    FontDescription sans8;
    sans8.family = "Sans";
    sans8.pointSize = 8;
    EXPECT_EQ(form.font, sans8);
    EXPECT_EQ(form.fontHeight, -11);
    EXPECT_EQ(form.pixelsPerInch, 96);
    EXPECT_EQ(form.textHeight, 13);
    EXPECT_FALSE(form.resizable);
    EXPECT_TRUE(form.minimizeButton);  // not stored: the default
    EXPECT_FALSE(form.maximizeButton);

    // Stops the test on a wrong count, because the lines below index up to controls[3].
    ASSERT_EQ(form.controls.size(), 4u);
    // Controls keep the order of the document: Label1, Edit1, Button1, Edit2.
    const ControlDescription& label = form.controls[0];
    EXPECT_EQ(label.kind, ControlKind::Label);
    EXPECT_EQ(label.name, "Label1");
    EXPECT_EQ(label.geometry, (Rect{32, 40, 95, 13}));
    EXPECT_EQ(label.text, "Цена");
    EXPECT_EQ(label.buddy, "Edit1");
    // The position is that of the control's opening tag, with lines counted from 1.
    EXPECT_EQ(label.position.line, 14u);
    EXPECT_EQ(form.controls[1].name, "Edit1");
    EXPECT_FALSE(form.controls[1].readOnly);
    EXPECT_EQ(form.controls[2].kind, ControlKind::Button);
    EXPECT_EQ(form.controls[2].text, "Go");
    EXPECT_TRUE(form.controls[3].readOnly);
    // The lookup returns a pointer into form.controls, not a copy, so it is valid only as long as
    // the form is; an unknown name gives null.
    EXPECT_EQ(form.control("Edit2"), &form.controls[3]);
    EXPECT_EQ(form.control("Edit3"), nullptr);

    EXPECT_EQ(form.tabOrder, (std::vector<std::string>{"Edit1", "Button1", "Edit2"}));
    ASSERT_EQ(form.clickHandlers.size(), 1u);
    EXPECT_EQ(form.clickHandlers[0].control, "Button1");
    // The slot is stored as `Button1Click()`, and the model keeps the name without its
    // parentheses.
    EXPECT_EQ(form.clickHandlers[0].handler, "Button1Click");
}

// One setting added to a control, and what it changes in that control's model: nothing else.
struct ControlSetting {
    // Becomes the test's name through CaseName, so the texts in one table must still differ after
    // spaces and punctuation have turned into underscores.
    const char* name;
    // Must name a control of the fixture whose opening tag ends its line, since the property is
    // inserted right after that tag.
    const char* control;
    const char* property;  // the element as stored
    // Applies the expected change to a model read from the unchanged fixture. It is a plain
    // function pointer, so the lambdas in the table cannot capture anything.
    void (*expect)(ControlDescription&);
};

// Each row stores one property and repeats its effect by hand. In the first row, the decimal
// reference 1056 is U+0420 and the hexadecimal 440 is U+0440, which gives the two Cyrillic
// letters, and the CDATA section delivers its angle brackets as plain text. In the row on line
// ends, both the pair `\r\n` and the lone `\r` become a single `\n`.
const ControlSetting controlSettings[] = {
    {"text with references and CDATA", "Edit1",
     R"(<property name="text"><string>&lt;b&gt; &amp; &#1056;&#x440; <![CDATA[<i>]]></string></property>)",
     [](ControlDescription& c) { c.text = "<b> & Рр <i>"; }},
    {"text keeps its spaces", "Edit2",
     R"(<property name="text"><string>  Go  </string></property>)",
     [](ControlDescription& c) { c.text = "  Go  "; }},
    {"line ends read as line feeds", "Edit1",
     "<property name=\"text\"><string>a\r\nb\rc</string></property>",
     [](ControlDescription& c) { c.text = "a\nb\nc"; }},
    {"hint", "Label1", R"(<property name="toolTip"><string>Подсказка</string></property>)",
     [](ControlDescription& c) { c.hint = "Подсказка"; }},
    {"hint of a box", "Edit1", R"(<property name="toolTip"><string>h</string></property>)",
     [](ControlDescription& c) { c.hint = "h"; }},
    {"read-only", "Edit1", R"(<property name="readOnly"><bool>true</bool></property>)",
     [](ControlDescription& c) { c.readOnly = true; }},
    {"own font, every attribute", "Button1",
     R"(<property name="font"><font><family>Serif</family><pointsize>10</pointsize><bold>true</bold><italic>true</italic><underline>false</underline><strikeout>true</strikeout></font></property>)",
     [](ControlDescription& c) {
         // Replaces the whole font, so every attribute the row stores has to be listed. The
         // underline is stored as false, which covers reading an explicit false as well as true.
         c.font = {.family = "Serif",
                   .pointSize = 10,
                   .bold = true,
                   .italic = true,
                   .underline = false,
                   .strikeOut = true};
     }},
    {"own font height", "Label1",
     R"(<property name="fontHeight" stdset="0"><number>-13</number></property>)",
     [](ControlDescription& c) { c.fontHeight = -13; }},
    {"numbers with signs and spaces", "Edit2",
     R"(<property name="fontHeight" stdset="0"><number> -1000 </number></property>)",
     [](ControlDescription& c) { c.fontHeight = -1000; }},
};

class ControlSettings : public testing::TestWithParam<ControlSetting> {};

// Reads the fixture with and without the extra property, applies the expected change to the plain
// model and then compares every control. A setting that leaked into another control or into the
// window would show up as a difference there.
TEST_P(ControlSettings, ReadIntoTheirControlOnly) {
    const ControlSetting& s = GetParam();
    // The closing bracket and line feed make the match specific to the widget's tag, and the new
    // property lands ahead of the ones already stored for that control.
    const std::string opening = "name=\"" + std::string(s.control) + "\">\n";
    FormDescription expected = readFormDescription(fixture);
    const FormDescription read =
        readFormDescription(changed(opening, opening + "   " + s.property + "\n"));
    // Both lists are indexed with the same counter, so the sizes have to agree before the loop
    // starts.
    ASSERT_EQ(read.controls.size(), expected.controls.size());
    for (std::size_t i = 0; i < read.controls.size(); ++i) {
        // A reference, so that the change made by the row stays in the expected model.
        ControlDescription& c = expected.controls[i];
        if (c.name == s.control) s.expect(c);
        EXPECT_EQ(settingsOf(read.controls[i]), settingsOf(c)) << c.name;
    }
    EXPECT_EQ(settingsOf(read), settingsOf(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, ControlSettings, testing::ValuesIn(controlSettings),
                         test::CaseName());

// Swaps five stored window settings for three others. The first text must match the fixture
// exactly, indentation included, or changed() throws. What is no longer stored falls back to its
// default, and the minimize button, true by default, is now read as false.
TEST(FormReader, WindowSettingsNotStoredKeepTheirDefaults) {
    const FormDescription form = readFormDescription(
        changed("  <property name=\"fontHeight\" stdset=\"0\"><number>-11</number></property>\n"
                "  <property name=\"pixelsPerInch\" stdset=\"0\"><number>96</number></property>\n"
                "  <property name=\"textHeight\" stdset=\"0\"><number>13</number></property>\n"
                "  <property name=\"resizable\" stdset=\"0\"><bool>false</bool></property>\n"
                "  <property name=\"maximizeButton\" stdset=\"0\"><bool>false</bool></property>\n",
                "  <property name=\"minimizeButton\" stdset=\"0\"><bool>false</bool></property>\n"
                "  <property name=\"pixelsPerInch\" stdset=\"0\"><number>120</number></property>\n"
                "  <property name=\"textHeight\" stdset=\"0\"><number>16</number></property>\n"));
    // An absent font height stays empty and is not replaced by a number, so callers can tell it
    // from a stored one.
    EXPECT_EQ(form.fontHeight, std::nullopt);
    EXPECT_EQ(form.pixelsPerInch, 120);
    EXPECT_EQ(form.textHeight, 16);
    EXPECT_TRUE(form.resizable);
    EXPECT_FALSE(form.minimizeButton);
    EXPECT_TRUE(form.maximizeButton);
}

// Inserts custom widget declarations, resources, a comment and a processing instruction ahead of
// the tab stops. The reader has to pass over them and still find the three tab stops that follow.
TEST(FormReader, SkipsWhatDesignerKeepsForItself) {
    const FormDescription form = readFormDescription(
        changed(" <tabstops>",
                " <customwidgets>\n  <customwidget><class>TEdit</class><extends>QLineEdit</extends>"
                "<header>tedit.h</header></customwidget>\n </customwidgets>\n <resources/>\n"
                " <!-- a comment --><?designer keep?>\n <tabstops>"));
    EXPECT_EQ(form.tabOrder.size(), 3u);
}

TEST(FormReader, UnboundHandlerNamedWithItsPlace) {
    const FormDescription form = readFormDescription(fixture);
    // The check hands the predicate the bare handler name, without parentheses, and accepts the
    // form when the predicate returns true.
    EXPECT_NO_THROW(
        requireBoundHandlers(form, [](std::string_view name) { return name == "Button1Click"; }));
    try {
        requireBoundHandlers(form, [](std::string_view) { return false; });
        FAIL() << "an unbound handler was accepted";
    } catch (const EFormError& error) {
        EXPECT_EQ(error.message(), "Form description, line 37, column 3: no handler Button1Click");
    }
}

struct Damage {
    const char* name;
    // An owned string, because most descriptions are built by changed() or nested() while the
    // table is being initialized.
    std::string description;
    const char* message;  // the whole text after "Form description, "
};

std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return changed(" <tabstops>", " <keep>" + open + close + "</keep>\n <tabstops>");
}

// Positions count from 1 and name the start of the element at fault: a bad x is reported at its
// `<x>`, an incomplete rectangle at its `<rect>`. Columns count characters, not bytes. The cut
// inside a character keeps one of the two UTF-8 bytes of the first Cyrillic letter, and column 40
// is where that letter begins. The layout and nested control rows also leave the tags unbalanced,
// so they pass only if the reader reports the first fault before it reaches the mismatch.
const Damage damages[] = {
    {"cut short", fixture.substr(0, fixture.size() / 2),
     "line 16, column 26: Premature end of document"},
    {"cut inside a character", fixture.substr(0, fixture.find("Окно") + 1),
     "line 6, column 40: Premature end of document"},
    {"not a form", "<html/>", "line 1, column 1: not a form description"},
    {"empty", "", "line 1, column 1: not a form description"},
    {"text after the end", fixture + "<ui>",
     "line 45, column 1: more after the end of the top-level element"},
    {"unknown class", changed(R"(class="TEdit" name="Edit1")", R"(class="QSpinBox" name="Edit1")"),
     "line 19, column 3: class QSpinBox not found"},
    {"unknown property",
     changed(R"(<property name="text"><string>Go)", R"(<property name="colour"><string>Go)"),
     "line 24, column 4: property colour of Button1 cannot be set"},
    {"property of another kind of control",
     changed(R"(<property name="text"><string>Go)", R"(<property name="readOnly"><bool>true)"),
     "line 24, column 4: property readOnly of Button1 cannot be set"},
    {"value of the wrong type", changed("<bool>true</bool>", "<string>yes</string>"),
     "line 28, column 30: property readOnly of Edit2 cannot be set: it takes true or false"},
    {"bad number", changed("<x>152</x>", "<x>1S2</x>"), "line 20, column 36: not a whole number"},
    {"missing buddy", changed("<cstring>Edit1</cstring>", "<cstring>Edit9</cstring>"),
     "line 17, column 4: the buddy Edit9 of Label1 does not exist"},
    {"missing tab stop", changed("<tabstop>Button1</tabstop>", "<tabstop>Button9</tabstop>"),
     "line 33, column 3: the tab stop Button9 does not exist"},
    {"layout",
     changed("  <widget class=\"TEdit\" name=\"Edit1\">",
             "  <layout class=\"QGridLayout\" name=\"grid\"/>"),
     "line 19, column 3: layouts are not supported"},
    // The faults of the reader before this one: a stack overflow and a negated -2^31.
    {"nesting beyond the limit", nested(20000),
     "line 31, column 98: elements nested deeper than 32"},
    {"font height of -2^31", changed("<number>-11</number>", "<number>-2147483648</number>"),
     "line 9, column 42: the number -2147483648 is out of range (-1000 to -1)"},
    {"number beyond 64 bits", changed("<x>152</x>", "<x>99999999999999999999</x>"),
     "line 20, column 36: the number 99999999999999999999 is out of range (-32768 to 32767)"},
    {"negative width", changed("<width>201</width>", "<width>-1</width>"),
     "line 20, column 55: the number -1 is out of range (0 to 32767)"},
    {"positive font height", changed("<number>-11</number>", "<number>11</number>"),
     "line 9, column 42: the number 11 is out of range (-1000 to -1)"},
    {"zero text height", changed("<number>13</number>", "<number>0</number>"),
     "line 11, column 42: the number 0 is out of range (1 to 1000)"},
    {"rectangle without a field", changed("<height>21</height>", ""),
     "line 20, column 30: a rectangle without all its fields"},
    {"control without a place",
     changed("   <property "
             "name=\"geometry\"><rect><x>152</x><y>40</y><width>201</width><height>21</height></"
             "rect></property>\n",
             ""),
     "line 19, column 3: the control Edit1 has no place"},
    {"window without a size",
     changed("  <property "
             "name=\"geometry\"><rect><x>0</x><y>0</y><width>374</width><height>381</height></"
             "rect></property>\n",
             ""),
     "line 4, column 2: the window has no size"},
    {"two controls of one name", changed(R"(name="Edit2")", R"(name="Edit1")"),
     "line 26, column 3: a second control named Edit1"},
    {"a control inside a control",
     changed("  </widget>\n  <widget class=\"TEdit\" name=\"Edit1\">",
             "  <widget class=\"TEdit\" name=\"Edit1\">"),
     "line 18, column 3: controls are placed on the window, not inside Label1"},
    {"a label as tab stop", changed("<tabstop>Button1</tabstop>", "<tabstop>Label1</tabstop>"),
     "line 33, column 3: the label Label1 cannot take the focus"},
    {"a tab stop twice", changed("<tabstop>Button1</tabstop>", "<tabstop>Edit1</tabstop>"),
     "line 33, column 3: the tab stop Edit1 given twice"},
    {"a property twice",
     changed("   <property name=\"text\"><string>Go",
             "   <property name=\"text\"><string>Go</string></property><property "
             "name=\"text\"><string>Go"),
     "line 24, column 56: property text of Button1 given twice"},
    {"a click from a label", changed("<sender>Button1</sender>", "<sender>Label1</sender>"),
     "line 37, column 3: no signal clicked() of Label1"},
    {"a handler with arguments", changed("Button1Click()", "Button1Click(int)"),
     "line 37, column 3: the handler Button1Click(int) must take no arguments"},
    {"a handler of another object",
     changed("<receiver>Form1</receiver>", "<receiver>Edit1</receiver>"),
     "line 37, column 3: handlers belong to the form, not to Edit1"},
};

class DamagedDescription : public testing::TestWithParam<Damage> {};

// A description that is accepted fails through FAIL, and an exception of another type is not
// caught here, so it fails the test as well.
TEST_P(DamagedDescription, FailsNamingLineAndColumn) {
    try {
        readFormDescription(GetParam().description);
        FAIL() << "the description was accepted";
    } catch (const EFormError& error) {
        // The common beginning of the message is added here, which keeps the table to the part
        // that differs.
        EXPECT_EQ(error.message(), "Form description, " + std::string(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedDescription, testing::ValuesIn(damages), test::CaseName());

TEST(FormReader, NestingUpToTheLimitIsRead) {
    // <ui> and <keep> hold the chain: together they reach the limit exactly.
    EXPECT_NO_THROW(readFormDescription(nested(30)));
    // One `<a>` more makes 33 levels, so the two calls pin the limit from both sides.
    EXPECT_THROW(readFormDescription(nested(31)), EFormError);
}

// Reads the program's real window description, so these values follow that file: adding a control
// or a tab stop there means changing the counts here.
TEST(FormReader, ReadsTheProgramsWindow) {
    // The macro has to expand to the path as a string when this is compiled. Binary mode hands the
    // reader the bytes as stored, without any translation of line ends.
    std::ifstream file(BREAKEVEN_UNIT1_UI, std::ios::binary);
    ASSERT_TRUE(file) << BREAKEVEN_UNIT1_UI;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const FormDescription form = readFormDescription(bytes.str());
    EXPECT_EQ(form.formClass, "TForm1");
    EXPECT_EQ(form.caption, "Расчет");
    EXPECT_EQ(form.client, (Size{374, 381}));
    EXPECT_EQ(form.position, (Point{221, 168}));
    EXPECT_EQ(form.controls.size(), 22u);
    EXPECT_EQ(form.tabOrder.size(), 11u);
    // The length is in bytes: ten Cyrillic letters at two UTF-8 bytes each make 20.
    EXPECT_EQ(form.control("Label11")->hint.substr(0, 20), "Показывает");
    ASSERT_EQ(form.clickHandlers.size(), 1u);
    EXPECT_EQ(form.clickHandlers[0].handler, "Button1Click");
}

}  // namespace
}  // namespace breakeven
