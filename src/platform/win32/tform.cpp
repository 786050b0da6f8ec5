#include "tform.h"

#include <algorithm>
#include <exception>
#include <numeric>

#include "form/focusrules.h"
#include "form/formmodel.h"
#include "form/scaling.h"
#include "form/windowplan.h"
#include "gdifont.h"
#include "programicon.h"
#include "startuptrace.h"
#include "systemmetrics.h"
#include "tapplication.h"
#include "tbutton.h"
#include "tedit.h"
#include "tlabel.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {

namespace {

// Child control identifiers start above IDOK and IDCANCEL, which the dialog keys send.
constexpr int firstControlId = 100;

[[noreturn]] void fail(const std::string& message) {
    throw EFormError("Form description: " + message);
}

HINSTANCE instance() {
    return GetModuleHandleW(nullptr);
}

bool isEdit(HWND window) {
    wchar_t className[8] = {};
    GetClassNameW(window, className, 8);
    return lstrcmpiW(className, L"Edit") == 0;
}

// The window's frame for `plan`, of `style` and `exStyle` on a screen of `density`: at the
// top-left corner of `suggested` when given (a new density on another monitor), else at the
// designed place kept on its monitor.
Rect framePlace(const WindowPlan& plan, DWORD style, DWORD exStyle, int density,
                const RECT* suggested) {
    const RECT frame =
        frameAround({0, 0, plan.client.width, plan.client.height}, style, exStyle, density);
    Rect place{plan.position.x, plan.position.y, frame.right - frame.left,
               frame.bottom - frame.top};
    if (suggested) {
        place.x = suggested->left;
        place.y = suggested->top;
        return place;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromPoint({place.x, place.y}, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        const Point kept = keptOnScreen(
            place, {work.left, work.top, work.right - work.left, work.bottom - work.top});
        place.x = kept.x;
        place.y = kept.y;
    }
    return place;
}

// The order the controls are made in, which is their z-order (each control made goes below those
// made before it): the description's, with each label that has a buddy just before it. A screen
// reader names a control that has no name of its own (an edit box) by the label just before it in
// the z-order; labels take no focus, and the tab order is the description's own, so neither
// changes. Made in this order, no control need be moved in the z-order afterwards.
std::vector<std::size_t> creationOrder(const FormDescription& form) {
    const std::size_t count = form.controls.size();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t label = 0; label < count; ++label) {
        const std::string& buddy = form.controls[label].buddy;
        if (buddy.empty()) continue;
        const auto named = std::ranges::find(form.controls, buddy, &ControlDescription::name);
        const auto box = static_cast<std::size_t>(named - form.controls.begin());
        if (box == label || box == count) continue;
        std::erase(order, label);
        order.insert(std::ranges::find(order, box), label);
    }
    return order;
}

}  // namespace

