// A test driver that reads the program's windows from outside, as another process on the same
// desktop: the texts of the window's controls (WM_GETTEXT), the focus, an open message box, a
// visible tool-tip. Output is UTF-8 on stdout, one item a line.
//   probe texts          "<id> <class> <text>" for each control of the window, in stored order
//   probe focus          the id of the control that has the focus
//   probe rect ID        the control's place on the screen: "left top right bottom"
//   probe client         the window's client area: "width height"
//   probe box            caption, text and "icon" or "no icon" of an open message box, and
//                        whether the window is disabled meanwhile; nothing when none is open
//   probe box-layout     of an open message box: whether its text is within half the screen's
//                        width, the box within the screen, the text has a scroll bar, the focus
//                        is on OK,
//                        one fact a line (the figures on stderr)
//   probe box-line       the first line of the box's text in view
//   probe set-text ID FILE  sets the control's text to FILE's (UTF-8), as WM_SETTEXT does
//   probe hint           the text of a visible tool-tip; nothing when none shows
//   probe state          the window's state (normal, maximized, minimized or hidden), then
//                        "button minimized" or "button shown" for the taskbar button's window
//   probe minimize       minimises the window as its title-bar button does
//   probe restore        restores the program as a click on its taskbar button does
//   probe startup-box    caption, text and icon of an open "Application Error" box of any
//                        program (there is no window then)
//   probe dialogs        for each visible dialog window of any program (an installer's pages,
//                        its message boxes): its caption, then the text of each visible control
//                        in it and in its inner pages, one a line
// Exit code 0, or 1 when the window is not found.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "widetext.h"
#include "win32.h"

using breakeven::toUtf8;
using breakeven::toWide;

namespace {

constexpr wchar_t formClass[] = L"TForm1";

std::wstring textOf(HWND window) {
    wchar_t buffer[1024] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK,
                        2000, nullptr);
    return buffer;
}

std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

void print(std::wstring_view line) {
    std::printf("%s\n", toUtf8(line).c_str());
}

BOOL CALLBACK addChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> children(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(parent, addChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

struct Search {
    DWORD process;
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK addIfWanted(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if ((!s->process || process == s->process) && IsWindowVisible(window) &&
        classOf(window) == s->className)
        s->found.push_back(window);
    return TRUE;
}

// Visible top-level windows of the form's process (of any process when `form` is null) whose
// class is `className`.
std::vector<HWND> topLevel(HWND form, const wchar_t* className) {
    Search search{0, className, {}};
    if (form) GetWindowThreadProcessId(form, &search.process);
    EnumWindows(addIfWanted, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What a user sees of the box's size and place, its text's scrolling and its focus.
void printBoxLayout(HWND box) {
    HWND text = GetDlgItem(box, 0xFFFF);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT screen = monitor.rcMonitor;
    RECT textArea{};
    GetClientRect(text, &textArea);
    RECT outer{};
    GetWindowRect(box, &outer);
    // Another process's scroll bar cannot be read under Wine; the keys' scrolling shows it works.
    const bool scrolls = GetWindowLongPtrW(text, GWL_STYLE) & WS_VSCROLL;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &info);
    std::fprintf(stderr, "box %ld %ld %ld %ld, text %ld wide, screen %ld x %ld\n", outer.left,
                 outer.top, outer.right, outer.bottom, textArea.right, screen.right - screen.left,
                 screen.bottom - screen.top);
    const bool narrow = textArea.right <= (screen.right - screen.left) / 2;
    print(narrow ? L"text within half the screen's width" : L"text wider than half the screen");
    const bool within = outer.left >= screen.left && outer.top >= screen.top &&
                        outer.right <= screen.right && outer.bottom <= screen.bottom;
    print(within ? L"box within the screen" : L"box beyond the screen");
    print(scrolls ? L"text with a scroll bar" : L"text without a scroll bar");
    print(info.hwndFocus && GetDlgCtrlID(info.hwndFocus) == IDOK ? L"focus on OK"
                                                                 : L"focus elsewhere");
}

void printBox(HWND box) {
    print(textOf(box));
    print(textOf(GetDlgItem(box, 0xFFFF)));  // a message box's text
    bool icon = false;
    for (HWND child : children(box)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (classOf(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON &&
            IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0))
            icon = true;
    }
    print(icon ? L"icon" : L"no icon");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"startup-box") {
        for (HWND box : topLevel(nullptr, L"#32770")) {
            if (textOf(box) == L"Application Error") printBox(box);
        }
        return 0;
    }
    if (command == L"dialogs") {
        for (HWND dialog : topLevel(nullptr, L"#32770")) {
            print(textOf(dialog));
            for (HWND child : children(dialog)) {
                if (IsWindowVisible(child)) print(textOf(child));
            }
        }
        return 0;
    }
    HWND form = FindWindowW(formClass, nullptr);
    if (!form) {
        std::fprintf(stderr, "probe: no window of class TForm1\n");
        return 1;
    }
    if (command == L"texts") {
        for (HWND child : children(form)) {
            print(std::to_wstring(GetDlgCtrlID(child)) + L" " + classOf(child) + L" " +
                  textOf(child));
        }
    } else if (command == L"focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info);
        print(std::to_wstring(info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0));
    } else if (command == L"rect" && argc > 2) {
        RECT r{};
        GetWindowRect(GetDlgItem(form, _wtoi(argv[2])), &r);
        print(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
              std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
    } else if (command == L"client") {
        RECT r{};
        GetClientRect(form, &r);
        print(std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
    } else if (command == L"box") {
        for (HWND box : topLevel(form, L"#32770")) {
            printBox(box);
            print(IsWindowEnabled(form) ? L"window enabled" : L"window disabled");
        }
    } else if (command == L"set-text" && argc > 3) {
        std::FILE* file = _wfopen(argv[3], L"rb");
        if (!file) return 2;
        std::string utf8;
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            utf8.append(chunk, n);
        std::fclose(file);
        const std::wstring text = toWide(utf8);
        SendMessageW(GetDlgItem(form, _wtoi(argv[2])), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(text.c_str()));
    } else if (command == L"box-layout") {
        for (HWND box : topLevel(form, L"#32770")) printBoxLayout(box);
    } else if (command == L"box-line") {
        for (HWND box : topLevel(form, L"#32770")) {
            const LRESULT line =
                SendMessageW(GetDlgItem(box, 0xFFFF), EM_GETFIRSTVISIBLELINE, 0, 0);
            print(std::to_wstring(line));
        }
    } else if (command == L"state") {
        HWND button = GetWindow(form, GW_OWNER);
        print(!IsWindowVisible(form) ? L"hidden"
              : IsIconic(form)       ? L"minimized"
              : IsZoomed(form)       ? L"maximized"
                                     : L"normal");
        print(IsIconic(button) ? L"button minimized" : L"button shown");
    } else if (command == L"minimize") {
        PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (command == L"restore") {
        PostMessageW(GetWindow(form, GW_OWNER), WM_SYSCOMMAND, SC_RESTORE, 0);
    } else if (command == L"hint") {
        for (HWND tip : topLevel(form, L"tooltips_class32")) print(textOf(tip));
    } else {
        std::fprintf(stderr, "probe: unknown command\n");
        return 2;
    }
    return 0;
}
