// Powers of ten in the extended format and scaling by them. The same method serves reading and
// writing reals, so that a text and the digits shown for it are made with the same factors.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "core/extended.h"
#include "core/fpflags.h"
#include "core/wideint.h"

namespace breakeven {

// Beyond the tables: dividing by 10^n for n of this or more gives zero.
inline constexpr int powerOfTenLimit = 5120;

// 10^n = 10^(n mod 32) × 10^(32·k) × 10^(512·m) with k = (n div 32) mod 16 and m = n div 512:
// each table indexed by its own digit, 1 at 0. Each entry is the extended value nearest to the
// exact power (ties to even); up to 10^27 the power itself. The factor tables hold the same
// entries for the integer steps.
extern const std::array<Extended, 32> smallPowersOfTen;   // 10^n
extern const std::array<Extended, 16> mediumPowersOfTen;  // 10^(32·k)
extern const std::array<Extended, 10> largePowersOfTen;   // 10^(512·m)
namespace powersteps {
// A factor as significand × 2^(exponent - 63), the significand normalised (bit 63 set); and for
// division its reciprocal ⌊(2^128 - 1) / significand⌋ - 2^64, so that a 128/64 quotient costs
// two multiplications (Möller and Granlund, "Improved division by invariant integers", 2011).
struct PowerFactor {
    std::uint64_t significand;
    int exponent;
    std::uint64_t reciprocal;
};
extern const std::array<PowerFactor, 32> smallFactors;
extern const std::array<PowerFactor, 16> mediumFactors;
extern const std::array<PowerFactor, 10> largeFactors;

// Scaling in integers: a correctly rounded product or quotient of two 64-bit significands is
// the one result the extended multiply and divide can give, so a step gives the same bits and the
// same inexactness as multiply/divide by the table entry, only faster. The exponent is left
// unbounded: whether the result is normal, where the extended format would give the same, is
// checked once at the end.
// A value between steps: significand × 2^(exponent - 16383 - 63), the significand normalised,
// the biased exponent not yet checked against the range; `lost` is nonzero once a step was
// inexact (the bits each step dropped, ORed together).
struct Rounded {
    std::uint64_t significand;
    int exponent;
    std::uint64_t lost;
};

// r times the power.
inline Rounded product(const Rounded& r, const PowerFactor& power) {
    int exponent = r.exponent + power.exponent;
    wide::UInt128 product = wide::multiply(r.significand, power.significand);
    if ((product.hi >> 63) != 0) {
        ++exponent;  // product in [2^127, 2^128)
    } else {
        product = product + product;
    }
    constexpr std::uint64_t half = std::uint64_t(1) << 63;
    if ((product.hi += roundsUp(product.hi, product.lo, half)) == 0) {
        product.hi = half;  // carried out to 2^64
        ++exponent;
    }
    return {product.hi, exponent, r.lost | product.lo};
}

// The quotient and remainder of u1·2^64 by d, for u1 below d, from d's reciprocal v: e + 1 or e,
// e the high word of v·u1 + u1·2^64, the remainder telling which. That is Möller and Granlund's
// division with u0 = 0, whose second correction is never needed, as the estimate falls short of
// u1·2^64 / d by less than u1 / 2^64 < 1.
inline wide::Division divided(std::uint64_t u1, const PowerFactor& power) {
    const std::uint64_t d = power.significand;
    const wide::UInt128 estimate = wide::multiply(power.reciprocal, u1);
    std::uint64_t quotient = estimate.hi + u1 + 1, remainder = 0 - quotient * d;
    if (remainder > estimate.lo) {
        --quotient;
        remainder += d;
    }
    return {quotient, remainder};
}

// r divided by the power, rounded to nearest: never from a tie, which would make 2^64·a, or
// twice it, an odd multiple of d, whose 2-adic order is below 64.
inline Rounded quotient(const Rounded& r, const PowerFactor& power) {
    const std::uint64_t a = r.significand, d = power.significand;
    const int exponent = r.exponent - power.exponent;
    // a / d lies in (1/2, 2). From 1 on it is 1 + (a - d) / d, whose leading 1 is known: the
    // quotient is (2^64 + q) / 2 rounded, up when q is odd, and then the remainder is not 0.
    if (a >= d) {
        const auto [q, remainder] = divided(a - d, power);
        constexpr std::uint64_t integerBit = std::uint64_t(1) << 63;
        return {integerBit | ((q + 1) >> 1), exponent, r.lost | remainder};
    }
    // Below 1, twice the remainder against the divisor without overflow: r > d - r rounds up.
    // The quotient of a < d stays below 2^64 - 1, so that rounding up never carries out of it.
    const auto [q, remainder] = divided(a, power);
    return {q + (remainder > d - remainder), exponent - 1, r.lost | remainder};
}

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
    assert((dividing || n < powerOfTenLimit) && "no factor of 10^5120 or more is multiplied by");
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
// Every case, in the general extended arithmetic.
Extended scaleInGeneral(Extended value, int exponent, FpFlags& flags);
}  // namespace detail

// value × 10^exponent for exponent > 0, value ÷ 10^-exponent for exponent < 0, in at most three
// steps in this order, each rounded to the extended format: by the small, the medium and the
// large power of the digits of n = |exponent|, each where its digit is not 0. Dividing by 10^n
// with n >= powerOfTenLimit gives zero of the value's sign; multiplying needs
// exponent < powerOfTenLimit. Flags of every step are ORed into `flags`. The steps in integers
// are inline, the general arithmetic where they cannot give the result is not.
[[gnu::always_inline]] inline Extended scaleByPowerOfTen(Extended value, int exponent,
                                                         FpFlags& flags) {
    if (exponent == 0) return value;
    const unsigned n =
        exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    const powersteps::Scaled scaled = exponent < 0 ? powersteps::scaledInSteps<true>(value, n)
                                                   : powersteps::scaledInSteps<false>(value, n);
    if (!scaled.done) [[unlikely]] {
        return detail::scaleInGeneral(value, exponent, flags);
    }
    flags |= scaled.flags;
    return Extended::fromBits(scaled.biasedExponent | (value.signExponent() & 0x8000),
                              scaled.significand);
}

}  // namespace breakeven
