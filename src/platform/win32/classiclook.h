// The classic look: controls drawn without visual styles, with the sunken edit boxes, raised
// buttons and plain tool-tips of the system's classic style. The program does not ask for common
// controls 6 (its manifest), so the system's edit boxes, buttons and labels are classic already;
// drawClassic keeps a control classic wherever a theme could still reach it.
//
// Nor does the program import the common controls and visual styles libraries: imported, they are
// set up before main, and under Wine that opens the display while the loader holds its lock, which
// costs more of the start-up than when the first window opens it. The tool-tip loads common
// controls when it is first shown; the first window loads visual styles.
#pragma once

#include "handles.h"

namespace breakeven {

void drawClassic(HWND control);

// Loads the common controls library and registers its classes; false when the system has none.
// Call it before making a common control (the tool-tip).
bool loadCommonControls();

}  // namespace breakeven
