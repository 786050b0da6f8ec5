#include "hints.h"

#include <algorithm>

#include "classiclook.h"
#include "systemmetrics.h"
#include "tform.h"
#include "widetext.h"
#include "win32.h"

#include <commctrl.h>  // after <windows.h>, which it needs

namespace breakeven {

namespace {

bool ownWindow(HWND window) {
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

TTTOOLINFOW toolOf(HWND owner) {
    TTTOOLINFOW tool{};
    // The size common controls 5 know: they refuse a tool of the size that version 6 added.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = 1;
    return tool;
}

}  // namespace

Hints::~Hints() {
    if (tip_) DestroyWindow(tip_);
    if (font_) DeleteObject(static_cast<HFONT>(font_));
}

void Hints::observe(const MSG& message, const TForm& form) {
    switch (message.message) {
        case WM_MOUSEMOVE: {
            if (message.hwnd == tip_) return;
            if (message.hwnd != tracked_) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, message.hwnd, 0};
                TrackMouseEvent(&track);
                tracked_ = message.hwnd;
            }
            owner_ = form.handle();
            density_ = form.density();
            const std::string& hint = form.hintOf(message.hwnd);
            const HintControl control = hint.empty() ? nullptr : message.hwnd;
            apply(machine_.pointerMoved(control, hint, {message.pt.x, message.pt.y}));
            break;
        }
        case WM_NCMOUSEMOVE:
            apply(machine_.pointerMoved(nullptr, {}, {message.pt.x, message.pt.y}));
            break;
        case WM_MOUSELEAVE: {
            if (message.hwnd == tracked_) tracked_ = nullptr;
            POINT pointer{};
            GetCursorPos(&pointer);
            if (!ownWindow(WindowFromPoint(pointer))) apply(machine_.pointerLeft());
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_MOUSEWHEEL:
            apply(machine_.keyOrButton());
            break;
        default:
            break;
    }
}

void Hints::timerExpired() {
    KillTimer(timerWindow_, timerId);
    apply(machine_.timerExpired(GetActiveWindow() != nullptr));
}

void Hints::apply(const HintDecisions& decisions) {
    if (decisions.stopTimer) KillTimer(timerWindow_, timerId);
    if (decisions.hide && tip_) {
        TTTOOLINFOW tool = toolOf(owner_);
        SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
    if (decisions.show) showTip(*decisions.show);
    if (decisions.startTimer) SetTimer(timerWindow_, timerId, *decisions.startTimer, nullptr);
}

void Hints::showTip(const HintShow& show) {
    if (!owner_) return;
    if (!tip_) {
        if (!loadCommonControls()) return;
        // No "&" prefixes: the hint is shown as the plain text it is.
        tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        if (!tip_) return;
        drawClassic(tip_);
        TTTOOLINFOW tool = toolOf(owner_);
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // The system's colours for tips, read at each showing so that a change of them is followed
    // (the control's own default under Wine is white).
    SendMessageW(tip_, TTM_SETTIPBKCOLOR, GetSysColor(COLOR_INFOBK), 0);
    SendMessageW(tip_, TTM_SETTIPTEXTCOLOR, GetSysColor(COLOR_INFOTEXT), 0);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({show.pointer.x, show.pointer.y}, MONITOR_DEFAULTTONEAREST),
                    &monitor);
    const RECT screen = monitor.rcMonitor;
    // One line unless the hint is wider than the whole screen.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, screen.right - screen.left);

    if (density_ != fontDensity_) {
        if (HFONT font = systemFont(&NONCLIENTMETRICSW::lfStatusFont, density_)) {
            SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            if (font_) DeleteObject(static_cast<HFONT>(font_));
            font_ = font;
            fontDensity_ = density_;
        }
    }

    std::wstring text = toWide(show.text);
    TTTOOLINFOW tool = toolOf(owner_);
    tool.lpszText = text.data();
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_, TTM_TRACKPOSITION, 0,
                 MAKELPARAM(show.pointer.x, show.pointer.y + HintMachine::pointerHeight));
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));

    RECT shown{};
    GetWindowRect(tip_, &shown);
    // The control is as wide as its text measures; where the system draws a line of text wider
    // than it measures (Wine draws the longest hint about 1 % wider, its last two characters
    // cut off), the end would be cut. A little room to spare keeps it whole, within the screen's
    // width where the control kept within it.
    const int width = shown.right - shown.left;
    const int spare = std::max(2, (width + 49) / 50);
    const Size size{std::min(width + spare, std::max<int>(width, screen.right - screen.left)),
                    shown.bottom - shown.top};
    const Point place = placeHint(
        show.pointer, size,
        {screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top});
    SetWindowPos(tip_, HWND_TOPMOST, place.x, place.y, size.width, size.height,
                 SWP_NOACTIVATE | SWP_NOCOPYBITS);
    InvalidateRect(tip_, nullptr, TRUE);  // drawn anew at its width, not only the part added
}

}  // namespace breakeven
