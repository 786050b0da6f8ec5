// A window built from its form description (a resource of the program, RCDATA named after its
// unit): caption, border, title-bar buttons, client area, designed position, font, controls,
// tab order and click handlers all come from the description; the derived class only binds its
// handlers and looks up its controls.
//
// The window's font, its controls' places, sizes and fonts and its client area are those the
// window's plan (form/windowplan.h) gives for the density of the monitor it is on, measured in
// GDI's fonts. A new density (the window moved to another monitor, or the monitor's scale
// changed) plans the window anew.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/formerror.h"
#include "form/formmodel.h"
#include "handles.h"
#include "tcontrol.h"

namespace breakeven {

struct WindowPlan;

class TForm : public TObject {
public:
    using Handler = std::function<void(TObject* sender)>;

    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    HWND handle() const { return handle_; }
    // The control whose window `window` is, or nullptr.
    const TControl* controlOf(HWND window) const;
    const std::string& hintOf(HWND window) const;
    // The density (pixels per inch) the window is laid out for.
    int density() const { return density_; }
    const FormDescription& description() const { return description_; }

protected:
    // Handlers are bound by name before the description that names them is loaded.
    void bindHandler(std::string_view name, Handler handler);

    // Throws EFormError when the description cannot be read or does not fit.
    void loadForm(std::string_view description);
    // The description built into the program under its unit's name ("Unit1").
    void loadFormResource(std::string_view unitName);

    template <typename Control>
    Control* component(const char* name) const {
        if (auto* wanted = findControl<Control>(controls_, name)) return wanted;
        missingComponent(name);
    }

private:
    friend struct FormWindow;

    [[noreturn]] static void missingComponent(const char* name);
    void focusNext(bool backwards);
    void focusByKeyboard(HWND control);
    void click(HWND control);
    // Fonts, places and sizes for a screen of `density`; the window goes to the top-left corner
    // of `suggestedFrame` (a RECT) when given, else to its designed place.
    void layOut(int density, const void* suggestedFrame);
    // Applies `plan`, made for a screen of `density`: the controls' fonts, and their places and
    // sizes unless they were made there, then the window's frame unless it was made there.
    void applyPlan(const WindowPlan& plan, int density, const void* suggestedFrame,
                   bool moveControls, bool placeFrame);

    FormDescription description_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::vector<std::unique_ptr<TControl>> controls_;  // in the order stored
    std::map<HWND, std::string> hints_;
    std::map<HWND, Handler> clicks_;
    std::vector<HWND> tabOrder_;
    std::vector<void*> fonts_;  // GDI fonts made for the window, freed with it
    HWND handle_ = nullptr;
    int density_ = 96;          // of the screen the window is laid out for
    HWND lastFocus_ = nullptr;  // where the focus goes back to when the window is activated
};

}  // namespace breakeven
