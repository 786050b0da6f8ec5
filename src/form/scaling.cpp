/*
 * Converts sizes between pixel densities in whole numbers and moves a frame back onto the screen.
 * Font heights go through mulDiv() and share its rounding.
 */
#include "form/scaling.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace breakeven {

int mulDiv(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Half the divisor rounds to the nearest, halves away from zero: 7 * 1 / 2 gives (7 + 1) / 2 =
    // 4, and -7 gives -4. c must not be 0.
    const std::int64_t half = std::abs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::abs(product) + half) / std::abs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int scaledFontPixelHeight(int storedPixelHeight, int pointSize, int designDensity,
                          int screenDensity) {
    if (screenDensity == designDensity) return storedPixelHeight;
    // Already at the screen's density: 9 points at 144 are 18 pixels, and scaling them again from
    // 96 would give 27.
    if (storedPixelHeight == mulDiv(pointSize, screenDensity, 72)) return storedPixelHeight;
    return mulDiv(storedPixelHeight, screenDensity, designDensity);
}

Point keptOnScreen(Rect frame, Rect screen) {
    Point place{frame.x, frame.y};
    const int right = screen.x + screen.width;
    const int bottom = screen.y + screen.height;
    if (place.x + frame.width > right) place.x = right - frame.width;
    if (place.y + frame.height > bottom) place.y = bottom - frame.height;
    // Done last, so a frame larger than the screen keeps its top-left corner visible.
    place.x = std::max(place.x, screen.x);
    place.y = std::max(place.y, screen.y);
    return place;
}

}  // namespace breakeven
