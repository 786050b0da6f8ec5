#include "messagebox.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "classiclook.h"
#include "newerapi.h"
#include "shapedtext.h"
#include "systemmetrics.h"
#include "win32.h"

#include <commctrl.h>  // after <windows.h>, which it needs

namespace breakeven {

namespace {

// The text's id in a message box, where the programs that read boxes look for it.
constexpr int textId = 0xFFFF;

// One line of the wrapped text: its units from `start`, `length` of them, `width` pixels wide.
struct Line {
    std::size_t start = 0;
    std::size_t length = 0;
    int width = 0;
};

// How many units from the start of a text measured as `extents` fit within `widest` pixels,
// ending between characters.
std::size_t unitsWithin(const TextExtents& extents, int widest) {
    std::size_t fit = 0;
    for (std::size_t i = 0; i < extents.ends.size() && extents.ends[i] <= widest; ++i) {
        if (i + 1 == extents.ends.size() || extents.boundary[i + 1]) fit = i + 1;
    }
    return fit;
}

// The lines of `text` in the font selected into `dc`, at most `widest` pixels wide: each paragraph
// (ended by CR LF, LF or CR) broken after the last space that fits, or within a word longer than
// the line.
std::vector<Line> wrap(HDC dc, const std::wstring& text, int widest, int averageWidth) {
    const std::wstring_view all(text);
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find_first_of(L"\r\n", at);
        if (end == std::wstring::npos) end = text.size();
        std::size_t start = at;
        do {
            // Measured in pieces a line or two long, never the whole rest of a long paragraph:
            // shaping a long run of digits takes time that grows with the square of its length.
            std::size_t piece = std::min(
                end - start, static_cast<std::size_t>(2 * widest / std::max(1, averageWidth) + 16));
            TextExtents extents;
            std::size_t fit = 0;
            for (;;) {
                extents = measureText(dc, all.substr(start, piece));
                fit = unitsWithin(extents, widest);
                if (fit < piece || start + piece == end) break;
                piece = std::min(end - start, piece * 2);
            }
            std::size_t length = fit;
            std::size_t next = start + length;
            if (start + length < end) {
                // The last space of the line, or the one just after it (looked for within the
                // line only: a text without spaces is not searched back to its start each time).
                const std::size_t space = all.substr(start, length + 1).rfind(L' ');
                if (space != std::wstring_view::npos && space > 0) {
                    length = space;
                    next = start + space + 1;
                } else if (length == 0) {
                    // A character wider than the line has a line of its own.
                    length = 1;
                    while (length < extents.ends.size() && !extents.boundary[length]) ++length;
                    next = start + length;
                }
            }
            const int width = length == 0 ? 0 : extents.ends[length - 1];
            lines.push_back({start, length, std::min(width, widest)});
            start = next;
        } while (start < end);
        if (end == text.size()) break;
        at = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
        if (at == text.size()) break;  // a break at the end ends the last line, not another
    }
    return lines;
}

constexpr wchar_t textClass[] = L"BreakevenMessageText";

// `text` without the units at `marks` (in order).
std::wstring withoutMarks(const std::wstring& text, const std::vector<std::size_t>& marks) {
    std::wstring plain;
    plain.reserve(text.size());
    std::size_t nextMark = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (nextMark < marks.size() && marks[nextMark] == i) {
            ++nextMark;
            continue;
        }
        plain.push_back(text[i]);
    }
    return plain;
}

struct Box {
    const BoxMessage& message;
    // The message without the isolation marks: what is copied, and what the text control's own
    // text is, which screen readers and programs that read boxes get.
    const std::wstring plain;
    HWND over = nullptr;
    HFONT font = nullptr;
    HICON icon = nullptr;
    bool ownIcon = false;  // made for the box's density, not the system's shared one
    HWND text = nullptr;
    WNDPROC buttonProcedure = nullptr;
    std::vector<Line> lines;
    int lineHeight = 1;
    int top = 0;    // the first line in view
    int wheel = 0;  // the wheel's turn not yet scrolled by, in its units

