// The start-up baseline: the calculator's window built in code on the bare Win32 API, with the
// same 22 controls, styles, font and owner window as the program, but no form description, no
// scaling, no hints and no calculation.
#include "startuptrace.h"
#include "win32.h"

namespace {

// One row of the table below: window class, caption, place in client pixels, and the styles added
// to WS_CHILD and WS_VISIBLE at creation.
struct Control {
    const wchar_t* kind;
    const wchar_t* text;
    int x, y, width, height;
    DWORD style;
};

// SS_NOPREFIX shows an ampersand as typed instead of underlining the next letter; SS_NOTIFY lets a
// label receive the mouse.
constexpr DWORD label = SS_LEFT | SS_NOPREFIX | SS_NOTIFY;
constexpr DWORD edit = WS_TABSTOP | ES_AUTOHSCROLL;
// Read-only boxes keep WS_TABSTOP from edit, so they can still take the focus and have their text
// copied.
constexpr DWORD output = edit | ES_READONLY;

// The order of rows is the creation order, and so the Tab order: four input boxes, the button,
// then six outputs. It also sets the ids, from 100 for the first label to 121 for the last output.
const Control controls[] = {
    {L"STATIC", L"Исходные значения", 32, 16, 148, 16, label},
    {L"STATIC", L"Средняя цена тура", 32, 40, 95, 13, label},
    {L"STATIC", L"Количество человек", 32, 65, 103, 13, label},
    {L"STATIC", L"Переменные затраты", 32, 88, 111, 13, label},
    {L"STATIC", L"Постоянные затраты", 32, 112, 108, 13, label},
    {L"STATIC", L"Выручка", 32, 184, 43, 13, label},
    {L"STATIC", L"Маржинальный доход", 32, 216, 111, 13, label},
    {L"STATIC", L"Прибыль", 32, 248, 46, 13, label},
    {L"STATIC", L"Попрог рентабельности", 32, 280, 122, 13, label},
    {L"STATIC", L"Запас финансовой прочности", 32, 312, 151, 13, label},
    {L"STATIC", L"Критическое количество покупателей", 32, 344, 193, 13, label},
    {L"EDIT", L"", 152, 40, 201, 21, edit},
    {L"EDIT", L"", 152, 64, 201, 21, edit},
    {L"EDIT", L"", 152, 88, 201, 21, edit},
    {L"EDIT", L"", 152, 112, 201, 21, edit},
    {L"BUTTON", L"Произвести расчет", 96, 144, 169, 33, WS_TABSTOP | BS_PUSHBUTTON},
    {L"EDIT", L"", 232, 184, 121, 21, output},
    {L"EDIT", L"", 232, 216, 121, 21, output},
    {L"EDIT", L"", 232, 248, 121, 21, output},
    {L"EDIT", L"", 232, 280, 121, 21, output},
    {L"EDIT", L"", 232, 312, 121, 21, output},
    {L"EDIT", L"", 232, 344, 121, 21, output},
};

// Serves both the owner and the main window. DefWindowProcW answers WM_CLOSE by destroying the
// window, and the WM_DESTROY that follows ends the message loop.
LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    breakeven::startupStep("main");
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour stands in for a class brush only as its index plus one, which keeps index 0
    // apart from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Baseline";
    RegisterClassExW(&windowClass);
    HWND owner = CreateWindowExW(0, L"Baseline", L"baseline", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                 0, 0, 0, nullptr, nullptr, instance, nullptr);
    breakeven::startupStep("appwindow");
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 374, 381};
    // Grows the 374 by 381 client area by the frame and caption. Left and top turn negative, so
    // the window's size must be taken as right minus left and bottom minus top.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"Baseline", L"Расчет", style, 221, 168,
                                  frame.right - frame.left, frame.bottom - frame.top, owner,
                                  nullptr, instance, nullptr);
    breakeven::startupStep("window");
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading: 11 pixels, about 8
    // points at 96 dpi.
    font.lfHeight = -11;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(font.lfFaceName, L"MS Sans Serif");
    HFONT windowFont = CreateFontIndirectW(&font);
    int id = 100;
    for (const Control& c : controls) {
        // Only the EDIT class starts with E, so the first letter is enough to give the boxes their
        // sunken edge.
        HWND control =
            CreateWindowExW(c.kind[0] == L'E' ? WS_EX_CLIENTEDGE : 0, c.kind, c.text,
                            WS_CHILD | WS_VISIBLE | c.style, c.x, c.y, c.width, c.height, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        // WM_SETFONT does not hand over the font: it must outlive the controls, hence its deletion
        // after the loop. No redraw is asked for, as the window is still hidden.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);
    }
    breakeven::startupStep("controls");
    ShowWindow(owner, SW_SHOWNOACTIVATE);
    ShowWindow(window, SW_SHOWNORMAL);
    breakeven::startupStep("shown");
    MSG message;
    bool traceIdle = breakeven::startupTraced;
    for (;;) {
        // WM_PAINT is reported only when nothing else is queued, so the first empty peek means
        // that painting is done too. PM_NOREMOVE leaves a found message for GetMessageW, and the
        // idle mark is made once.
        if (traceIdle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            breakeven::startupIdle();
            traceIdle = false;
        }
        // Zero means WM_QUIT and -1 an error; both end the loop.
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
        // Handles Tab and the other dialog keys. A message it accepts has already been dispatched
        // and must not be dispatched again.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(windowFont);
    return 0;
}
