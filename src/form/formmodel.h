// The plain model of a window as its form description gives it: the window's own settings and
// its controls, in the order stored, with their tab order and click handlers. Every name it refers
// to has been checked to exist; every number is within its stated range. No toolkit in it: each
// backend creates its window from this.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/formerror.h"

namespace breakeven {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Only the attributes the description sets; the others come from the parent's font.
struct FontDescription {
    std::optional<std::string> family;
    std::optional<int> pointSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeOut;
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// The ranges the reader enforces, so that no backend's arithmetic on them can overflow.
namespace formlimits {
inline constexpr int minCoordinate = -32768;
inline constexpr int maxCoordinate = 32767;
inline constexpr int maxExtent = 32767;
inline constexpr int maxPointSize = 1000;
inline constexpr int minFontHeight = -1000;  // pixels, negative as stored
inline constexpr int maxDensity = 4800;      // pixels per inch
inline constexpr int maxTextHeight = 1000;
}  // namespace formlimits

enum class ControlKind { Label, Edit, Button };

struct ControlDescription {
    ControlKind kind = ControlKind::Label;
    std::string className;  // "TLabel", "TEdit" or "TButton"
    std::string name;
    Rect geometry;  // in the window's client area, as designed
    std::string text;
    std::string hint;       // shown as a tool-tip when the pointer rests on the control
    std::string buddy;      // a label's: the control it names, or empty
    bool readOnly = false;  // an edit box's
    FontDescription font;
    std::optional<int> fontHeight;  // its own font's height in pixels, negative as stored
    SourcePosition position;        // of its element, for the backend's own faults
};

struct ClickHandler {
    std::string control;  // a button
    std::string handler;  // the name the window's class binds it by
    SourcePosition position;
};

struct FormDescription {
    std::string formClass;  // the class that loads it
    std::string name;
    std::string caption;
    Size client;     // the client area
    Point position;  // of the window on the screen, in screen pixels
    FontDescription font;
    std::optional<int> fontHeight;  // the window font's height in pixels, negative as stored
    int pixelsPerInch = 96;         // the design base: density...
    int textHeight = 13;            // ...and the height of "0" in the window font
    bool resizable = true;
    bool minimizeButton = true;
    bool maximizeButton = true;
    std::vector<ControlDescription> controls;  // in the order stored: later ones lie above
    std::vector<std::string> tabOrder;         // control names; the first has the focus at start
    std::vector<ClickHandler> clickHandlers;

    const ControlDescription* control(std::string_view controlName) const;
};

// Reads the Qt Designer (.ui) subset our forms use: top-level QWidget with TLabel, TEdit and
// TButton children placed by geometry (no layouts); settings Designer has no property for are
// dynamic properties (stdset="0"). Throws EFormError naming the line and column of the first
// fault.
FormDescription readFormDescription(std::string_view document);

// Throws EFormError at the first click handler that `isBound` does not know.
void requireBoundHandlers(const FormDescription& form,
                          const std::function<bool(std::string_view handler)>& isBound);

}  // namespace breakeven
