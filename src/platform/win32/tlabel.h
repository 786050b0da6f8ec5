// A label (a STATIC control that reports the pointer, so that its hint can show). Its text is
// plain: no "&" prefix character, no markup.
#pragma once

#include "tcontrol.h"

namespace breakeven {

class TLabel : public TControl {
public:
    using TControl::TControl;
};

}  // namespace breakeven
