#include "shapedtext.h"

#include <string>

#include "win32.h"

#include <usp10.h>  // after <windows.h>, which it needs

namespace breakeven {

namespace {

// The text analysed for drawing in the device context's font, with fallback and linked fonts for
// what it lacks; null where the text is empty or the analysis failed.
SCRIPT_STRING_ANALYSIS analyse(HDC dc, std::wstring_view text) {
    if (text.empty()) return nullptr;
    const int length = static_cast<int>(text.size());
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    // Room for the glyphs as the system's documentation advises: one and a half per unit.
    if (FAILED(ScriptStringAnalyse(dc, text.data(), length, length * 3 / 2 + 16, -1,
                                   SSA_GLYPHS | SSA_FALLBACK | SSA_LINK | SSA_BREAK, 0, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, &analysis)))
        return nullptr;
    return analysis;
}

}  // namespace

TextExtents measureText(HDC dc, std::wstring_view text) {
    TextExtents extents;
    const std::size_t length = text.size();
    extents.ends.resize(length);
    extents.boundary.assign(length, true);
    if (length == 0) return extents;
    // A surrogate pair is one character, whatever the analysis says.
    for (std::size_t i = 1; i < length; ++i)
        extents.boundary[i] = !IS_SURROGATE_PAIR(text[i - 1], text[i]);
    SCRIPT_STRING_ANALYSIS analysis = analyse(dc, text);
    std::vector<int> widths(length);
    if (!analysis || FAILED(ScriptStringGetLogicalWidths(analysis, widths.data()))) {
        // GDI's widths then, as its drawing below will be.
        SIZE size{};
        GetTextExtentExPointW(dc, text.data(), static_cast<int>(length), 0, nullptr,
                              extents.ends.data(), &size);
        if (analysis) ScriptStringFree(&analysis);
        return extents;
    }
    if (const SCRIPT_LOGATTR* attributes = ScriptString_pLogAttr(analysis)) {
        for (std::size_t i = 0; i < length; ++i)
            extents.boundary[i] = extents.boundary[i] && attributes[i].fCharStop;
    }
    ScriptStringFree(&analysis);
    int sum = 0;
    for (std::size_t i = 0; i < length; ++i) extents.ends[i] = sum += widths[i];
    return extents;
}

void drawText(HDC dc, int x, int y, std::wstring_view text) {
    SCRIPT_STRING_ANALYSIS analysis = analyse(dc, text);
    if (analysis && SUCCEEDED(ScriptStringOut(analysis, x, y, 0, nullptr, 0, 0, FALSE))) {
        ScriptStringFree(&analysis);
        return;
    }
    if (analysis) ScriptStringFree(&analysis);
    if (!text.empty()) TextOutW(dc, x, y, text.data(), static_cast<int>(text.size()));
}

}  // namespace breakeven
