/*
 * Turns a fault's position and text into a thrown EFormError.
 */
#include "form/formerror.h"

#include <string>

namespace breakeven {

void failAt(SourcePosition where, std::string_view what) {
    throw EFormError("Form description, line " + std::to_string(where.line) + ", column " +
                     std::to_string(where.column) + ": " + std::string(what));
}

}  // namespace breakeven
