/*
 * Builds a window from its description and then answers the page's events for it. Handlers must be
 * bound before loading, which checks them, plans the layout, creates the window and its controls,
 * links labels and clicks, and finally places everything. Controls, their descriptions and their
 * planned rectangles share one order, so an id minus firstId_ indexes them. Clicks go through a
 * map filled while loading, and lastFocus_ ties tabbing, focus reports and activation together.
 */
#include "tform.h"

#include <algorithm>

#include "browser.h"
#include "form/focusrules.h"
#include "form/pasterule.h"
#include "form/scaling.h"
#include "form/windowplan.h"
#include "resources.h"
#include "tbutton.h"
#include "tedit.h"
#include "tlabel.h"
#include "utf16.h"

namespace breakeven {

namespace {

[[noreturn]] void fail(const std::string& message) {
    throw EFormError("Form description: " + message);
}

// A CSS font for the font the plan asks for; the browser's generic face only where the face it
// said it has is gone.
std::string cssFont(const FontSpec& font) {
    std::string css;
    if (font.italic) css += "italic ";
    if (font.bold) css += "bold ";
    // Style and weight must precede the size in a CSS font, giving for example: italic bold 13px
    // "Name", sans-serif.
    css += std::to_string(font.pixelHeight) + "px \"";
    for (char c : font.family) {
        // A quote or backslash in the family name would otherwise end or alter the quoted CSS
        // string.
        if (c == '"' || c == '\\') css += '\\';
        css += c;
    }
    return css + "\", sans-serif";
}

// The browser's own text metrics: the canvas's measure of a line of text, ink included.
class BrowserTextMetrics : public TextMetrics {
public:
    bool hasFamily(std::string_view family) const override {
        return web_font_available(std::string(family).c_str()) != 0;
    }
    Size textSize(const FontSpec& font, std::string_view utf8) const override {
        const std::string css = cssFont(font);
        const std::string text(utf8);
        return {web_text_width(css.c_str(), text.c_str()),
                web_text_height(css.c_str(), text.c_str())};
    }
};

// CSS pixels are 96 to the inch at every device pixel ratio: the browser scales them for the
// screen, so the window is planned for the design's density.
constexpr int cssPixelsPerInch = 96;

// The next free control number of the page: each window's controls take the numbers after those
// of the windows made before it.
int nextControlId = 0;

}  // namespace

TForm::TForm() = default;
TForm::~TForm() {
    // window_ stays -1 until the page has made the window, so a form that failed earlier destroys
    // nothing.
    if (window_ >= 0) web_window_destroy(window_);
}

const TControl* TForm::control(int id) const {
    // With firstId_ 5 and three controls, id 7 gives index 2, while 4 gives -1 and 8 gives 3, both
    // answered with nullptr.
    const int index = id - firstId_;
    if (index < 0 || static_cast<std::size_t>(index) >= controls_.size()) return nullptr;
    return controls_[static_cast<std::size_t>(index)].get();
}

const std::string& TForm::hintOf(int id) const {
    // Static because a reference is returned: it must outlive the call when the id is not this
    // window's.
    static const std::string none;
    if (!control(id)) return none;
    return description_.controls[static_cast<std::size_t>(id - firstId_)].hint;
}

void TForm::bindHandler(std::string_view name, Handler handler) {
    // Binding a name again replaces its earlier handler, but clicks already wired by loadForm keep
    // the copy they took.
    handlers_.insert_or_assign(std::string(name), std::move(handler));
}

void TForm::missingComponent(const char* name) {
    fail(std::string("no control named ") + name + " of the expected kind");
}

void TForm::loadFormResource(std::string_view unitName) {
    const std::string_view bytes = resources::formDescription(unitName);
    if (bytes.empty()) fail("the resource " + std::string(unitName) + " is missing");
    loadForm(bytes);
}

void TForm::loadForm(std::string_view description) {
    // Kept as a member because hintOf() and place() read it long after loading.
    description_ = readFormDescription(description);
    const FormDescription& form = description_;
    // Checked before anything is made on the page; the click wiring below dereferences its handler
    // lookup without a test and relies on this.
    requireBoundHandlers(form, [this](std::string_view name) { return handlers_.contains(name); });

    const WindowPlan plan = planWindow(form, cssPixelsPerInch, BrowserTextMetrics());
    window_ = web_window_create(form.caption.c_str(), plan.client.width, plan.client.height,
                                cssFont(plan.windowFont).c_str());
    // The whole range is taken at once: after a window with five controls (0 to 4), the next
    // starts at 5. Numbers are not given out again when a window goes.
    firstId_ = nextControlId;
    nextControlId += static_cast<int>(form.controls.size());

    std::map<std::string, int, std::less<>> idOf;
    for (const ControlDescription& c : form.controls) {
        const int id = firstId_ + static_cast<int>(controls_.size());
        idOf.emplace(c.name, id);
        switch (c.kind) {
            case ControlKind::Label:
                controls_.push_back(std::make_unique<TLabel>(id, c.name));
                web_control_create(window_, id, browserLabel, c.name.c_str(), c.text.c_str(), 0);
                break;
            case ControlKind::Edit:
                controls_.push_back(std::make_unique<TEdit>(id, c.name, c.readOnly));
                web_control_create(window_, id, browserEdit, c.name.c_str(), c.text.c_str(),
                                   c.readOnly);
                break;
            case ControlKind::Button:
                controls_.push_back(std::make_unique<TButton>(id, c.name));
                web_control_create(window_, id, browserButton, c.name.c_str(), c.text.c_str(), 0);
                break;
        }
    }
    // A second pass, since a label may name a buddy stored after it, whose id is known only once
    // every control exists.
    for (const ControlDescription& c : form.controls) {
        const int id = idOf.at(c.name);
        const int named = c.buddy.empty() ? -1 : idOf.at(c.buddy);
        if (named >= 0) web_control_name_by(named, id);
        if (!c.hint.empty()) web_control_set_hint(id, named, c.hint.c_str());
    }

    for (const std::string& name : form.tabOrder) tabOrder_.push_back(idOf.at(name));
    for (const ClickHandler& h : form.clickHandlers) {
        // Throws EFormError when the named control is not a button. The pointer stays good while
        // the form lives, as controls_ owns the object.
        TObject* sender = component<TButton>(h.control.c_str());
        // The wrapper ignores the argument it is called with and passes the button as sender,
        // which is why click() can hand over nullptr.
        clicks_.emplace(idOf.at(h.control), [run = handlers_.find(h.handler)->second,
                                             sender](TObject*) { run(sender); });
    }
    for (std::size_t i = 0; i < plan.controls.size(); ++i) {
        const PlannedControl& planned = plan.controls[i];
        const Rect& r = planned.rect;
        web_control_place(firstId_ + static_cast<int>(i), r.x, r.y, r.width, r.height,
                          cssFont(planned.font).c_str());
    }
    place();
}

void TForm::place() {
    if (window_ < 0) return;
    const Rect frame{description_.position.x, description_.position.y,
                     web_window_outer_width(window_), web_window_outer_height(window_)};
    const Rect viewport{0, 0, web_viewport_width(), web_viewport_height()};
    Point at = keptOnScreen(frame, viewport);
    // For a viewport 800 wide, a frame at 300 of width 600 would reach 900, so it moves to 100. A
    // frame 1000 wide gives -100, raised to 0 so that its left edge stays visible.
    if (frame.x + frame.width > viewport.width)
        at.x = std::max(0, (viewport.width - frame.width) / 2);
    web_window_move(window_, at.x, at.y);
}

void TForm::click(int id) {
    const auto found = clicks_.find(id);
    if (found != clicks_.end()) found->second(nullptr);
}

void TForm::focusNext(bool backwards) {
    if (tabOrder_.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), lastFocus_) - tabOrder_.begin();
    std::ptrdiff_t next = 0;
    // The last focus may be no tab stop, or -1 before any focus: then Tab enters at the first stop
    // and Shift+Tab at the last.
    if (at == count)
        next = backwards ? count - 1 : 0;
    else
        next = backwards ? (at + count - 1) % count : (at + 1) % count;
    focusByKeyboard(tabOrder_[static_cast<std::size_t>(next)]);
}

void TForm::focusByKeyboard(int id) {
    // Recorded here as well as in focused(), so the next step starts from this control without
    // waiting for the page's report.
    lastFocus_ = id;
    web_focus(id,
              dynamic_cast<const TEdit*>(control(id)) && selectsAllOnEntry(FocusEntry::Keyboard));
}

void TForm::focused(int id) {
    if (control(id)) lastFocus_ = id;
}

void TForm::activate() {
    int target = lastFocus_;
    // Without an earlier focus the first tab stop is used; a window with neither leaves the page's
    // focus alone.
    if (!control(target) && !tabOrder_.empty()) target = tabOrder_.front();
    if (!control(target)) return;
    lastFocus_ = target;
    web_focus(target, dynamic_cast<const TEdit*>(control(target)) &&
                          selectsAllOnEntry(FocusEntry::WindowActivation));
}

void TForm::paste(int id, std::u16string_view text) {
    // The cast gives nullptr for labels, buttons and ids of other windows, so a paste there is
    // dropped.
    const auto* edit = dynamic_cast<const TEdit*>(control(id));
    if (!edit || edit->readOnly()) return;
    web_edit_insert(id, toUtf8(pastedLine(text)).c_str());
}

}  // namespace breakeven
