// The GDI fonts of a window: made as the window's plan asks for them, measured for it, and owned
// until the window no longer needs them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "form/windowplan.h"
#include "win32.h"

namespace breakeven {

// One GDI font, deleted with the object unless released.
class GdiFont {
public:
    explicit GdiFont(const FontSpec& spec);  // throws EFormError when the system makes none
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

private:
    HFONT handle_;
};

// Measures with GDI's fonts. A text's width is what drawing it puts on the screen: the advances
// GDI reports, or further where the ink reaches past them (Wine draws some texts two or three
// pixels wider than it measures them, and a label's box clips what it draws beyond).
class GdiTextMetrics : public TextMetrics {
public:
    bool hasFamily(std::string_view family) const override;
    Size textSize(const FontSpec& font, std::string_view utf8) const override;
    double inkCoverage(const FontSpec& font, std::string_view utf8) const override;

private:
    // The plan asks again for the same few families; each answer costs a font and a DC.
    mutable std::map<std::string, bool, std::less<>> families_;
};

}  // namespace breakeven
