// Powers of ten in the extended format and scaling by them. The same method serves reading and
// writing reals, so that a text and the digits shown for it are made with the same factors:
// at most three multiplications (or divisions), each rounded once to the extended format, by
// factors taken from three fixed tables. Exact for factors up to 10^27.
#pragma once

#include <array>
#include <cstdint>

#include "core/extended.h"
#include "core/fpflags.h"
#include "core/powerstep.h"

namespace breakeven {

// 10^n = 10^(n mod 32) × 10^(32·k) × 10^(512·m) with k = (n div 32) mod 16 and m = n div 512:
// each table indexed by its own digit, 1 at 0. Each entry is the extended value nearest to the
// exact power (ties to even); up to 10^27 the power itself. The factor tables hold the same
// entries for the integer steps.
extern const std::array<Extended, 32> smallPowersOfTen;   // 10^n
extern const std::array<Extended, 16> mediumPowersOfTen;  // 10^(32·k)
extern const std::array<Extended, 10> largePowersOfTen;   // 10^(512·m)
namespace powersteps {
extern const std::array<PowerFactor, 32> smallFactors;
extern const std::array<PowerFactor, 16> mediumFactors;
extern const std::array<PowerFactor, 10> largeFactors;
}  // namespace powersteps

// Beyond the tables: dividing by 10^n for n of this or more gives zero.
inline constexpr int powerOfTenLimit = 5120;

namespace powersteps {

// A scaled magnitude and the flags of its steps, small enough to come back in two registers;
// not done where the integer steps cannot give it.
struct Scaled {
    std::uint64_t significand;
    std::uint16_t biasedExponent;
    FpFlags flags;
    bool done;
};

// The magnitude of value × 10^n, or ÷ 10^n, in integer steps, for a normal value whose result is
// normal; n < powerOfTenLimit when multiplying.
template <bool dividing>
[[gnu::always_inline]] inline Scaled scaledInSteps(Extended value, unsigned n) {
    const std::uint64_t significand = value.significand();
    const unsigned biased = value.biasedExponent();
    const bool normal = biased >= 1 && biased < Extended::maxExponent && (significand >> 63) != 0;
    if (!normal || (dividing && n >= powerOfTenLimit)) return {};
    Rounded r{significand, static_cast<int>(biased), 0};
    const auto step = [&r](const PowerFactor& factor) {
        r = dividing ? quotient(r, factor) : product(r, factor);
    };
    if (n % 32 != 0) step(smallFactors[n % 32]);
    if ((n / 32) % 16 != 0) step(mediumFactors[(n / 32) % 16]);
    if (n / 512 != 0) step(largeFactors[n / 512]);
    // Every factor is at least 1, so the value moves one way only: when the last result is
    // normal, so was every one before it.
    if (dividing ? r.exponent <= 0 : r.exponent >= Extended::maxExponent) return {};
    return {r.significand, static_cast<std::uint16_t>(r.exponent),
            FpFlags(r.lost != 0 ? fpPrecision : 0), true};
}

}  // namespace powersteps

namespace detail {
// powersteps::scaledInSteps out of line, for n of 32 or more.
powersteps::Scaled multiplyInSteps(Extended value, unsigned n);
powersteps::Scaled divideInSteps(Extended value, unsigned n);
// Every case, in the general extended arithmetic.
Extended scaleInGeneral(Extended value, int exponent, FpFlags& flags);
}  // namespace detail

// value × 10^exponent for exponent > 0, value ÷ 10^-exponent for exponent < 0, in at most three
// steps in this order, each rounded to the extended format: by the small, the medium and the
// large power of the digits of n = |exponent|, each where its digit is not 0. Dividing by 10^n
// with n >= powerOfTenLimit gives zero of the value's sign; multiplying needs
// exponent < powerOfTenLimit. Flags of every step are ORed into `flags`. A single step by a small
// power, the common case, is inline.
[[gnu::always_inline]] inline Extended scaleByPowerOfTen(Extended value, int exponent,
                                                         FpFlags& flags) {
    if (exponent == 0) return value;
    const unsigned n =
        exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    const powersteps::Scaled scaled =
        exponent < 0
            ? (n < 32 ? powersteps::scaledInSteps<true>(value, n) : detail::divideInSteps(value, n))
            : (n < 32 ? powersteps::scaledInSteps<false>(value, n)
                      : detail::multiplyInSteps(value, n));
    if (!scaled.done) [[unlikely]] {
        return detail::scaleInGeneral(value, exponent, flags);
    }
    flags |= scaled.flags;
    return Extended::fromBits(scaled.biasedExponent | (value.signExponent() & 0x8000),
                              scaled.significand);
}

}  // namespace breakeven
