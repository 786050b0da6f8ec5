// The GDI fonts of a window: made as the window's plan asks for them, measured for it, and owned
// until the window no longer needs them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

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

private:
    HFONT handle_;
};

// Orders fonts by every attribute, for the caches keyed by them.
struct FontSpecOrder {
    static auto key(const FontSpec& f) {
        return std::tie(f.family, f.pixelHeight, f.bold, f.italic, f.underline, f.strikeOut);
    }
    bool operator()(const FontSpec& a, const FontSpec& b) const { return key(a) < key(b); }
};

// Measures with GDI's fonts. A text's width is what drawing it puts on the screen: the advances
// GDI reports, or further where the ink reaches past them (Wine draws some texts two or three
// pixels wider than it measures them, and a label's box clips what it draws beyond).
// The plan asks for the same texts in the same fonts again and again (the height of "0" for every
// box, a bold label's width and ink), and under Wine every font, DC and drawing costs a good part
// of a millisecond: each font is made once, the DCs and the bitmap drawn into are kept, and each
// text is measured once per font.
class GdiTextMetrics : public TextMetrics {
public:
    GdiTextMetrics();
    ~GdiTextMetrics() override;
    GdiTextMetrics(const GdiTextMetrics&) = delete;
    GdiTextMetrics& operator=(const GdiTextMetrics&) = delete;

    bool hasFamily(std::string_view family) const override;
    Size textSize(const FontSpec& font, std::string_view utf8) const override;
    double inkCoverage(const FontSpec& font, std::string_view utf8) const override;

private:
    // What measuring a text gives: its advances and line height, and the ink drawing it puts
    // on the screen.
    struct Measure {
        int advance = 0;
        int height = 0;
        int inkRight = 0;  // one past the rightmost inked column, 0 for none
        double coverage = 0;
    };

    class Canvas;
    struct TextOrder {
        bool operator()(const std::pair<FontSpec, std::string>& a,
                        const std::pair<FontSpec, std::string>& b) const {
            return std::tuple_cat(FontSpecOrder::key(a.first), std::tie(a.second)) <
                   std::tuple_cat(FontSpecOrder::key(b.first), std::tie(b.second));
        }
    };

    const Measure& measure(const FontSpec& font, std::string_view utf8) const;
    Canvas& canvas() const;  // made when first needed

    // The plan asks again for the same few families; each answer costs a font. A family is the
    // system's when the face it gives for it is that family: another one when it is missing.
    mutable std::map<std::string, bool, std::less<>> families_;
    mutable std::map<FontSpec, GdiFont, FontSpecOrder> fonts_;
    mutable std::map<std::pair<FontSpec, std::string>, Measure, TextOrder> measures_;
    mutable std::unique_ptr<Canvas> canvas_;
};

}  // namespace breakeven
