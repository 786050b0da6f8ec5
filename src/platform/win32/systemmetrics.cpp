/*
 * Works out a density, then sizes window frames and fonts for it, preferring user32's
 * density-aware functions and falling back to the system-wide ones where those are absent or fail.
 * Each function is looked up once and kept in a static, null included.
 */
#include "systemmetrics.h"

#include "newerapi.h"

namespace breakeven {

namespace {

// The system's own answer where it has one (Windows 10 1607 on): asking the screen's DC for it
// costs the first of them, a good part of a millisecond at start-up under Wine.
int systemDensity() {
    static const auto forSystem = user32Function<GetDpiForSystemFunction>("GetDpiForSystem");
    // Zero, from a missing function or a failed call, leads on to the screen's DC.
    if (const UINT density = forSystem ? forSystem() : 0) return static_cast<int>(density);
    HDC dc = GetDC(nullptr);
    const int density = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return density > 0 ? density : 96;
}

}  // namespace

int densityOf(HWND window) {
    static const auto forWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    // A null window skips the call and gets the system's density.
    if (const UINT density = forWindow && window ? forWindow(window) : 0)
        return static_cast<int>(density);
    return systemDensity();
}

RECT frameAround(RECT client, HWND window, int density) {
    return frameAround(client, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), density);
}

RECT frameAround(RECT client, DWORD style, DWORD exStyle, int density) {
    static const auto adjustForDpi =
        user32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    // Leaves no room for a menu bar (the FALSE).
    if (!adjustForDpi || !adjustForDpi(&client, style, FALSE, exStyle, static_cast<UINT>(density)))
        AdjustWindowRectEx(&client, style, FALSE, exStyle);
    return client;
}

HFONT systemFont(LOGFONTW NONCLIENTMETRICSW::*which, int density) {
    static const auto forDensity =
        user32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!forDensity || !forDensity(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                   static_cast<UINT>(density))) {
        // These metrics are for the system's density, so only this path scales: a height of -12 at
        // 96 becomes -18 for 144. MulDiv keeps the sign, which marks a character height rather
        // than a cell height.
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            return nullptr;
        (metrics.*which).lfHeight = MulDiv((metrics.*which).lfHeight, density, systemDensity());
    }
    return CreateFontIndirectW(&(metrics.*which));
}

}  // namespace breakeven
