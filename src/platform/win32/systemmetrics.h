// The system's settings as a window on a screen of some density sees them: the density of the
// monitor a window is on, the frame around a client area, and the system's fonts (message,
// status bar) made for a density.
#pragma once

#include "win32.h"

namespace breakeven {

// Per monitor where the system can tell it (Windows 10 1607 on), else the system's.
int densityOf(HWND window);

// The frame around a client area of `client`, with the frame's metrics of `density` where the
// system can tell them.
RECT frameAround(RECT client, HWND window, int density);
// The same for a window of `style` and `exStyle`, which need not exist yet.
RECT frameAround(RECT client, DWORD style, DWORD exStyle, int density);

// The system's font `which` of the non-client metrics, for a screen of `density`: as the system
// gives it for that density where it can (per monitor, Windows 10 1607 on), else the system's
// scaled to it. Null when the system gives none; the caller deletes it.
HFONT systemFont(LOGFONTW NONCLIENTMETRICSW::*which, int density);

}  // namespace breakeven
