// A single-line edit box (the system's EDIT control, sunken). A read-only box keeps its caret and
// lets its text be selected and copied; the system refuses typing, pasting, cutting and deleting.
#pragma once

#include <string>
#include <string_view>

#include "tcontrol.h"

namespace breakeven {

class TEdit : public TControl {
public:
    using TControl::TControl;

    std::string utf8Text() const;
    void setUtf8Text(std::string_view text);
};

}  // namespace breakeven
