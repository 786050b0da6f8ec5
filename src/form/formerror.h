// The error of a form description that cannot be read or does not fit the window's class.
#pragma once

#include <string_view>

#include "core/errors.h"

namespace breakeven {

class EFormError : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EFormError"; }
};

// Where in a description something stands: line and column (in characters) from 1.
struct SourcePosition {
    int line = 0;
    int column = 0;
};

// "Form description, line L, column C: what".
[[noreturn]] void failAt(SourcePosition where, std::string_view what);

}  // namespace breakeven
