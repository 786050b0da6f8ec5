// A single-line edit box (an <input>, sunken). A read-only box keeps its caret and lets its text be
// selected and copied; the page refuses typing, pasting, cutting, dropping and deleting in it.
#pragma once

#include <string>
#include <string_view>

#include "tcontrol.h"

namespace breakeven {

class TEdit : public TControl {
public:
    TEdit(int id, std::string name, bool readOnly)
        : TControl(id, std::move(name)), readOnly_(readOnly) {}

    bool readOnly() const { return readOnly_; }
    std::string utf8Text() const;
    void setUtf8Text(std::string_view text);

private:
    bool readOnly_;
};

}  // namespace breakeven
