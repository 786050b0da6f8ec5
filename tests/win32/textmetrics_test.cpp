// GDI's text measures as the plan uses them: a text is as wide as what drawing it shows, whether
// its ink was drawn to find that or the font's widths said it stays within its advances, and a
// text's ink coverage does not depend on what was asked of it before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gdifont.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {
namespace {

// The width drawing `text` in `font` from the left edge shows: its advances, or one past its
// rightmost inked column where that is further. Drawn here on a bitmap of its own, with room.
int drawnWidth(const FontSpec& spec, const std::string& utf8) {
    const GdiFont font(spec);
    const std::wstring text = toWide(utf8);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previousFont = SelectObject(dc, font.handle());
    SIZE advances{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &advances);
    const int width = advances.cx + 4 * advances.cy + 8;
    const int height = advances.cy + 4;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all,
              DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    int inkRight = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF)
                inkRight = std::max(inkRight, x + 1);
        }
    }
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    SelectObject(dc, previousFont);
    DeleteDC(dc);
    return std::max(static_cast<int>(advances.cx), inkRight);
}

FontSpec fontOf(const std::string& family, int height, bool bold = false, bool italic = false) {
    FontSpec font;
    font.family = family;
    font.pixelHeight = height;
    font.bold = bold;
    font.italic = italic;
    return font;
}

// Texts whose last glyph reaches past its advance ("а", "д" at small sizes), whose ink ends
// within it, italics, and none at all, in the faces the window asks for or their stand-ins.
TEST(GdiTextMetricsTest, ATextIsAsWideAsDrawingItShows) {
    const std::vector<std::string> texts{"Выручка",
                                         "Маржинальный доход",
                                         "Прибыль",
                                         "Средняя цена тура",
                                         "Критическое количество покупателей",
                                         "fff",
                                         "W/",
                                         "f ",
                                         "   "};
    const std::vector<FontSpec> fonts{fontOf("Tahoma", 11),
                                      fontOf("Tahoma", 16),
                                      fontOf("Tahoma", 13, true),
                                      fontOf("Tahoma", 11, false, true),
                                      fontOf("MS Sans Serif", 11),
                                      fontOf("MS Sans Serif", 17, true),
                                      fontOf("Courier New", 11, false, true)};
    const GdiTextMetrics metrics;
    for (const FontSpec& font : fonts) {
        for (const std::string& text : texts) {
            EXPECT_EQ(metrics.textSize(font, text).width, drawnWidth(font, text))
                << font.family << " " << font.pixelHeight << (font.bold ? " bold" : "")
                << (font.italic ? " italic" : "") << ": \"" << text << "\"";
        }
    }
}

TEST(GdiTextMetricsTest, InkCoverageIsTheSameWhetherOrNotTheWidthWasAskedFirst) {
    const FontSpec font = fontOf("Tahoma", 11);
    for (const std::string text : {"Выручка", "Прибыль", "   "}) {
        const GdiTextMetrics widthFirst;
        widthFirst.textSize(font, text);
        const GdiTextMetrics coverageOnly;
        EXPECT_EQ(widthFirst.inkCoverage(font, text), coverageOnly.inkCoverage(font, text)) << text;
        EXPECT_EQ(coverageOnly.inkCoverage(font, text) > 0, text != "   ") << text;
    }
}

}  // namespace
}  // namespace breakeven
