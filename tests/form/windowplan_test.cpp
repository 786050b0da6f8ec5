// The window's plan from a form and the fonts a system has: the font chosen, the scale on each
// density, every rectangle; and when a label's text counts as running into something.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "casename.h"
#include "form/windowplan.h"

namespace breakeven {
namespace {

ControlDescription control(ControlKind kind, const char* name, Rect geometry, const char* text) {
    ControlDescription c;
    c.kind = kind;
    c.name = name;
    c.geometry = geometry;
    c.text = text;
    return c;
}

// The window's corners: its heading (bold, its own height), the first input row, the button,
// and the last result row, whose label is the longest.
FormDescription smallForm(const std::string& headingFamily = "MS Sans Serif") {
    FormDescription form;
    form.client = {374, 381};
    form.position = {221, 168};
    form.font.family = "MS Sans Serif";
    form.font.pointSize = 8;
    form.fontHeight = -11;
    ControlDescription heading =
        control(ControlKind::Label, "Label1", {32, 16, 148, 16}, "Исходные значения");
    heading.font.family = headingFamily;
    heading.font.pointSize = 10;
    heading.font.bold = true;
    heading.fontHeight = -13;
    form.controls = {
        heading,
        control(ControlKind::Label, "Label2", {32, 40, 95, 13}, "Средняя цена тура"),
        control(ControlKind::Edit, "Edit1", {152, 40, 201, 21}, ""),
        control(ControlKind::Button, "Button1", {96, 144, 169, 33}, "Go"),
        control(ControlKind::Label, "Label11", {32, 344, 193, 13},
                "Критическое количество покупателей"),
        control(ControlKind::Edit, "Edit10", {232, 344, 121, 21}, ""),
    };
    return form;
}

// A face of even advances: `advance` tenths of a pixel a character at 11 pixels (bold 0.6 more),
// lines `lineHeight` high at 11 pixels; both in proportion at other heights. Its bold takes half
// as much ink again as its normal weight, or the same where it is drawn thin.
struct FakeFace {
    int advance;
    int lineHeight;
    bool boldDrawnThin = false;
};

class FakeMetrics : public TextMetrics {
public:
    explicit FakeMetrics(std::map<std::string, FakeFace> faces) : faces_(std::move(faces)) {}

    bool hasFamily(std::string_view family) const override {
        return faces_.contains(std::string(family));
    }
    Size textSize(const FontSpec& font, std::string_view utf8) const override {
        const FakeFace face = faceOf(font);
        const int advance = face.advance + (font.bold ? 6 : 0);
        return {mulDiv(characters(utf8) * advance, font.pixelHeight, 110),
                mulDiv(face.lineHeight, font.pixelHeight, 11)};
    }
    double inkCoverage(const FontSpec& font, std::string_view utf8) const override {
        const bool heavier = font.bold && !faceOf(font).boldDrawnThin;
        return characters(utf8) * font.pixelHeight * (heavier ? 1.5 : 1.0);
    }

private:
    FakeFace faceOf(const FontSpec& font) const {
        const auto found = faces_.find(font.family);
        // The system's fallback for a missing face: very wide.
        return found == faces_.end() ? FakeFace{200, 13} : found->second;
    }
    static int characters(std::string_view utf8) {
        int count = 0;
        for (const char byte : utf8) {
            if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
        }
        return count;
    }

