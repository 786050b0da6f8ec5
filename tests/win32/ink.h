// What a window shows, read back from its pixels: for checks that no text is cut off, which
// measuring the text cannot tell where the system draws it wider than it measures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "widetext.h"
#include "win32.h"

namespace breakeven::test {

// What `window` shows in its client area: the columns from the first to the last that hold a
// pixel other than the background (the colour of the bottom-right corner), and how many such
// pixels there are, each weighted by how far it is from the background (0 to 255).
struct Ink {
    int width = 0;
    long long weight = 0;
};

inline Ink inkOf(HWND window) {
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
    const auto darkness = [](std::uint32_t pixel) {
        return static_cast<int>((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF));
    };
    int first = width;
    int last = -1;
    long long weight = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[y * width + x];
            if (pixel == background) continue;
            first = std::min(first, x);
            last = std::max(last, x);
            weight += std::abs(darkness(background) - darkness(pixel)) / 3;
        }
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return {last < first ? 0 : last - first + 1, weight};
}

inline int inkWidth(HWND window) {
    return inkOf(window).width;
}

// The ink of `text` drawn in `font` where nothing bounds it: a label as wide as the screen.
inline Ink unboundedInk(const std::wstring& text, WPARAM font) {
    HWND unbounded = CreateWindowExW(
        0, L"STATIC", text.c_str(), WS_POPUP | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
        GetSystemMetrics(SM_CXSCREEN), 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(unbounded, WM_SETFONT, font, TRUE);
    const Ink ink = inkOf(unbounded);
    DestroyWindow(unbounded);
    return ink;
}

inline int unboundedInkWidth(const std::wstring& text, WPARAM font) {
    return unboundedInk(text, font).width;
}

}  // namespace breakeven::test
