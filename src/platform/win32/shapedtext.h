// A line of text measured and drawn through the system's script processor (Uniscribe) rather
// than by GDI alone: it reorders right-to-left text as GDI does, and more besides. Letters the
// font lacks (Hebrew in a Latin face) come from a fallback or linked font instead of showing as
// missing-glyph boxes, and the invisible formatting characters (the isolation marks, the
// directional controls) take no room instead of drawing as thin blanks.
#pragma once

#include <string_view>
#include <vector>

struct HDC__;
using HDC = HDC__*;  // as <windows.h> declares it under STRICT

namespace breakeven {

// The widths of a text in the font selected into a device context, in logical order: `ends[i]`
// is how wide units 0 to i are together; `boundary[i]` whether a line may end before unit i
// without splitting a character (a surrogate pair, a letter and its marks).
struct TextExtents {
    std::vector<int> ends;
    std::vector<bool> boundary;
};

TextExtents measureText(HDC dc, std::wstring_view text);

// Draws `text` with its top left at `x`, `y`, in the device context's font and text colour.
void drawText(HDC dc, int x, int y, std::wstring_view text);

}  // namespace breakeven