    Box(const BoxMessage& m, HWND o) : message(m), plain(withoutMarks(m.text, m.added)), over(o) {}
    ~Box() {
        if (font) DeleteObject(font);
        if (icon && ownIcon) DestroyIcon(icon);
    }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    int linesInView() const {
        RECT client{};
        GetClientRect(text, &client);
        return std::max(1, static_cast<int>(client.bottom) / lineHeight);
    }

    void scrollTo(int line) {
        const int last = std::max(0, static_cast<int>(lines.size()) - linesInView());
        line = std::clamp(line, 0, last);
        if (line == top) return;
        top = line;
        SetScrollPos(text, SB_VERT, top, TRUE);
        InvalidateRect(text, nullptr, TRUE);
    }

    void scroll(int request) {
        const int page = linesInView();
        switch (request) {
            case SB_LINEUP:
                scrollTo(top - 1);
                break;
            case SB_LINEDOWN:
                scrollTo(top + 1);
                break;
            case SB_PAGEUP:
                scrollTo(top - page);
                break;
            case SB_PAGEDOWN:
                scrollTo(top + page);
                break;
            case SB_TOP:
                scrollTo(0);
                break;
            case SB_BOTTOM:
                scrollTo(static_cast<int>(lines.size()));
                break;
            default:
                break;
        }
    }

    // The whole message as it came, without the isolation marks.
    void copy(HWND window) const {
        if (!OpenClipboard(window)) return;
        EmptyClipboard();
        const std::size_t bytes = (plain.size() + 1) * sizeof(wchar_t);
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            void* target = GlobalLock(memory);
            if (target) {
                std::memcpy(target, plain.c_str(), bytes);
                GlobalUnlock(memory);
            }
            if (!target || !SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        }
        CloseClipboard();
    }
};

Box& boxOf(HWND control) {
    return *reinterpret_cast<Box*>(GetWindowLongPtrW(control, GWLP_USERDATA));
}

// The scroll-bar request that the key `key` makes of the text from the OK button, or -1.
int scrollRequest(WPARAM key) {
    switch (key) {
        case VK_PRIOR:
            return SB_PAGEUP;
        case VK_NEXT:
            return SB_PAGEDOWN;
        case VK_UP:
            return SB_LINEUP;
        case VK_DOWN:
            return SB_LINEDOWN;
        case VK_HOME:
            return SB_TOP;
        case VK_END:
            return SB_BOTTOM;
        default:
            return -1;
    }
}

// The OK button keeps the focus while its keys scroll the text, and copies the message.
LRESULT CALLBACK buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    Box& box = boxOf(button);
    switch (message) {
        case WM_GETDLGCODE:  // the arrows scroll instead of moving the focus
            return CallWindowProcW(box.buttonProcedure, button, message, wParam, lParam) |
                   DLGC_WANTARROWS;
        case WM_KEYDOWN:
            if (const int request = scrollRequest(wParam); request >= 0) {
                box.scroll(request);
                return 0;
            }
            if ((wParam == 'C' || wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0) {
                box.copy(button);
                return 0;
            }
            break;
        case WM_MOUSEWHEEL:
            return SendMessageW(box.text, message, wParam, lParam);
        default:
            break;
    }
    return CallWindowProcW(box.buttonProcedure, button, message, wParam, lParam);
}

void paintText(HWND window, Box& box) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ previous = SelectObject(dc, box.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    int y = 0;
    for (std::size_t i = static_cast<std::size_t>(box.top);
         i < box.lines.size() && y < client.bottom; ++i, y += box.lineHeight) {
        if (y + box.lineHeight <= paint.rcPaint.top || y >= paint.rcPaint.bottom) continue;
        const Line& line = box.lines[i];
        drawText(dc, 0, y, std::wstring_view(box.message.text).substr(line.start, line.length));
    }
    SelectObject(dc, previous);
    EndPaint(window, &paint);
}

