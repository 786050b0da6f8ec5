#include "tform.h"

#include <exception>

#include "form/focusrules.h"
#include "form/formmodel.h"
#include "form/scaling.h"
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

struct FontSpec {
    std::wstring family;
    int pixelHeight;  // character height, positive
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

HFONT createFont(const FontSpec& spec) {
    LOGFONTW font{};
    font.lfHeight = -spec.pixelHeight;
    font.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = spec.italic;
    font.lfUnderline = spec.underline;
    font.lfStrikeOut = spec.strikeOut;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    spec.family.copy(font.lfFaceName, LF_FACESIZE - 1);
    HFONT handle = CreateFontIndirectW(&font);
    if (!handle) fail("cannot create the font " + toUtf8(spec.family));
    return handle;
}

// The height of "0" in `font`, and the size `text` takes in it on one line.
SIZE textExtent(HFONT font, std::wstring_view text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    size.cx = rect.right - rect.left;
    size.cy = rect.bottom - rect.top;
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size;
}

int textHeight(HFONT font) {
    return textExtent(font, L"0").cy;
}

int screenDensity() {
    HDC dc = GetDC(nullptr);
    const int density = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return density > 0 ? density : 96;
}

FontSpec withDescription(FontSpec spec, const FontDescription& description, int density) {
    if (description.family) spec.family = toWide(*description.family);
    if (description.pointSize) spec.pixelHeight = MulDiv(*description.pointSize, density, 72);
    if (description.bold) spec.bold = *description.bold;
    if (description.italic) spec.italic = *description.italic;
    if (description.underline) spec.underline = *description.underline;
    if (description.strikeOut) spec.strikeOut = *description.strikeOut;
    return spec;
}

bool isEdit(HWND window) {
    wchar_t className[8] = {};
    GetClassNameW(window, className, 8);
    return lstrcmpiW(className, L"Edit") == 0;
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

    static LRESULT handle(TForm& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_NEXTDLGCTL:  // Tab and Shift+Tab, from the message loop's dialog keys
                if (LOWORD(lParam))
                    form.focusByKeyboard(reinterpret_cast<HWND>(wParam));
                else
                    form.focusNext(wParam != 0);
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
            case WM_CLOSE:
                DestroyWindow(window);
                return 0;
            case WM_DESTROY:
                PostQuitMessage(0);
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
    const FormDescription form = readFormDescription(description);
    requireBoundHandlers(form, [this](std::string_view name) { return handlers_.contains(name); });

    const int density = screenDensity();
    FontSpec windowFont =
        withDescription({L"MS Sans Serif", MulDiv(8, density, 72)}, form.font, density);
    if (form.fontHeight) {
        const int pointSize = form.font.pointSize.value_or(8);
        windowFont.pixelHeight =
            scaledFontPixelHeight(-*form.fontHeight, pointSize, form.pixelsPerInch, density);
    }
    HFONT font = createFont(windowFont);
    fonts_.push_back(font);
    const LayoutScale scale{textHeight(font), form.textHeight};

    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (form.minimizeButton) style |= WS_MINIMIZEBOX;
    if (form.maximizeButton) style |= WS_MAXIMIZEBOX;
    if (form.resizable) style |= WS_THICKFRAME;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    RECT frame{0, 0, scale(form.client.width), scale(form.client.height)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    Rect place{form.position.x, form.position.y, frame.right - frame.left,
               frame.bottom - frame.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromPoint({place.x, place.y}, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        const Point kept = keptOnScreen(
            place, {work.left, work.top, work.right - work.left, work.bottom - work.top});
        place.x = kept.x;
        place.y = kept.y;
    }

    const std::wstring className = toWide(form.formClass);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormWindow::procedure;
    windowClass.hInstance = instance();
    windowClass.hIcon = LoadIconW(instance(), L"MAINICON");
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance(), L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        fail("cannot register the window class " + form.formClass);

    HWND owner = Application ? Application->handle() : nullptr;
    if (!CreateWindowExW(exStyle, className.c_str(), toWide(form.caption).c_str(), style, place.x,
                         place.y, place.width, place.height, owner, nullptr, instance(), this))
        fail("cannot create the window " + form.name);

    std::map<std::string, HWND, std::less<>> byName;
    int id = firstControlId;
    for (const ControlDescription& c : form.controls) {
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
        HFONT controlFont = font;
        if (c.font != FontDescription{} || c.fontHeight) {
            FontSpec own = withDescription(windowFont, c.font, density);
            if (c.fontHeight) own.pixelHeight = scale(-*c.fontHeight);
            controlFont = createFont(own);
            fonts_.push_back(controlFont);
        }
        const std::wstring text = toWide(c.text);
        const Rect r = c.geometry;
        int width = scale(r.width);
        int height = scale(r.height);
        if (c.kind == ControlKind::Label) {
            const SIZE extent = textExtent(controlFont, text);
            width = extent.cx;
            height = extent.cy;
        } else if (c.kind == ControlKind::Edit && !scale.isIdentity()) {
            // Border and margins stay as designed; the text part follows the font.
            height = textHeight(controlFont) + (r.height - form.textHeight);
        }
        HWND control = CreateWindowExW(
            controlExStyle, kind, text.c_str(), controlStyle, scale(r.x), scale(r.y), width, height,
            handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance(), nullptr);
        if (!control) fail("cannot create the control " + c.name);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont), FALSE);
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
