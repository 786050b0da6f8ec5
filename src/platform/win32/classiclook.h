// The classic look: a control drawn without the visual styles that common controls 6 give it
// (flat edit boxes, shaded buttons, rounded tips), with the sunken edit boxes, raised buttons and
// plain tool-tips of the system's classic style.
#pragma once

#include "handles.h"

namespace breakeven {

void drawClassic(HWND control);

}  // namespace breakeven
