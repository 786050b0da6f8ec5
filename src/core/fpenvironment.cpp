/*
 * Turns accumulated x87 status flags into at most one C++ exception per call.
 */
#include "core/fpenvironment.h"

#include "core/errors.h"

namespace breakeven {

void FpEnvironment::raiseUnmasked(FpFlags raised) const {
    // A set mask bit silences its flag: 0x24 under 0x1332 leaves 0x04, so EZeroDivide.
    const FpFlags trapped = raised & ~controlWord_;
    if (trapped & fpInvalid) throw EInvalidOp("Invalid floating point operation");
    if (trapped & fpZeroDivide) throw EZeroDivide("Floating point division by zero");
    if (trapped & fpOverflow) throw EOverflow("Floating point overflow");
}

}  // namespace breakeven
