// What a window shows, read back from its pixels: for checks that no text is cut off, which
// measuring the text cannot tell where the system draws it wider than it measures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "widetext.h"
#include "win32.h"

namespace breakeven::test {

// The columns from the first to the last that hold a pixel other than the background, which is
// the colour of the client area's bottom-right corner.
inline int inkWidth(HWND window) {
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

// The ink width of `text` drawn in `font` where nothing bounds it: a label as wide as the screen.
inline int unboundedInkWidth(const std::wstring& text, WPARAM font) {
    HWND unbounded = CreateWindowExW(
        0, L"STATIC", text.c_str(), WS_POPUP | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
        GetSystemMetrics(SM_CXSCREEN), 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(unbounded, WM_SETFONT, font, TRUE);
    const int width = inkWidth(unbounded);
    DestroyWindow(unbounded);
    return width;
}

}  // namespace breakeven::test