// The window procedure: no C++ exception may unwind through the system's code that called it,
// so an error is kept for the message loop, which shows it once the message is finished.
struct FormWindow {
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* form =
                static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            form->handle_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        }
        auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!form) return DefWindowProcW(window, message, wParam, lParam);
        try {
            return handle(*form, window, message, wParam, lParam);
        } catch (...) {
            if (Application) Application->keepError(std::current_exception());
            return 0;
        }
    }

    // Where the focus goes when the dialog keys name `control`: a tab stop takes it, a label
    // passes it to the box it names (the arrows on the button reach the label before the box),
    // anything else leaves it where it is (nullptr).
    static HWND tabStopFor(const TForm& form, HWND control) {
        const auto isStop = [&](HWND w) { return std::ranges::count(form.tabOrder_, w) > 0; };
        if (isStop(control)) return control;
        for (std::size_t i = 0; i < form.controls_.size(); ++i) {
            if (form.controls_[i]->handle() != control) continue;
            const std::string& buddy = form.description_.controls[i].buddy;
            for (const auto& other : form.controls_) {
                if (!buddy.empty() && other->name() == buddy && isStop(other->handle()))
                    return other->handle();
            }
        }
        return nullptr;
    }

    static LRESULT handle(TForm& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_NEXTDLGCTL:  // Tab and Shift+Tab, from the message loop's dialog keys
                if (!LOWORD(lParam)) {
                    form.focusNext(wParam != 0);
                } else if (HWND stop = tabStopFor(form, reinterpret_cast<HWND>(wParam))) {
                    form.focusByKeyboard(stop);
                }
                return 0;
            case WM_COMMAND:
                if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
                    form.click(reinterpret_cast<HWND>(lParam));
                } else if (LOWORD(wParam) == IDOK) {
                    // Enter: it clicks a focused button; there is no default button.
                    HWND focus = GetFocus();
                    if (form.clicks_.contains(focus)) form.click(focus);
                }
                return 0;
            case WM_ACTIVATE:
                if (LOWORD(wParam) == WA_INACTIVE) {
                    HWND focus = GetFocus();
                    if (focus && IsChild(window, focus)) form.lastFocus_ = focus;
                } else if (!HIWORD(wParam)) {
                    HWND target = form.lastFocus_;
                    if (!target && !form.tabOrder_.empty()) target = form.tabOrder_.front();
                    if (target) {
                        SetFocus(target);
                        if (isEdit(target) && selectsAllOnEntry(FocusEntry::WindowActivation))
                            SendMessageW(target, EM_SETSEL, 0, -1);
                    }
                }
                return 0;
            case WM_ACTIVATEAPP:
                if (!wParam && Application) Application->applicationDeactivated();
                break;
            case WM_GETFONT:  // the window font, which the controls without their own share
                return reinterpret_cast<LRESULT>(form.fonts_.empty() ? nullptr
                                                                     : form.fonts_.front());
            case WM_CTLCOLORSTATIC: {
                // Read-only boxes in the colours of the editable ones, not greyed like labels.
                HWND control = reinterpret_cast<HWND>(lParam);
                if (isEdit(control)) {
                    HDC dc = reinterpret_cast<HDC>(wParam);
                    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
                }
                break;
            }
            case WM_SYSCOMMAND:
                if ((wParam & 0xFFF0) == SC_MINIMIZE && Application) {
                    Application->minimize();
                    return 0;
                }
                break;
            case WM_SETTINGCHANGE:
                if (Application) Application->settingsChanged();
                break;
            case WM_DPICHANGED:  // moved to a monitor of another density, or its density changed
                form.layOut(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
                return 0;
            case WM_CLOSE:
                DestroyWindow(window);
                return 0;
            case WM_DESTROY:
                // The program ends with its main window; another form closes alone.
                if (!Application || Application->mainForm() == &form) PostQuitMessage(0);
                return 0;
            case WM_NCDESTROY:
                form.handle_ = nullptr;
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                break;
            default:
                break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

TForm::TForm() = default;

TForm::~TForm() {
    if (handle_) DestroyWindow(handle_);
    for (void* font : fonts_) DeleteObject(static_cast<HFONT>(font));
}

const TControl* TForm::controlOf(HWND window) const {
    for (const auto& control : controls_) {
        if (control->handle() == window) return control.get();
    }
    return nullptr;
}

const std::string& TForm::hintOf(HWND window) const {
    static const std::string none;
    const auto found = hints_.find(window);
    return found == hints_.end() ? none : found->second;
}

void TForm::bindHandler(std::string_view name, Handler handler) {
    handlers_.insert_or_assign(std::string(name), std::move(handler));
}

void TForm::missingComponent(const char* name) {
    fail(std::string("no control named ") + name + " of the expected kind");
}

void TForm::loadFormResource(std::string_view unitName) {
    const std::wstring name = toWide(unitName);
    HRSRC resource = FindResourceW(instance(), name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = resource ? LoadResource(instance(), resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) fail("the resource " + std::string(unitName) + " is missing");
    loadForm(
        std::string_view(static_cast<const char*>(bytes), SizeofResource(instance(), resource)));
}

void TForm::loadForm(std::string_view description) {
    description_ = readFormDescription(description);
    startupStep("description");
    const FormDescription& form = description_;
    requireBoundHandlers(form, [this](std::string_view name) { return handlers_.contains(name); });

    // The controls are not clipped from the window's background, as in a dialog: the background
    // is erased once, under them too, when the window is shown. Clipped, the system erases each
    // control's part apart as the window is shown (under Wine a visible region and an update
    // region asked of its server for every control).
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (form.minimizeButton) style |= WS_MINIMIZEBOX;
    if (form.maximizeButton) style |= WS_MAXIMIZEBOX;
    if (form.resizable) style |= WS_THICKFRAME;

    const std::wstring className = toWide(form.formClass);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormWindow::procedure;
    windowClass.hInstance = instance();
    windowClass.hIcon = programIcons().large;
    windowClass.hIconSm = programIcons().small;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        fail("cannot register the window class " + form.formClass);

    // The window and its controls are made at their planned places and sizes: moving them
    // afterwards costs as much again. The plan is for the density the system gives its screens;
    // on a monitor of another density, known only once the window is on it, it is made anew.
    int density = densityOf(nullptr);
    WindowPlan plan = planWindow(form, density, GdiTextMetrics());
    constexpr DWORD exStyle = WS_EX_CONTROLPARENT;
    const Rect place = framePlace(plan, style, exStyle, density, nullptr);
    startupStep("plan");
    HWND owner = Application ? Application->handle() : nullptr;
    if (!CreateWindowExW(exStyle, className.c_str(), toWide(form.caption).c_str(), style, place.x,
                         place.y, place.width, place.height, owner, nullptr, instance(), this))
        fail("cannot create the window " + form.name);
    startupStep("window");
    const bool densityKept = densityOf(handle_) == density;
    if (!densityKept) {
        density = densityOf(handle_);
        plan = planWindow(form, density, GdiTextMetrics());
    }

    std::vector<HWND> made(form.controls.size());
    for (const std::size_t i : creationOrder(form)) {
        const ControlDescription& c = form.controls[i];
        const Rect& r = plan.controls[i].rect;
        const wchar_t* kind = L"STATIC";
        DWORD controlStyle = WS_CHILD | WS_VISIBLE;
        DWORD controlExStyle = 0;
        switch (c.kind) {
            case ControlKind::Label:
                controlStyle |= SS_LEFT | SS_NOPREFIX | SS_NOTIFY;
                break;
            case ControlKind::Edit:
                kind = L"EDIT";
                controlStyle |= WS_TABSTOP | ES_AUTOHSCROLL | (c.readOnly ? ES_READONLY : 0);
                controlExStyle = WS_EX_CLIENTEDGE;
                break;
            case ControlKind::Button:
                kind = L"BUTTON";
                controlStyle |= WS_TABSTOP | BS_PUSHBUTTON;
                break;
        }
        const auto id = static_cast<INT_PTR>(firstControlId + i);
        made[i] = CreateWindowExW(controlExStyle, kind, toWide(c.text).c_str(), controlStyle, r.x,
                                  r.y, r.width, r.height, handle_, reinterpret_cast<HMENU>(id),
                                  instance(), nullptr);
        if (!made[i]) fail("cannot create the control " + c.name);
    }

    std::map<std::string, HWND, std::less<>> byName;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const ControlDescription& c = form.controls[i];
        HWND control = made[i];
        byName.emplace(c.name, control);
        if (!c.hint.empty()) hints_.emplace(control, c.hint);
        switch (c.kind) {
            case ControlKind::Label:
                controls_.push_back(std::make_unique<TLabel>(control, c.name));
                break;
            case ControlKind::Edit:
                controls_.push_back(std::make_unique<TEdit>(control, c.name));
                break;
            case ControlKind::Button:
                controls_.push_back(std::make_unique<TButton>(control, c.name));
                break;
        }
    }

    for (const std::string& name : form.tabOrder) tabOrder_.push_back(byName.at(name));
    for (const ClickHandler& h : form.clickHandlers) {
        TObject* sender = component<TButton>(h.control.c_str());
        clicks_.emplace(byName.at(h.control), [run = handlers_.find(h.handler)->second,
                                               sender](TObject*) { run(sender); });
    }
    startupStep("controls");

    applyPlan(plan, density, nullptr, false, !densityKept);
    startupStep("layout");
}

void TForm::layOut(int density, const void* suggestedFrame) {
    applyPlan(planWindow(description_, density, GdiTextMetrics()), density, suggestedFrame, true,
              true);
}

void TForm::applyPlan(const WindowPlan& plan, int density, const void* suggestedFrame,
                      bool moveControls, bool placeFrame) {
    const FormDescription& form = description_;
    density_ = density;

    // One GDI font for each font of the plan, the window's first: WM_GETFONT's answer.
    std::vector<FontSpec> specs{plan.windowFont};
    std::vector<GdiFont> fonts;
    fonts.reserve(form.controls.size() + 1);  // no move: the controls' fonts are pointed at
    fonts.emplace_back(plan.windowFont);
    const bool redraw = IsWindowVisible(handle_);
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const PlannedControl& planned = plan.controls[i];
        const auto index =
            static_cast<std::size_t>(std::ranges::find(specs, planned.font) - specs.begin());
        if (index == specs.size()) {
            specs.push_back(planned.font);
            fonts.emplace_back(planned.font);
        }
        const GdiFont& font = fonts[index];
        HWND control = controls_[i]->handle();
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), redraw);
        if (!moveControls) continue;
        const Rect& r = planned.rect;
        // A hidden window is drawn whole when shown: moving its controls need not draw anything,
        // which saves a good part of the start-up's time.
        const UINT quiet = redraw ? 0 : SWP_NOREDRAW | SWP_NOCOPYBITS;
        SetWindowPos(control, nullptr, r.x, r.y, r.width, r.height,
                     SWP_NOZORDER | SWP_NOACTIVATE | quiet);
    }
    for (void* font : fonts_) DeleteObject(static_cast<HFONT>(font));
    fonts_.clear();
    for (GdiFont& font : fonts) fonts_.push_back(font.release());

    if (placeFrame) {
        const Rect place =
            framePlace(plan, static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE)),
                       static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE)), density,
                       static_cast<const RECT*>(suggestedFrame));
        SetWindowPos(handle_, nullptr, place.x, place.y, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A system that keeps the frame's metrics of another density (Wine does) gets the client
    // area it needs by the difference.
    RECT client{};
    GetClientRect(handle_, &client);
    const int missingWidth = plan.client.width - client.right;
    const int missingHeight = plan.client.height - client.bottom;
    if (missingWidth != 0 || missingHeight != 0) {
        RECT frame{};
        GetWindowRect(handle_, &frame);
        SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left + missingWidth,
                     frame.bottom - frame.top + missingHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
    if (redraw) InvalidateRect(handle_, nullptr, TRUE);
}

void TForm::focusNext(bool backwards) {
    if (tabOrder_.empty()) return;
    const HWND focus = GetFocus();
    std::size_t at = tabOrder_.size();
    for (std::size_t i = 0; i < tabOrder_.size(); ++i) {
        if (tabOrder_[i] == focus) at = i;
    }
    const std::size_t count = tabOrder_.size();
    std::size_t next = 0;
    if (at == count)
        next = backwards ? count - 1 : 0;
    else
        next = backwards ? (at + count - 1) % count : (at + 1) % count;
    focusByKeyboard(tabOrder_[next]);
}

void TForm::focusByKeyboard(HWND control) {
    SetFocus(control);
    if (isEdit(control) && selectsAllOnEntry(FocusEntry::Keyboard))
        SendMessageW(control, EM_SETSEL, 0, -1);
}

void TForm::click(HWND control) {
    const auto found = clicks_.find(control);
    if (found != clicks_.end()) found->second(nullptr);
}

}  // namespace breakeven
