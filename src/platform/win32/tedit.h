// A single-line edit box (the system's EDIT control, sunken). A read-only box keeps its caret and
// lets its text be selected and copied; the system refuses typing, pasting, cutting and deleting.
// The box takes texts of any length (the system's default limit of about 32,000 characters would
// cut a longer paste without a word), and a paste puts in what the window model's paste rule
// takes of the clipboard's text (form/pasterule.h).
#pragma once

#include <string>
#include <string_view>

#include "tcontrol.h"

namespace breakeven {

class TEdit : public TControl {
public:
    TEdit(HWND handle, std::string name);

    std::string utf8Text() const;
    void setUtf8Text(std::string_view text);
};

}  // namespace breakeven