    std::map<std::string, FakeFace> faces_;
};

struct PlanCase {
    const char* name;
    int density;
    std::map<std::string, FakeFace> faces;  // what the system has
    std::string headingFamily;
    FontSpec windowFont;
    FontSpec headingFont;
    Size client;
    std::array<Rect, 6> rects;  // Label1, Label2, Edit1, Button1, Label11, Edit10
};

// "MS Sans Serif" as the design measures it: every text fits, "0" is 13 pixels high at 11.
const std::map<std::string, FakeFace> designFace{{"MS Sans Serif", {58, 13}}};

// At 96 dpi the places, sizes and client area are those designed whatever face is chosen; only
// the labels take their texts' sizes.
const std::array<Rect, 6> designed{{{32, 16, 129, 15},
                                    {32, 40, 99, 13},
                                    {152, 40, 201, 21},
                                    {96, 144, 169, 33},
                                    {32, 344, 197, 13},
                                    {232, 344, 121, 21}}};

const PlanCase planCases[] = {
    {"the asked face where the system has it and the texts fit",
     96,
     designFace,
     "MS Sans Serif",
     {"MS Sans Serif", 11},
     {"MS Sans Serif", 13, true},
     {374, 381},
     designed},
    // Microsoft Sans Serif (6.2 px a character) runs the longest label into its box.
    {"a missing face: the first stand-in that fits, at the designed places",
     96,
     {{"Microsoft Sans Serif", {62, 13}}, {"Liberation Sans Narrow", {50, 12}}},
     "MS Sans Serif",
     {"Liberation Sans Narrow", 11},
     {"Liberation Sans Narrow", 13, true},
     {374, 381},
     {{{32, 16, 113, 14},
       {32, 40, 85, 12},
       {152, 40, 201, 21},
       {96, 144, 169, 33},
       {32, 344, 170, 12},
       {232, 344, 121, 21}}}},
    {"the asked face that leaves a label no room gives way to a stand-in",
     96,
     {{"MS Sans Serif", {62, 13}}, {"DejaVu Sans Condensed", {57, 13}}},
     "MS Sans Serif",
     {"DejaVu Sans Condensed", 11},
     {"DejaVu Sans Condensed", 13, true},
     {374, 381},
     {{{32, 16, 127, 15},
       {32, 40, 97, 13},
       {152, 40, 201, 21},
       {96, 144, 169, 33},
       {32, 344, 194, 13},
       {232, 344, 121, 21}}}},
    // 11 px: the longest label takes 204 of 199; 10 px: 185. The heading shrinks with it.
    {"no stand-in fits: the first face a pixel smaller at a time",
     96,
     {{"Liberation Sans", {60, 13}}},
     "MS Sans Serif",
     {"Liberation Sans", 10},
     {"Liberation Sans", 12, true},
     {374, 381},
     {{{32, 16, 122, 14},
       {32, 40, 93, 12},
       {152, 40, 201, 21},
       {96, 144, 169, 33},
       {32, 344, 185, 12},
       {232, 344, 121, 21}}}},
    {"nothing fits: 7 points, which come nearest",
     96,
     {{"Liberation Sans", {90, 13}}},
     "MS Sans Serif",
     {"Liberation Sans", 9},
     {"Liberation Sans", 11, true},
     {374, 381},
     {{{32, 16, 163, 13},
       {32, 40, 125, 11},
       {152, 40, 201, 21},
       {96, 144, 169, 33},
       {32, 344, 250, 11},
       {232, 344, 121, 21}}}},
    // The fallback of the fake system is far too wide: nothing fits.
    {"none of the faces: the asked one as the system draws it, smaller",
     96,
     {},
     "MS Sans Serif",
     {"MS Sans Serif", 9},
     {"MS Sans Serif", 11, true},
     {374, 381},
     {{{32, 16, 350, 13},
       {32, 40, 278, 11},
       {152, 40, 201, 21},
       {96, 144, 169, 33},
       {32, 344, 556, 11},
       {232, 344, 121, 21}}}},
    {"a heading's missing bold face: the window's face, still bold",
     96,
     designFace,
     "Tahoma",
     {"MS Sans Serif", 11},
     {"MS Sans Serif", 13, true},
     {374, 381},
     designed},
    // Liberation Sans Narrow's bold, drawn thin: the heading in the next face that draws bold.
    {"a bold face drawn thin gives way to the next that draws bold",
     96,
     {{"Liberation Sans Narrow", {50, 12, true}}, {"Liberation Sans", {60, 13}}},
     "MS Sans Serif",
     {"Liberation Sans Narrow", 11},
     {"Liberation Sans", 13, true},
     {374, 381},
     {{{32, 16, 133, 15},
       {32, 40, 85, 12},
       {152, 40, 201, 21},
       {96, 144, 169, 33},
       {32, 344, 170, 12},
       {232, 344, 121, 21}}}},
    {"a heading's face the system has is kept",
     96,
     {{"MS Sans Serif", {58, 13}}, {"Tahoma", {60, 13}}},
     "Tahoma",
     {"MS Sans Serif", 11},
     {"Tahoma", 13, true},
     {374, 381},
     {{{32, 16, 133, 15},
       {32, 40, 99, 13},
       {152, 40, 201, 21},
       {96, 144, 169, 33},
       {32, 344, 197, 13},
       {232, 344, 121, 21}}}},
    // 8 points are 11 pixels at 99 dpi too, and "0" stays 13 high: nothing is scaled.
    {"99 dpi, where the stored height is the default's",
     99,
     designFace,
     "MS Sans Serif",
     {"MS Sans Serif", 11},
     {"MS Sans Serif", 13, true},
     {374, 381},
     designed},
    // 14 px, "0" 17 high: everything by 17/13, the edit boxes 17 + 8 high.
    {"120 dpi",
     120,
     designFace,
     "MS Sans Serif",
     {"MS Sans Serif", 14},
     {"MS Sans Serif", 17, true},
     {489, 498},
     {{{42, 21, 168, 20},
       {42, 52, 125, 17},
       {199, 52, 263, 25},
       {126, 188, 221, 43},
       {42, 450, 251, 17},
       {303, 450, 158, 25}}}},
    // The stand-in's "0" is 15 high at 14 px: the layout follows it, not the asked face.
    {"120 dpi, scaled by the text height of the stand-in that draws",
     120,
     {{"Liberation Sans Narrow", {50, 12}}},
     "MS Sans Serif",
     {"Liberation Sans Narrow", 14},
     {"Liberation Sans Narrow", 15, true},
     {432, 440},
     {{{37, 18, 130, 16},
       {37, 46, 108, 15},
       {175, 46, 232, 23},
       {111, 166, 195, 38},
       {37, 397, 216, 15},
       {268, 397, 140, 23}}}},
    // 16.5 px rounds to 17, "0" 20 high.
    {"144 dpi",
     144,
     designFace,
     "MS Sans Serif",
     {"MS Sans Serif", 17},
     {"MS Sans Serif", 20, true},
     {575, 586},
     {{{49, 25, 198, 24},
       {49, 62, 152, 20},
       {234, 62, 309, 28},
       {148, 222, 260, 51},
       {49, 529, 305, 20},
       {357, 529, 186, 28}}}},
    {"192 dpi: twice the design",
     192,
     designFace,
     "MS Sans Serif",
     {"MS Sans Serif", 22},
     {"MS Sans Serif", 26, true},
     {748, 762},
     {{{64, 32, 257, 31},
       {64, 80, 197, 26},
       {304, 80, 402, 34},
       {192, 288, 338, 66},
       {64, 688, 394, 26},
       {464, 688, 242, 34}}}},
};

class PlanWindow : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanWindow, ChoosesTheFontAndPlacesEveryControl) {
    const PlanCase& c = GetParam();
    const FormDescription form = smallForm(c.headingFamily);
    const WindowPlan plan = planWindow(form, c.density, FakeMetrics(c.faces));
    EXPECT_EQ(plan.windowFont, c.windowFont);
    EXPECT_EQ(plan.client, c.client);
    EXPECT_EQ(plan.position, (Point{221, 168}));  // never scaled
    ASSERT_EQ(plan.controls.size(), c.rects.size());
    for (std::size_t i = 0; i < c.rects.size(); ++i) {
        EXPECT_EQ(plan.controls[i].rect, c.rects[i]) << form.controls[i].name;
        EXPECT_EQ(plan.controls[i].font, i == 0 ? c.headingFont : c.windowFont)
            << form.controls[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PlanWindow, testing::ValuesIn(planCases), test::CaseName());

// Finding out whether the system has a face can mean loading it: the faces after the one that
// fits are not asked about.
TEST(PlanWindowFaces, AsksAboutNoFaceAfterTheOneThatFits) {
    class AskedFaces : public FakeMetrics {
    public:
        using FakeMetrics::FakeMetrics;
        bool hasFamily(std::string_view family) const override {
            asked.emplace_back(family);
            return FakeMetrics::hasFamily(family);
        }
        mutable std::vector<std::string> asked;
    };
    const AskedFaces metrics({{"Liberation Sans Narrow", {50, 12}}, {"DejaVu Sans", {50, 12}}});
    const WindowPlan plan = planWindow(smallForm(), 96, metrics);
    EXPECT_EQ(plan.windowFont.family, "Liberation Sans Narrow");
    const std::vector<std::string> expected{"MS Sans Serif", "Microsoft Sans Serif", "Arial Narrow",
                                            "Liberation Sans Narrow"};
    EXPECT_EQ(metrics.asked, expected);
}

struct OverrunCase {
    const char* name;
    std::map<std::string, int> widths;            // of the labels' texts; 50 where not given
    std::map<std::string, std::string> overruns;  // label: what it reaches ("" the window's edge)
};

const OverrunCase overrunCases[] = {
    {"every text fits", {{"Label2", 100}, {"Label11", 190}}, {}},
    // The text and a pixel of space end just before the box: 32 + 119 + 1 = 152.
    {"ending a pixel before the box fits", {{"Label2", 119}, {"Label11", 199}}, {}},
    {"one pixel more reaches the box",
     {{"Label2", 120}, {"Label11", 200}},
     {{"Label2", "Edit1"}, {"Label11", "Edit10"}}},
    {"a heading's room ends at the window's edge", {{"Label1", 342}}, {{"Label1", ""}}},
    {"a heading up to the window's edge fits", {{"Label1", 341}}, {}},
};

class LabelOverruns : public testing::TestWithParam<OverrunCase> {};

TEST_P(LabelOverruns, ReportsEachTextThatRunsIntoSomething) {
    const OverrunCase& c = GetParam();
    const FormDescription form = smallForm();
    WindowPlan plan{{}, {13, 13}, form.client, form.position, {}};
    for (const ControlDescription& control : form.controls) {
        Rect rect = control.geometry;
        if (control.kind == ControlKind::Label) {
            const auto width = c.widths.find(control.name);
            rect.width = width == c.widths.end() ? 50 : width->second;
        }
        plan.controls.push_back({rect, {}});
    }
    std::map<std::string, std::string> found;
    for (const LabelOverrun& overrun : labelOverruns(form, plan)) {
        ASSERT_EQ(form.controls[overrun.label].kind, ControlKind::Label);
        found[form.controls[overrun.label].name] =
            overrun.reached < form.controls.size() ? form.controls[overrun.reached].name : "";
    }
    EXPECT_EQ(found, c.overruns);
}

INSTANTIATE_TEST_SUITE_P(Table, LabelOverruns, testing::ValuesIn(overrunCases), test::CaseName());

}  // namespace
}  // namespace breakeven