// A fact of line `number` (the first in view for -1), or -1 past the last line.
template <typename Fact>
LRESULT lineOf(const Box& box, WPARAM number, Fact fact) {
    const std::size_t line =
        static_cast<int>(number) < 0 ? static_cast<std::size_t>(box.top) : number;
    return line < box.lines.size() ? static_cast<LRESULT>(fact(box.lines[line])) : -1;
}

// The text: drawn a line at a time, only the lines in view, however long the message.
LRESULT CALLBACK textProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!box) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT:
            paintText(window, *box);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painted with the text
        case WM_VSCROLL:
            if (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION) {
                SCROLLINFO info{};
                info.cbSize = sizeof info;
                info.fMask = SIF_TRACKPOS;
                GetScrollInfo(window, SB_VERT, &info);
                box->scrollTo(info.nTrackPos);
            } else {
                box->scroll(LOWORD(wParam));
            }
            return 0;
        case WM_MOUSEWHEEL: {
            box->wheel += GET_WHEEL_DELTA_WPARAM(wParam);
            UINT perNotch = 3;
            SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
            const int notches = box->wheel / WHEEL_DELTA;
            box->wheel -= notches * WHEEL_DELTA;
            box->scrollTo(box->top - notches * static_cast<int>(std::min(perNotch, 1000u)));
            return 0;
        }
        case EM_GETFIRSTVISIBLELINE:  // as an edit control answers them, for programs that read
            return box->top;          // boxes
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(box->lines.size());
        case EM_LINEINDEX:  // of the text as shown, isolation marks included
            return lineOf(*box, wParam, [](const Line& line) { return line.start; });
        case EM_LINELENGTH:  // by the line's number, unlike an edit control's
            return lineOf(*box, wParam, [](const Line& line) { return line.length; });
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND createChild(HWND dialog, const wchar_t* kind, const wchar_t* text, DWORD style, int id,
                 HFONT font, void* data = nullptr) {
    HWND child = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), data);
    if (!child) return nullptr;
    drawClassic(child);
    if (font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// The system's icon `name` drawn for `size` pixels (common controls 6 on Vista on, looked up since
// not every import library has it).
bool loadScaledIcon(const wchar_t* name, int size, HICON* icon) {
    using Function = HRESULT WINAPI(HINSTANCE, PCWSTR, int, int, HICON*);
    HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    const FARPROC found = controls ? GetProcAddress(controls, "LoadIconWithScaleDown") : nullptr;
    const auto load = reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
    return load && SUCCEEDED(load(nullptr, name, size, size, icon));
}

// The box's controls, sizes and place, on the monitor of the window it is shown over.
void build(HWND dialog, Box& box) {
    SetWindowTextW(dialog, box.message.caption.c_str());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(box.over ? MonitorFromWindow(box.over, MONITOR_DEFAULTTONEAREST)
                             : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT& work = monitor.rcWork;
    // Moved there first, so that it has that monitor's density.
    SetWindowPos(dialog, nullptr, work.left, work.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    const int density = densityOf(dialog);
    const auto px = [density](int atDesign) { return MulDiv(atDesign, density, 96); };

    box.font = systemFont(&NONCLIENTMETRICSW::lfMessageFont, density);
    if (!box.font) box.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HDC dc = GetDC(dialog);
    const HGDIOBJ previous = SelectObject(dc, box.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    box.lineHeight = std::max<int>(1, metrics.tmHeight);
    const int widest = (monitor.rcMonitor.right - monitor.rcMonitor.left) / 2;
    box.lines = wrap(dc, box.message.text, widest, metrics.tmAveCharWidth);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    int textWidth = 1;
    for (const Line& line : box.lines) textWidth = std::max(textWidth, line.width);

    const int margin = px(12);
    int iconSize = 0;
    if (box.message.icon == BoxIcon::error) {
        iconSize = px(32);
        box.ownIcon = loadScaledIcon(IDI_HAND, iconSize, &box.icon);
        if (!box.ownIcon) box.icon = LoadIconW(nullptr, IDI_HAND);
        HWND icon = createChild(dialog, L"STATIC", nullptr, SS_ICON, -1, nullptr);
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(box.icon), 0);
        SetWindowPos(icon, nullptr, margin, margin, iconSize, iconSize, SWP_NOZORDER);
    }
    const int textLeft = iconSize ? margin + iconSize + margin : margin;

    const int buttonWidth = px(88);
    const int buttonHeight = std::max(px(23), box.lineHeight + px(10));
    const RECT frame = frameAround({0, 0, 0, 0}, dialog, density);
    const int room =
        (work.bottom - work.top) - (frame.bottom - frame.top) - (3 * margin + buttonHeight);
    const int lineCount = std::max<int>(1, static_cast<int>(box.lines.size()));
    const int linesShown = std::clamp(room / box.lineHeight, 1, lineCount);
    const int textHeight = linesShown * box.lineHeight;
    const bool scrolls = linesShown < lineCount;  // taller than the screen: a scroll bar
    box.text = createChild(dialog, textClass, box.plain.c_str(), scrolls ? WS_VSCROLL : 0, textId,
                           box.font, &box);
    int scrollBarWidth = 0;
    if (scrolls) {
        static const auto forDpi = user32Function<int WINAPI(int, UINT)>("GetSystemMetricsForDpi");
        scrollBarWidth = forDpi ? forDpi(SM_CXVSCROLL, static_cast<UINT>(density))
                                : GetSystemMetrics(SM_CXVSCROLL);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = lineCount - 1;
        info.nPage = static_cast<UINT>(linesShown);
        SetScrollInfo(box.text, SB_VERT, &info, FALSE);
    }
    const int body = std::max(textHeight, iconSize);
    SetWindowPos(box.text, nullptr, textLeft, margin + (body - textHeight) / 2,
                 textWidth + scrollBarWidth, textHeight, SWP_NOZORDER);

    const int clientWidth =
        std::max(textLeft + textWidth + scrollBarWidth + margin, buttonWidth + 2 * margin);
    const int clientHeight = margin + body + margin + buttonHeight + margin;
    HWND ok = createChild(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, box.font);
    SetWindowLongPtrW(ok, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    box.buttonProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(ok, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buttonProcedure)));
    SetWindowPos(ok, nullptr, (clientWidth - buttonWidth) / 2, margin + body + margin, buttonWidth,
                 buttonHeight, SWP_NOZORDER);

    // Centred on the screen, within its work area; a system that keeps the frame's metrics of
    // another density (Wine does) gets the client area it needs by the difference.
    const RECT outer = frameAround({0, 0, clientWidth, clientHeight}, dialog, density);
    int width = outer.right - outer.left;
    int height = outer.bottom - outer.top;
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
    RECT client{};
    GetClientRect(dialog, &client);
    width += clientWidth - client.right;
    height += clientHeight - client.bottom;
    SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + std::max(0L, (work.bottom - work.top - height) / 2), width, height,
                 SWP_NOZORDER);

    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
    SetFocus(ok);
    if (box.message.icon == BoxIcon::error) MessageBeep(MB_ICONHAND);
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            build(dialog, *reinterpret_cast<Box*>(lParam));
            return FALSE;  // the focus is on OK
        case WM_COMMAND:
            // OK, Enter, Esc and the close button: the one answer there is.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDOK);
            return TRUE;
        default:
            return FALSE;
    }
}

// A dialog of no controls: they are made for the density of the screen it is shown on.
struct alignas(4) EmptyDialog {
    DLGTEMPLATE dialog;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

}  // namespace

void showMessageBox(HWND owner, HWND over, const BoxMessage& message) {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = textProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = textClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    Box box(message, over);
    EmptyDialog empty{};
    empty.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND;
    empty.dialog.dwExtendedStyle = WS_EX_DLGMODALFRAME;
    if (!registered ||
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, owner, dialogProcedure,
                                reinterpret_cast<LPARAM>(&box)) == -1) {
        // No box of its own could be made: the system's shows the message all the same.
        MessageBoxW(owner, message.text.c_str(), message.caption.c_str(),
                    MB_OK | (message.icon == BoxIcon::error ? MB_ICONSTOP : 0));
    }
}

}  // namespace breakeven
