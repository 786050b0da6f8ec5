// A floating-point environment as data: which x87 exceptions trap. The program computes under
// control word 1332h (invalid, zero-divide and overflow trap; the rest are masked; precision
// 64 bits; round to nearest); number texts are converted with every exception masked and check
// their own results. There is no global state: a raised error leaves nothing behind.
#pragma once

#include <cstdint>

#include "core/fpflags.h"

namespace breakeven {

class FpEnvironment {
public:
    static constexpr FpEnvironment program() { return FpEnvironment(0x1332); }

    // Throws for the first unmasked flag among `raised`, in the x87's order of priority:
    // EInvalidOp, then EZeroDivide, then EOverflow. Unmasked underflow, precision and denormal
    // traps have no error of their own in this program and are not reported.
    void raiseUnmasked(FpFlags raised) const;

private:
    explicit constexpr FpEnvironment(std::uint16_t controlWord) : controlWord_(controlWord) {}

    std::uint16_t controlWord_;  // its low six bits are the exception masks
};

}  // namespace breakeven
