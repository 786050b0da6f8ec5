// The GDI fonts of a window: made from what the form description gives, measured in, and owned
// until the window no longer needs them.
#pragma once

#include <string>
#include <string_view>

#include "form/formmodel.h"
#include "win32.h"

namespace breakeven {

struct GdiFontSpec {
    std::wstring family;
    int pixelHeight = 0;  // character height, positive
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

// `spec` with the attributes `description` sets; its point size taken at `density`.
GdiFontSpec withDescription(GdiFontSpec spec, const FontDescription& description, int density);

// One GDI font, deleted with the object unless released.
class GdiFont {
public:
    explicit GdiFont(const GdiFontSpec& spec);  // throws EFormError when the system makes none
    ~GdiFont();
    GdiFont(GdiFont&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    GdiFont& operator=(GdiFont&&) = delete;
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;

    HFONT handle() const { return handle_; }
    // Hands the font over to the caller, who deletes it.
    HFONT release() {
        HFONT font = handle_;
        handle_ = nullptr;
        return font;
    }
    // The face the system actually gave for the family asked, which is another one when that
    // family is missing.
    std::wstring face() const;
    // The size `text` takes on one line, as a label draws it: its advances, and the ink of a last
    // glyph that reaches past its own.
    SIZE extent(std::wstring_view text) const;
    // The height of "0": the text height the layout is scaled by.
    int textHeight() const { return extent(L"0").cy; }

private:
    HFONT handle_;
};

}  // namespace breakeven
