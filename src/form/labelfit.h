// Whether a window's labels have room for their texts in the font they are drawn in, and which
// font to draw them in when the one asked for leaves a label none. A label sizes itself to its
// text; that text, with one pixel of space after it, must touch no other control and stay inside
// the client area. Each backend measures the texts in its own fonts; the rule is the same for all.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "form/formmodel.h"
#include "form/scaling.h"

namespace breakeven {

// A label whose text runs into another control or out of the window.
struct LabelFitOverrun {
    const ControlDescription* label;
    Rect text;                          // where its text lies, the pixel of space included
    const ControlDescription* reached;  // the control it reaches; nullptr: the window's edge
};

// The labels of `form`, laid out by `scale`, whose texts (of the sizes `measure` gives) do not
// fit, in the order stored; empty when every text fits. Other controls are where the layout puts
// them; other labels are as large as their own texts.
std::vector<LabelFitOverrun> labelOverruns(
    const FormDescription& form, const LayoutScale& scale,
    const std::function<Size(const ControlDescription& label)>& measure);

// A window font: its family and its character height in pixels.
struct FontChoice {
    std::string family;
    int pixelHeight = 0;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// The smallest character height still comfortable to read on a screen of `density` pixels per
// inch: 7 points.
int legiblePixelHeight(int density);

// The window font to use: the one asked for if every label fits in it; else the first stand-in
// family that fits at the same height (in the order given: the ones the system has, nearest in
// look first); else the asked family one pixel smaller at a time, never below
// `minimumPixelHeight`. When nothing fits, the smallest of those, which comes nearest.
FontChoice fittingFont(const FontChoice& asked, const std::vector<std::string>& standIns,
                       int minimumPixelHeight,
                       const std::function<bool(const FontChoice& font)>& fits);

}  // namespace breakeven
