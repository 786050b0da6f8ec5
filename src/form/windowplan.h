// The window's plan: its font, the scale of its layout, its client area and every control's
// rectangle and font, decided once from the form description for every backend. The backend only
// measures texts in its own fonts (TextMetrics) and applies what the plan says.
//
// The layout is designed for a density (`pixelsPerInch`, 96) and a text height (`textHeight`, 13:
// the height of "0" in the window font). On a screen of the design's density the window is as
// designed: client area, places and sizes as stored, whatever face draws the texts. On a screen of
// another density, first the window font's pixel height is scaled by the ratio of the densities
// (unless the stored height is already what its point size gives there); then, if the height of
// "0" in the font that draws the texts is not the designed text height, every place and size, the
// client area and the controls' own font heights are scaled by the ratio of the two, rounded to
// the nearest pixel. Edit boxes then take the height their font gives them (their border and
// margins as designed); labels are always as large as their texts. The window's place on the
// screen is never scaled.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "form/formmodel.h"
#include "form/scaling.h"

namespace breakeven {

// A font as the plan asks the backend to draw it. `pixelHeight` is the character height (the em,
// without internal leading), positive.
struct FontSpec {
    std::string family;
    int pixelHeight = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// What a backend tells the plan about its fonts.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Whether the system has this face itself, not another in its place.
    virtual bool hasFamily(std::string_view family) const = 0;
    // The size `utf8` takes on one line in `font` as the backend draws it: the width its pixels
    // reach (a last glyph's ink past its advance included), and the height of a line of the font.
    virtual Size textSize(const FontSpec& font, std::string_view utf8) const = 0;
    // How much ink `utf8` puts on the screen drawn in `font`: the sum of its pixels' coverage (0
    // to 1 each). 0 where the backend cannot tell, and bold is then taken to be drawn bold.
    virtual double inkCoverage(const FontSpec& /*font*/, std::string_view /*utf8*/) const {
        return 0;
    }
};

// A bold font is drawn bold when its text takes at least this much more ink than at the normal
// weight. Bold faces measure 1.4 to 2.2 times their normal weight's ink; Liberation Sans Narrow
// Bold, which Wine draws with the strokes its hints give it, 0.8 to 1.0 at 11 to 13 pixels.
inline constexpr double boldInkRatio = 1.3;

// The faces that draw the window's texts when the asked one is missing or leaves a label no
// room, nearest in look to "MS Sans Serif" first, narrower before wider. Each system has some:
// Windows the outline successor of "MS Sans Serif" (and Arial Narrow with Office), a Linux
// desktop (and Wine on it) those of fonts-liberation and fonts-dejavu.
inline constexpr std::array<std::string_view, 6> standInFamilies{
    "Microsoft Sans Serif", "Arial Narrow",          "Liberation Sans Narrow",
    "Liberation Sans",      "DejaVu Sans Condensed", "DejaVu Sans"};

// The face and size of the window font when the description names none.
inline constexpr std::string_view defaultFamily = "MS Sans Serif";
inline constexpr int defaultPointSize = 8;

struct PlannedControl {
    Rect rect;      // in the client area
    FontSpec font;  // the window font unless the control has its own
};

struct WindowPlan {
    FontSpec windowFont;
    LayoutScale scale;  // the one the places and sizes were scaled by
    Size client;
    Point position;                        // of the window on the screen, as designed
    std::vector<PlannedControl> controls;  // one for each of the form's controls, in its order
};

// The window font is the face asked for where the system has it and every label's text fits;
// else the first stand-in the system has in which every text fits; else the first of those
// faces, a pixel smaller at a time (the layout kept at its scale) down to 7 points, or that
// smallest size when nothing fits. A text fits when it, with one pixel of space after it, touches
// no other control and stays inside the client area. A control's own font of the window font's
// family, or of a family the system lacks, takes the window font's face; its style is kept. A
// bold font whose face does not draw its text bold at its size takes the first face that does:
// the window font's, then the stand-ins.
WindowPlan planWindow(const FormDescription& form, int screenDensity, const TextMetrics& metrics);

// A label whose text runs into another control or out of the client area.
struct LabelOverrun {
    std::size_t label;    // index into the form's controls
    Rect text;            // where its text lies, the pixel of space included
    std::size_t reached;  // the control it reaches; the controls' count: the window's edge
};

// The labels of `plan` whose texts do not fit, in the order stored; empty when every text fits.
std::vector<LabelOverrun> labelOverruns(const FormDescription& form, const WindowPlan& plan);

}  // namespace breakeven
