// The error of a form description that cannot be read or does not fit the window's class.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/errors.h"

namespace breakeven {

class EFormError : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EFormError"; }
};

// Where in a description something stands: line and column (in characters) from 1. Neither can
// exceed the document's size in bytes, so neither can overflow, however long a line is.
struct SourcePosition {
    std::size_t line = 0;
    std::size_t column = 0;
};

// "Form description, line L, column C: what".
[[noreturn]] void failAt(SourcePosition where, std::string_view what);

}  // namespace breakeven
