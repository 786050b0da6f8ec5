// The controls of a window: each owns nothing but its window handle, which its form destroys with
// itself. TObject is what event handlers receive as their sender.
#pragma once

#include <string>

#include "handles.h"

namespace breakeven {

class TObject {
public:
    virtual ~TObject() = default;
};

class TControl : public TObject {
public:
    TControl(HWND handle, std::string name) : handle_(handle), name_(std::move(name)) {}

    HWND handle() const { return handle_; }
    const std::string& name() const { return name_; }

private:
    HWND handle_;
    std::string name_;
};

}  // namespace breakeven
