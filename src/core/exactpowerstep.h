// One scaling step by an exact power of ten, 10^1 … 10^27, done in integers: a correctly rounded
// product or quotient of two 64-bit significands is the one result the extended multiply and
// divide can give, so these return the same bits and flags as multiply/divide by
// smallPowersOfTen[n], only faster. They take a normal operand whose result stays normal; for
// everything else they return zero (which a true result never is) and leave the step, flags
// and all, to the general arithmetic.
#pragma once

#include "core/extended.h"
#include "core/fpflags.h"

namespace breakeven {

// Powers up to this one are exact in the extended format: 10^n = 5^n × 2^n and 5^27 < 2^64.
inline constexpr unsigned largestExactPowerOfTen = 27;

Extended multiplyByExactPowerOfTen(Extended value, unsigned n, FpFlags& flags);
Extended divideByExactPowerOfTen(Extended value, unsigned n, FpFlags& flags);

}  // namespace breakeven
