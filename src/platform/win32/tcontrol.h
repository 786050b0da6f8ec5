// The controls of a window: each owns nothing but its window handle, which its form destroys with
// itself.
#pragma once

#include "form/controls.h"
#include "handles.h"

namespace breakeven {

using TControl = NamedControl<HWND>;

}  // namespace breakeven
