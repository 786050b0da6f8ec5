// A push button (a <button>): a click, Space or Enter while it has the focus runs its click
// handler.
#pragma once

#include "tcontrol.h"

namespace breakeven {

class TButton : public TControl {
public:
    using TControl::TControl;
};

}  // namespace breakeven
