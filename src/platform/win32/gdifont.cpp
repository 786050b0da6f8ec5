#include "gdifont.h"

#include <algorithm>
#include <cstdint>

#include "form/formerror.h"
#include "widetext.h"

namespace breakeven {

namespace {

constexpr UINT lineFlags = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;

// Room for a last glyph's ink as far past the advances as a character is high.
SIZE roomFor(SIZE advances) {
    return {advances.cx + advances.cy + 1, advances.cy};
}

}  // namespace

// A memory DC where texts are measured and drawn in black on a white bitmap to see their ink; the
// bitmap grows to the largest text drawn. Fonts measure the same on it as on the screen's.
class GdiTextMetrics::Canvas {
public:
    Canvas() : memory_(CreateCompatibleDC(nullptr)) {
        SetBkMode(memory_, TRANSPARENT);
        SetTextColor(memory_, RGB(0, 0, 0));
    }
    ~Canvas() {
        if (bitmap_) {
            SelectObject(memory_, previousBitmap_);
            DeleteObject(bitmap_);
        }
        DeleteDC(memory_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The face the system gives for `font`.
    std::wstring faceOf(HFONT font) {
        const HGDIOBJ previous = SelectObject(memory_, font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(memory_, LF_FACESIZE, face);
        SelectObject(memory_, previous);
        return face;
    }

    Measure measure(HFONT font, std::wstring_view text) {
        Measure measure;
        const HGDIOBJ previous = SelectObject(memory_, font);
        RECT rect{0, 0, 0, 0};
        DrawTextW(memory_, text.data(), static_cast<int>(text.size()), &rect,
                  lineFlags | DT_CALCRECT);
        measure.advance = rect.right - rect.left;
        measure.height = rect.bottom - rect.top;
        drawInk(text, roomFor({measure.advance, measure.height}), measure);
        SelectObject(memory_, previous);
        return measure;
    }

private:
    // What `text` puts on the screen drawn in the selected font from the left edge of a white
    // `area`: one past its rightmost inked column, and the sum of its pixels' coverage. DrawText
    // clips to `area`, as if the bitmap were just as large.
    void drawInk(std::wstring_view text, SIZE area, Measure& measure) {
        if (area.cx <= 0 || area.cy <= 0 || !fit(area)) return;
        RECT rect{0, 0, area.cx, area.cy};
        FillRect(memory_, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawTextW(memory_, text.data(), static_cast<int>(text.size()), &rect, lineFlags);
        GdiFlush();
        long long darkness = 0;
        for (int y = 0; y < area.cy; ++y) {
            const std::uint32_t* row = bits_ + static_cast<std::size_t>(y) * capacity_.cx;
            for (int x = 0; x < area.cx; ++x) {
                const std::uint32_t pixel = row[x];
                // Each channel apart: ClearType draws the edges in colour.
                const int dark = 765 - static_cast<int>((pixel & 0xFF) + ((pixel >> 8) & 0xFF) +
                                                        ((pixel >> 16) & 0xFF));
                if (dark == 0) continue;
                darkness += dark;
                measure.inkRight = std::max(measure.inkRight, x + 1);
            }
        }
        measure.coverage = static_cast<double>(darkness) / 765;
    }

    // Makes the bitmap at least as large as `area`; false when the system makes none.
    bool fit(SIZE area) {
        if (bitmap_ && area.cx <= capacity_.cx && area.cy <= capacity_.cy) return true;
        const SIZE wanted{std::max(area.cx, capacity_.cx), std::max(area.cy, capacity_.cy)};
        BITMAPINFO info{};
        info.bmiHeader = {
            sizeof(BITMAPINFOHEADER), wanted.cx, -wanted.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap) return false;
        const HGDIOBJ previous = SelectObject(memory_, bitmap);
        if (bitmap_) {
            DeleteObject(bitmap_);
        } else {
            previousBitmap_ = previous;
        }
        bitmap_ = bitmap;
        bits_ = static_cast<const std::uint32_t*>(bits);
        capacity_ = wanted;
        return true;
    }

    HDC memory_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    const std::uint32_t* bits_ = nullptr;
    SIZE capacity_{0, 0};
};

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

bool GdiTextMetrics::hasFamily(std::string_view family) const {
    const auto known = families_.find(family);
    if (known != families_.end()) return known->second;
    const std::wstring asked = toWide(family);
    bool has = false;
    if (!asked.empty() && asked.size() < LF_FACESIZE) {
        FontSpec spec;
        spec.family = family;
        spec.pixelHeight = 11;
        const GdiFont& font = fonts_.try_emplace(spec, spec).first->second;
        has = lstrcmpiW(canvas().faceOf(font.handle()).c_str(), asked.c_str()) == 0;
    }
    families_.emplace(family, has);
    return has;
}

GdiTextMetrics::GdiTextMetrics() = default;
GdiTextMetrics::~GdiTextMetrics() = default;

GdiTextMetrics::Canvas& GdiTextMetrics::canvas() const {
    if (!canvas_) canvas_ = std::make_unique<Canvas>();
    return *canvas_;
}

const GdiTextMetrics::Measure& GdiTextMetrics::measure(const FontSpec& font,
                                                       std::string_view utf8) const {
    auto key = std::make_pair(font, std::string(utf8));
    const auto known = measures_.find(key);
    if (known != measures_.end()) return known->second;
    const GdiFont& gdiFont = fonts_.try_emplace(font, font).first->second;
    const Measure measured = canvas().measure(gdiFont.handle(), toWide(utf8));
    return measures_.emplace(std::move(key), measured).first->second;
}

Size GdiTextMetrics::textSize(const FontSpec& font, std::string_view utf8) const {
    const Measure& m = measure(font, utf8);
    return {std::max(m.advance, m.inkRight), m.height};
}

double GdiTextMetrics::inkCoverage(const FontSpec& font, std::string_view utf8) const {
    return measure(font, utf8).coverage;
}

}  // namespace breakeven
