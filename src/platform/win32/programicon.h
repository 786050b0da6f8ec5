// The program's icon, the resource MAINICON, at the system's sizes for a window's large and small
// icons.
#pragma once

#include "win32.h"

namespace breakeven {

struct ProgramIcons {
    HICON large;
    HICON small;
};

// Loaded once and shared by every window class of the program. A class given no small icon has
// the system scale one from the large icon whenever the class is registered, and loading either
// again costs as much as the first time: under Wine each is a few dozen calls to its server.
const ProgramIcons& programIcons();

}  // namespace breakeven
