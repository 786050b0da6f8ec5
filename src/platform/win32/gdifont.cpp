#include "gdifont.h"

#include "form/formerror.h"
#include "widetext.h"

namespace breakeven {

namespace {

// A screen DC with `font` selected, for measuring.
class MeasuringDc {
public:
    explicit MeasuringDc(HFONT font) : dc_(GetDC(nullptr)), previous_(SelectObject(dc_, font)) {}
    ~MeasuringDc() {
        SelectObject(dc_, previous_);
        ReleaseDC(nullptr, dc_);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;

    HDC get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

GdiFontSpec withDescription(GdiFontSpec spec, const FontDescription& description, int density) {
    if (description.family) spec.family = toWide(*description.family);
    if (description.pointSize) spec.pixelHeight = MulDiv(*description.pointSize, density, 72);
    if (description.bold) spec.bold = *description.bold;
    if (description.italic) spec.italic = *description.italic;
    if (description.underline) spec.underline = *description.underline;
    if (description.strikeOut) spec.strikeOut = *description.strikeOut;
    return spec;
}

GdiFont::GdiFont(const GdiFontSpec& spec) {
    LOGFONTW font{};
    font.lfHeight = -spec.pixelHeight;
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = spec.italic;
    font.lfUnderline = spec.underline;
    font.lfStrikeOut = spec.strikeOut;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    spec.family.copy(font.lfFaceName, LF_FACESIZE - 1);
    handle_ = CreateFontIndirectW(&font);
    if (!handle_)
        throw EFormError("Form description: cannot create the font " + toUtf8(spec.family));
}

GdiFont::~GdiFont() {
    if (handle_) DeleteObject(handle_);
}

std::wstring GdiFont::face() const {
    MeasuringDc dc(handle_);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc.get(), LF_FACESIZE, face);
    return face;
}

SIZE GdiFont::extent(std::wstring_view text) const {
    MeasuringDc dc(handle_);
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc.get(), text.data(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    // The advances end where the last glyph's ink may not: "а" and "д" reach a pixel further.
    // (Only outline fonts tell; a surrogate pair's glyph is left as it measures.)
    ABC last{};
    const bool surrogate = !text.empty() && text.back() >= 0xD800 && text.back() <= 0xDFFF;
    if (!text.empty() && !surrogate &&
        GetCharABCWidthsW(dc.get(), text.back(), text.back(), &last) && last.abcC < 0)
        size.cx -= last.abcC;
    return size;
}

}  // namespace breakeven
