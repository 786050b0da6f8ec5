#include "classiclook.h"

#include "win32.h"

#include <uxtheme.h>  // after <windows.h>, which it needs

namespace breakeven {

void drawClassic(HWND control) {
    // No theme class is named " ", so the control finds no theme and draws itself as without
    // themes. (An empty list would do on Windows; Wine takes it for no list at all.)
    SetWindowTheme(control, L" ", L" ");
}

}  // namespace breakeven
