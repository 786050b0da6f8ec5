// A label: plain text, sized to its text; its hint shows when the pointer rests on it.
#pragma once

#include "tcontrol.h"

namespace breakeven {

class TLabel : public TControl {
public:
    using TControl::TControl;
};

}  // namespace breakeven
