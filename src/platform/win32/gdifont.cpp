#include "gdifont.h"

#include <algorithm>
#include <cstdint>

#include "form/formerror.h"
#include "widetext.h"

namespace breakeven {

namespace {

// A DC with `font` selected, for measuring: the screen's, or a memory one compatible with it.
class MeasuringDc {
public:
    MeasuringDc(HFONT font, bool memory)
        : screen_(GetDC(nullptr)),
          dc_(memory ? CreateCompatibleDC(screen_) : screen_),
          previous_(SelectObject(dc_, font)) {}
    ~MeasuringDc() {
        SelectObject(dc_, previous_);
        if (dc_ != screen_) DeleteDC(dc_);
        ReleaseDC(nullptr, screen_);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;

    HDC get() const { return dc_; }

private:
    HDC screen_;
    HDC dc_;
    HGDIOBJ previous_;
};

constexpr UINT lineFlags = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;

// What `text` puts on the screen drawn in `font` from the left edge of a white `area`: one past
// its rightmost inked column (0 for none), and the sum of its pixels' coverage.
struct Ink {
    int right = 0;
    double coverage = 0;
};

Ink inkOf(HFONT font, std::wstring_view text, SIZE area) {
    Ink ink;
    if (area.cx <= 0 || area.cy <= 0) return ink;
    MeasuringDc dc(font, true);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.cx, -area.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return ink;
    const HGDIOBJ previous = SelectObject(dc.get(), bitmap);
    RECT rect{0, 0, area.cx, area.cy};
    FillRect(dc.get(), &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), RGB(0, 0, 0));
    DrawTextW(dc.get(), text.data(), static_cast<int>(text.size()), &rect, lineFlags);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    long long darkness = 0;
    for (int y = 0; y < area.cy; ++y) {
        for (int x = 0; x < area.cx; ++x) {
            const std::uint32_t pixel = pixels[y * area.cx + x];
            // Each channel apart: ClearType draws the edges in colour.
            const int dark = 765 - static_cast<int>((pixel & 0xFF) + ((pixel >> 8) & 0xFF) +
                                                    ((pixel >> 16) & 0xFF));
            if (dark == 0) continue;
            darkness += dark;
            ink.right = std::max(ink.right, x + 1);
        }
    }
    ink.coverage = static_cast<double>(darkness) / 765;
    SelectObject(dc.get(), previous);
    DeleteObject(bitmap);
    return ink;
}

// `text`'s advances and line height in `font`, as a label lays it out.
SIZE advances(HFONT font, std::wstring_view text) {
    MeasuringDc dc(font, false);
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc.get(), text.data(), static_cast<int>(text.size()), &rect, lineFlags | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Room for a last glyph's ink as far past the advances as a character is high.
SIZE roomFor(SIZE advances) {
    return {advances.cx + advances.cy + 1, advances.cy};
}

}  // namespace

GdiFont::GdiFont(const FontSpec& spec) {
    LOGFONTW font{};
    font.lfHeight = -spec.pixelHeight;
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = spec.italic;
    font.lfUnderline = spec.underline;
    font.lfStrikeOut = spec.strikeOut;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    toWide(spec.family).copy(font.lfFaceName, LF_FACESIZE - 1);
    handle_ = CreateFontIndirectW(&font);
    if (!handle_) throw EFormError("Form description: cannot create the font " + spec.family);
}

GdiFont::~GdiFont() {
    if (handle_) DeleteObject(handle_);
}

std::wstring GdiFont::face() const {
    MeasuringDc dc(handle_, false);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc.get(), LF_FACESIZE, face);
    return face;
}

bool GdiTextMetrics::hasFamily(std::string_view family) const {
    const auto known = families_.find(family);
    if (known != families_.end()) return known->second;
    const std::wstring asked = toWide(family);
    bool has = false;
    if (!asked.empty() && asked.size() < LF_FACESIZE) {
        FontSpec spec;
        spec.family = family;
        spec.pixelHeight = 11;
        has = lstrcmpiW(GdiFont(spec).face().c_str(), asked.c_str()) == 0;
    }
    families_.emplace(family, has);
    return has;
}

Size GdiTextMetrics::textSize(const FontSpec& font, std::string_view utf8) const {
    const GdiFont gdiFont(font);
    const std::wstring text = toWide(utf8);
    const SIZE size = advances(gdiFont.handle(), text);
    const Ink ink = inkOf(gdiFont.handle(), text, roomFor(size));
    return {std::max<int>(size.cx, ink.right), size.cy};
}

double GdiTextMetrics::inkCoverage(const FontSpec& font, std::string_view utf8) const {
    const GdiFont gdiFont(font);
    const std::wstring text = toWide(utf8);
    return inkOf(gdiFont.handle(), text, roomFor(advances(gdiFont.handle(), text))).coverage;
}

}  // namespace breakeven
