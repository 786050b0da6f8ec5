// Powers of ten in the extended format and scaling by them. The same method serves reading and
// writing reals, so that a text and the digits shown for it are made with the same factors:
// at most three multiplications (or divisions), each rounded once to the extended format, by
// factors taken from three fixed tables. Exact for factors up to 10^27.
#pragma once

#include <array>

#include "core/extended.h"
#include "core/fpflags.h"
#include "core/powerstep.h"

namespace breakeven {

// Each entry is the extended value nearest to the exact power (ties to even); up to 10^27 the
// power itself.
extern const std::array<Extended, 32> smallPowersOfTen;   // 10^n,       n = 0 .. 31
extern const std::array<Extended, 15> mediumPowersOfTen;  // 10^(32·k),  k = 1 .. 15, at k - 1
extern const std::array<Extended, 9> largePowersOfTen;    // 10^(512·m), m = 1 .. 9,  at m - 1

// Beyond the tables: dividing by 10^n for n of this or more gives zero.
inline constexpr int powerOfTenLimit = 5120;

namespace detail {
// powersteps::scaledInSteps out of line, for n of 32 or more.
powersteps::Scaled multiplyInSteps(Extended value, unsigned n);
powersteps::Scaled divideInSteps(Extended value, unsigned n);
// Every case, in the general extended arithmetic.
powersteps::Scaled scaleInGeneral(Extended value, int exponent);
}  // namespace detail

// value × 10^exponent for exponent > 0, value ÷ 10^-exponent for exponent < 0, in at most three
// steps in this order, each rounded to the extended format: by the small power of index n mod 32,
// by the medium power of index (n div 32) mod 16 when that is not 0, by the large power of index
// n div 512 when that is not 0 (n = |exponent|). Dividing by 10^n with n >= powerOfTenLimit
// gives zero of the value's sign; multiplying needs exponent < powerOfTenLimit. Flags of every
// step are ORed into `flags`. A single step by a small power, the common case, is inline.
[[gnu::always_inline]] inline Extended scaleByPowerOfTen(Extended value, int exponent,
                                                         FpFlags& flags) {
    if (exponent == 0) return value;
    const unsigned n =
        exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    powersteps::Scaled scaled = exponent < 0 ? (n < 32 ? powersteps::scaledInSteps<true>(value, n)
                                                       : detail::divideInSteps(value, n))
                                             : (n < 32 ? powersteps::scaledInSteps<false>(value, n)
                                                       : detail::multiplyInSteps(value, n));
    if (scaled.signExponent == 0) [[unlikely]] {
        scaled = detail::scaleInGeneral(value, exponent);
    } else {
        scaled.signExponent |= value.signExponent() & 0x8000;
    }
    flags |= scaled.flags;
    return Extended::fromBits(scaled.signExponent, scaled.significand);
}

}  // namespace breakeven
