// The room of the labels' texts and the font chosen when the one asked for leaves a label none.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "casename.h"
#include "form/labelfit.h"

namespace breakeven {
namespace {

ControlDescription control(ControlKind kind, const char* name, Rect geometry) {
    ControlDescription c;
    c.kind = kind;
    c.name = name;
    c.geometry = geometry;
    return c;
}

// A heading alone on its row, a label beside an input box, another beside a narrower result box.
FormDescription smallForm() {
    FormDescription form;
    form.client = {374, 381};
    form.controls = {
        control(ControlKind::Label, "Heading", {32, 16, 148, 16}),
        control(ControlKind::Label, "Price", {32, 40, 95, 13}),
        control(ControlKind::Edit, "Edit1", {152, 40, 201, 21}),
        control(ControlKind::Label, "Buyers", {32, 344, 193, 13}),
        control(ControlKind::Edit, "Edit2", {232, 344, 121, 21}),
    };
    return form;
}

struct OverrunCase {
    const char* name;
    LayoutScale scale;
    std::map<std::string, int> widths;            // of the labels' texts; 50 where not given
    std::map<std::string, std::string> overruns;  // label: what it reaches ("" the window's edge)
};

const OverrunCase overrunCases[] = {
    {"every text fits", {13, 13}, {{"Price", 100}, {"Buyers", 190}}, {}},
    // The text and a pixel of space end just before the box: 32 + 119 + 1 = 152.
    {"ending a pixel before the box fits", {13, 13}, {{"Price", 119}, {"Buyers", 199}}, {}},
    {"one pixel more reaches the box",
     {13, 13},
     {{"Price", 120}, {"Buyers", 200}},
     {{"Price", "Edit1"}, {"Buyers", "Edit2"}}},
    // Laid out at 12/13: the label at 30, the box at 140.
    {"the room is the scaled layout's", {12, 13}, {{"Price", 110}}, {{"Price", "Edit1"}}},
    {"within the scaled room", {12, 13}, {{"Price", 109}}, {}},
    {"a heading's room ends at the window's edge", {13, 13}, {{"Heading", 342}}, {{"Heading", ""}}},
    {"a heading up to the window's edge fits", {13, 13}, {{"Heading", 341}}, {}},
};

class LabelOverruns : public testing::TestWithParam<OverrunCase> {};

TEST_P(LabelOverruns, ReportsEachTextThatRunsIntoSomething) {
    const OverrunCase& c = GetParam();
    const FormDescription form = smallForm();
    const auto measure = [&](const ControlDescription& label) {
        const auto width = c.widths.find(label.name);
        return Size{width == c.widths.end() ? 50 : width->second, 13};
    };
    std::map<std::string, std::string> found;
    for (const LabelFitOverrun& overrun : labelOverruns(form, c.scale, measure)) {
        ASSERT_EQ(overrun.label->kind, ControlKind::Label);
        found[overrun.label->name] = overrun.reached ? overrun.reached->name : "";
    }
    EXPECT_EQ(found, c.overruns);
}

INSTANTIATE_TEST_SUITE_P(Table, LabelOverruns, testing::ValuesIn(overrunCases), test::CaseName());

struct FontCase {
    const char* name;
    std::vector<std::string> standIns;
    std::vector<std::string> fittingStandIns;
    int widestFittingHeight;  // of the asked family; 0: none fits
    FontChoice chosen;
};

// "Wide" is asked at 11 pixels; the legible minimum is 9.
const FontCase fontCases[] = {
    {"the asked font when it fits", {"Narrow"}, {"Narrow"}, 11, {"Wide", 11}},
    {"the first stand-in that fits", {"Narrow", "Narrower"}, {"Narrower"}, 0, {"Narrower", 11}},
    {"stand-ins before a smaller height", {"Narrow"}, {"Narrow"}, 10, {"Narrow", 11}},
    {"then the largest smaller height that fits", {"Narrow"}, {}, 10, {"Wide", 10}},
    {"never below the legible minimum", {}, {}, 8, {"Wide", 9}},
    {"nothing fits: the legible minimum, the nearest", {"Narrow"}, {}, 0, {"Wide", 9}},
};

class FittingFont : public testing::TestWithParam<FontCase> {};

TEST_P(FittingFont, ChoosesInOrder) {
    const FontCase& c = GetParam();
    std::vector<FontChoice> tried;
    const auto fits = [&](const FontChoice& font) {
        tried.push_back(font);
        for (const std::string& family : c.fittingStandIns) {
            if (font.family == family) return true;
        }
        return font.family == "Wide" && font.pixelHeight <= c.widestFittingHeight;
    };
    EXPECT_EQ(fittingFont({"Wide", 11}, c.standIns, 9, fits), c.chosen);
    for (const FontChoice& font : tried) EXPECT_GE(font.pixelHeight, 9) << font.family;
}

INSTANTIATE_TEST_SUITE_P(Table, FittingFont, testing::ValuesIn(fontCases), test::CaseName());

TEST(LegiblePixelHeight, SevenPointsAtTheDensity) {
    EXPECT_EQ(legiblePixelHeight(96), 9);
    EXPECT_EQ(legiblePixelHeight(144), 14);
}

}  // namespace
}  // namespace breakeven
