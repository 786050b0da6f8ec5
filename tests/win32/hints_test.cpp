// The system's tool-tip control shows a hint's whole text: the longest hint, drawn in the tip,
// reaches as far as the same text drawn where nothing bounds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "Unit1.h"
#include "hints.h"
#include "tapplication.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {
namespace {

// The columns from the first to the last that hold a pixel other than the background, which is
// the colour of the client area's bottom-right corner.
int inkWidth(HWND window) {
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const std::uint32_t background = pixels[height * width - 1];
    int first = width;
    int last = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[y * width + x] == background) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return last < first ? 0 : last - first + 1;
}

TEST(Win32HintTest, TheLongestHintIsDrawnWhole) {
    int argc = 1;
    char name[] = "win32_tests";
    char* argv[] = {name, nullptr};
    TApplication application(argc, argv);
    TForm1 form;
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    SetActiveWindow(form.handle());

    // The pointer comes to rest on Label11 and the delay passes.
    Hints hints(application.handle());
    RECT label{};
    GetWindowRect(form.Label11->handle(), &label);
    MSG move{};
    move.hwnd = form.Label11->handle();
    move.message = WM_MOUSEMOVE;
    move.pt = {label.left + 2, label.top + 2};
    hints.observe(move, form);
    hints.timerExpired();
    HWND tip = hints.tipWindow();
    ASSERT_TRUE(tip && IsWindowVisible(tip));

    const std::string& hint = form.hintOf(form.Label11->handle());
    ASSERT_GT(hint.size(), 250u);  // 165 characters, most of them two bytes long
    HWND unbounded = CreateWindowExW(
        0, L"STATIC", toWide(hint).c_str(), WS_POPUP | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
        GetSystemMetrics(SM_CXSCREEN), 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(unbounded, WM_SETFONT, SendMessageW(tip, WM_GETFONT, 0, 0), TRUE);
    const int whole = inkWidth(unbounded);
    DestroyWindow(unbounded);
    EXPECT_GT(whole, 0);
    EXPECT_EQ(inkWidth(tip), whole);
}

}  // namespace
}  // namespace breakeven
