// A floating-point environment as data: which x87 exceptions trap. The program computes under
// control word 1332h (invalid, zero-divide and overflow trap; the rest are masked; precision
// 64 bits; round to nearest); number texts are converted under an all-masked environment and
// check their own results. There is no global state: a raised error leaves nothing behind.
#pragma once

#include <cstdint>

#include "core/fpflags.h"

namespace breakeven {

class FpEnvironment {
public:
    static constexpr std::uint16_t programControlWord = 0x1332;
    static constexpr std::uint16_t allMaskedControlWord = 0x133F;

    explicit constexpr FpEnvironment(std::uint16_t controlWord) : controlWord_(controlWord) {}
    static constexpr FpEnvironment program() { return FpEnvironment(programControlWord); }
    static constexpr FpEnvironment allMasked() { return FpEnvironment(allMaskedControlWord); }

    constexpr std::uint16_t controlWord() const { return controlWord_; }
    constexpr bool isMasked(FpFlag flag) const { return (controlWord_ & flag) != 0; }
    constexpr unsigned precisionControl() const { return (controlWord_ >> 8) & 3; }  // 3: 64 bits
    constexpr unsigned roundingControl() const { return (controlWord_ >> 10) & 3; }  // 0: nearest

    // Throws for the first unmasked flag among `raised`, in the x87's order of priority:
    // EInvalidOp, then EZeroDivide, then EOverflow. Unmasked underflow, precision and denormal
    // traps have no error of their own in this program and are not reported.
    void raiseUnmasked(FpFlags raised) const;

private:
    std::uint16_t controlWord_;
};

}  // namespace breakeven
