// The error of a form description that cannot be read or does not fit the window's class.
#pragma once

#include "core/errors.h"

namespace breakeven {

class EFormError : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EFormError"; }
};

}  // namespace breakeven
