// The controls of a window: each is its element's number in the page and its name; the page owns
// the element.
#pragma once

#include "form/controls.h"

namespace breakeven {

class TControl : public NamedControl<int> {
public:
    using NamedControl::NamedControl;

    int id() const { return handle(); }
};

}  // namespace breakeven
