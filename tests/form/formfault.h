// The message of the form error that reading something throws.
#pragma once

#include <string>

#include "form/formerror.h"

namespace breakeven::test {

// The message of the EFormError that `read` throws; empty when it throws none.
template <typename Read>
std::string formFault(Read read) {
    try {
        read();
    } catch (const EFormError& e) {
        return e.message();
    }
    return {};
}

}  // namespace breakeven::test
