#include "tapplication.h"

#include <cstdint>
#include <vector>

#include "core/errors.h"
#include "core/messages.h"
#include "core/title.h"
#include "decimalseparator.h"
#include "form/usertext.h"
#include "hints.h"
#include "messagebox.h"
#include "programicon.h"
#include "startuptrace.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {

TApplication* Application = nullptr;

namespace {

constexpr wchar_t windowClassName[] = L"TApplication";

std::wstring executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // truncated: long paths are allowed
    }
}

std::wstring fileNameOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// While a box is open every visible and enabled window of the program is disabled; afterwards
// they are enabled again and the window that was active is activated again, which gives the
// focus back to the control that had it.
class DisabledWindows {
public:
    DisabledWindows() : active_(GetActiveWindow()) {
        EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&windows_));
        for (HWND window : windows_) EnableWindow(window, FALSE);
    }
    ~DisabledWindows() {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) EnableWindow(*it, TRUE);
        if (active_ && IsWindow(active_)) SetActiveWindow(active_);
    }
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    static BOOL CALLBACK collect(HWND window, LPARAM list) {
        if (IsWindowVisible(window) && IsWindowEnabled(window))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    }

    HWND active_;
    std::vector<HWND> windows_;
};

}  // namespace

// The hidden application window: the taskbar button, its menu and the restoring of the program.
struct ApplicationWindow {
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (!Application) return DefWindowProcW(window, message, wParam, lParam);
        try {
            return handle(*Application, window, message, wParam, lParam);
        } catch (...) {
            Application->keepError(std::current_exception());
            return 0;
        }
    }

    static LRESULT handle(TApplication& application, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam) {
        // A re-created taskbar (Explorer restarted) may come with changed settings too.
        static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
        if (taskbarCreated != 0 && message == taskbarCreated) {
            application.settingsChanged();
            return 0;
        }
        switch (message) {
            case WM_TIMER:
                if (wParam == Hints::timerId) application.hints_->timerExpired();
                return 0;
            case WM_SYSCOMMAND:
                switch (wParam & 0xFFF0) {
                    case SC_CLOSE:  // Close in the taskbar button's menu closes the window
                        if (TForm* form = application.mainForm(); form && form->handle())
                            PostMessageW(form->handle(), WM_CLOSE, 0, 0);
                        return 0;
                    case SC_MINIMIZE:
                        application.minimize();
                        return 0;
                    case SC_RESTORE: {
                        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
                        application.restore();
                        return result;
                    }
                    default:
                        break;
                }
                break;
            case WM_ACTIVATE:
                // The taskbar button activates this window: the main window takes over.
                if (LOWORD(wParam) != WA_INACTIVE && !application.minimized_) {
                    if (TForm* form = application.mainForm();
                        form && form->handle() && IsWindowEnabled(form->handle()))
                        SetActiveWindow(form->handle());
                    return 0;
                }
                break;
            case WM_SIZE:
                // A shell may restore the button's window without a system command.
                if (wParam != SIZE_MINIMIZED) application.restore();
                break;
            case WM_ACTIVATEAPP:
                if (!wParam) application.applicationDeactivated();
                break;
            case WM_SETTINGCHANGE:
                application.settingsChanged();
                break;
            case WM_CLOSE:
                return 0;  // the program ends with its main window
            default:
                break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

TApplication::TApplication(int& /*argc*/, char** /*argv*/) {
    startupStep("main");
    Application = this;
    decimalSeparator_ = userDecimalSeparator();
    title_ = applicationTitle(toUtf8(executablePath()));
    startupStep("locale+title");

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ApplicationWindow::procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = programIcons().large;
    windowClass.hIconSm = programIcons().small;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = windowClassName;
    RegisterClassExW(&windowClass);
    // Zero size in the middle of the screen: only its taskbar button is seen.
    handle_ = CreateWindowExW(0, windowClassName, toWide(title_).c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                              0, 0, nullptr, nullptr, instance, nullptr);
    startupStep("appwindow");
    hints_ = std::make_unique<Hints>(handle_);
    startupStep("hints");
}

TApplication::~TApplication() {
    hints_.reset();
    forms_.clear();
    if (handle_) DestroyWindow(handle_);
    Application = nullptr;
}

void TApplication::startupFailed(std::exception_ptr error) {
    const auto [kind, message] = describeError(error);
    forms_.clear();
    // The module and the address within it of the code that created the window.
    const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
    const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    const std::string module = toUtf8(fileNameOf(executablePath()));
    const auto utf16 = [](std::string_view part) { return toUtf16(toWide(part)); };
    const std::u16string text = utf16(startupErrorText(kind, module, caller - base, message));
    // The file name is the user's to choose and the message may quote a form description: both
    // are kept from reordering the text around them.
    const std::vector<TextSpan> userText =
        startupErrorUserText(text, utf16(kind), utf16(module), utf16(message));
    const IsolatedText shown = isolateUserText(text, userText);
    showMessageBox(nullptr, nullptr,
                   {L"Application Error", fromUtf16(shown.text), shown.added, BoxIcon::error});
    startupError_ = true;
}

int TApplication::run() {
    if (startupError_ || !mainForm() || !mainForm()->handle()) return 1;
    HWND form = mainForm()->handle();

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int asked =
        (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
    switch (asked) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            // Only the taskbar button; the window is shown when the program is restored.
            ShowWindow(handle_, SW_SHOWMINNOACTIVE);
            minimized_ = true;
            break;
        case SW_SHOWMAXIMIZED:
            ShowWindow(handle_, SW_SHOWNOACTIVATE);
            ShowWindow(form, SW_SHOWMAXIMIZED);
            restoreCommand_ = SW_SHOWMAXIMIZED;
            break;
        default:
            ShowWindow(handle_, SW_SHOWNOACTIVATE);
            ShowWindow(form, SW_SHOWNORMAL);
            SetForegroundWindow(form);
            break;
    }
    startupStep("shown");

    MSG message;
    bool traceIdle = startupTraced;
    for (;;) {
        if (traceIdle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            startupIdle();
            traceIdle = false;
        }
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
        if (TForm* main = mainForm(); main && main->handle()) hints_->observe(message, *main);
        if (isDialogMessage(message)) {
            showPendingErrors();
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        showPendingErrors();
    }
    return 0;
}

// The dialog keys (Tab, Shift+Tab, Enter) of whichever form the message is for.
bool TApplication::isDialogMessage(tagMSG& message) {
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        HWND form = forms_.at(i)->handle();
        if (form && IsDialogMessageW(form, &message)) return true;
    }
    return false;
}

void TApplication::keepError(std::exception_ptr error) {
    if (!pendingError_) pendingError_ = error;  // one message, one error: the first one raised
}

void TApplication::showPendingErrors() {
    while (pendingError_) {
        showError(describeError(std::exchange(pendingError_, nullptr)).message);
    }
}

void TApplication::showBox(const std::wstring& text, const std::vector<std::size_t>& added,
                           BoxIcon icon) {
    hints_->hide();
    DisabledWindows disabled;
    HWND over = mainForm() ? mainForm()->handle() : nullptr;
    showMessageBox(handle_, over, {toWide(title_), text, added, icon});
}

void TApplication::showMessage(std::string_view text) {
    showBox(toWide(text), {}, BoxIcon::none);
}

void TApplication::showError(std::string_view message) {
    // A pasted text echoed in the message is kept from reordering the program's words.
    const std::u16string text = toUtf16(toWide(errorBoxText(message)));
    const IsolatedText shown = isolateUserText(text, quotedText(text));
    showBox(fromUtf16(shown.text), shown.added, BoxIcon::error);
}

void TApplication::minimize() {
    if (minimized_) return;
    hints_->hide();
    if (TForm* form = mainForm(); form && form->handle()) {
        restoreCommand_ = IsZoomed(form->handle()) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        ShowWindow(form->handle(), SW_HIDE);
    }
    ShowWindow(handle_, SW_MINIMIZE);
    minimized_ = true;
}

void TApplication::restore() {
    if (!minimized_) return;
    minimized_ = false;
    if (TForm* form = mainForm(); form && form->handle()) {
        ShowWindow(form->handle(), restoreCommand_);
        SetForegroundWindow(form->handle());
    }
}

void TApplication::settingsChanged() {
    decimalSeparator_ = userDecimalSeparator();
}

void TApplication::applicationDeactivated() {
    hints_->deactivated();
}

}  // namespace breakeven
