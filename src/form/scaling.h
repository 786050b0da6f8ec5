// How a window designed for one screen is laid out on another. The design base is a density
// (pixels per inch) and a text height (the height of "0" in the window font, in pixels).
#pragma once

#include "form/formmodel.h"

namespace breakeven {

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c);

// The window font's pixel height on a screen of `screenDensity`: the stored height scaled by the
// ratio of the densities, unless the stored height is already what `pointSize` gives there.
int scaledFontPixelHeight(int storedPixelHeight, int pointSize, int designDensity,
                          int screenDensity);

// Scaling of places, sizes and the client area by the measured text height; identity when the
// measured height equals the designed one.
struct LayoutScale {
    int textHeight;
    int designTextHeight;

    bool isIdentity() const { return textHeight == designTextHeight; }
    int operator()(int value) const { return mulDiv(value, textHeight, designTextHeight); }
};

// Where a window whose frame is `frame` goes so that it does not fall off `screen` (the screen's
// area free for windows): where it is when it fits, else moved just enough, its top-left corner
// kept on the screen when it is larger than the screen.
Point keptOnScreen(Rect frame, Rect screen);

}  // namespace breakeven
