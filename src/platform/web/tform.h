// A window built from its form description (a resource of the program, named after its unit),
// drawn as a window inside the page: caption, client area, designed position, font, controls, tab
// order, hints and click handlers all come from the description; the derived class only binds its
// handlers and looks up its controls.
//
// Its fonts, its client area and every control's place and size are the window model's plan, for
// which the browser measures the texts. The page is its screen: the window stands at its designed
// place in the page's viewport where the viewport has room for it, and is centred in it where the
// viewport is narrower (kept on it where it is lower). CSS pixels are the design's 96 pixels per
// inch at every device pixel ratio, so the window is planned for the design's density and the
// browser scales it for the screen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/formerror.h"
#include "form/formmodel.h"
#include "tcontrol.h"

namespace breakeven {

class TForm : public TObject {
public:
    using Handler = std::function<void(TObject* sender)>;

    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // The control of this window numbered `id` in the page, or nullptr.
    const TControl* control(int id) const;
    const std::string& hintOf(int id) const;

    // What the page reports, in the window's terms.
    void click(int id);
    void focusNext(bool backwards);
    void focused(int id);
    // The window is active again (the page has the focus back, a box has closed): the focus goes
    // back to the control that had it, or to the first tab stop.
    void activate();
    void paste(int id, std::u16string_view text);
    // Places the window in the page's viewport as it now is.
    void place();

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
    [[noreturn]] static void missingComponent(const char* name);
    void focusByKeyboard(int id);

    FormDescription description_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::vector<std::unique_ptr<TControl>>
        controls_;  // in the order stored, numbered from firstId_
    int firstId_ = 0;
    int window_ = -1;  // the page's number of the window, once made
    std::map<int, Handler> clicks_;
    std::vector<int> tabOrder_;
    int lastFocus_ = -1;  // where the focus goes back to when the window is activated
};

}  // namespace breakeven
