// The x87 status flags, as data. Every software floating-point operation ORs into a FpFlags
// accumulator the flags the x87 would set for it; nothing is global.
#pragma once

#include <cstdint>

namespace breakeven {

using FpFlags = std::uint16_t;

// Bit positions are those of the x87 status word (and of the mask bits of its control word).
enum FpFlag : FpFlags {
    fpInvalid = 0x01,
    fpDenormal = 0x02,  // an operand was denormal
    fpZeroDivide = 0x04,
    fpOverflow = 0x08,
    fpUnderflow = 0x10,  // result tiny and inexact (tininess detected after rounding)
    fpPrecision = 0x20,  // result inexact
};

inline constexpr FpFlags fpAllFlags = 0x3F;

}  // namespace breakeven
