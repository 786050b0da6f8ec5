// Steps of scaling by a power of ten done in integers: a correctly rounded product or quotient of
// two 64-bit significands is the one result the extended multiply and divide can give, so a step
// gives the same bits and the same inexactness as multiply/divide by the table entry, exact or
// not, only faster. The exponent is left unbounded: whether the result is in the normal range,
// where the extended format would give the same, is the caller's to check.
#pragma once

#include <array>
#include <cstdint>

#include "core/extended.h"
#include "core/fpflags.h"
#include "core/wideint.h"

namespace breakeven::powersteps {

// A factor as significand × 2^(exponent - 63), the significand normalised (bit 63 set); and for
// division its reciprocal ⌊(2^128 - 1) / significand⌋ - 2^64, so that a 128/64 quotient costs
// two multiplications (Möller and Granlund, "Improved division by invariant integers", 2011).
struct PowerFactor {
    std::uint64_t significand;
    int exponent;
    std::uint64_t reciprocal;
};

// A normal table entry as a factor.
inline constexpr PowerFactor factorOf(Extended power) {
    const std::uint64_t significand = power.significand();
    return {significand, power.biasedExponent() - Extended::exponentBias,
            wide::divide({~significand, ~0ull}, significand).quotient};
}

// The entries of the three tables of powersoften.h as factors: 10^n for n = 0 .. 31, 10^(32·k) at
// k - 1, 10^(512·m) at m - 1.
extern const std::array<PowerFactor, 32> smallFactors;
extern const std::array<PowerFactor, 15> mediumFactors;
extern const std::array<PowerFactor, 9> largeFactors;

// (u1·2^64 + u0) / d for a normalised d and u1 < d, by the precomputed reciprocal.
inline wide::Division divideByReciprocal(std::uint64_t u1, std::uint64_t u0,
                                         const PowerFactor& power) {
    const std::uint64_t d = power.significand;
    wide::UInt128 q = wide::multiply(power.reciprocal, u1) + wide::UInt128{u1, u0};
    std::uint64_t quotient = q.hi + 1;
    std::uint64_t remainder = u0 - quotient * d;
    if (remainder > q.lo) {
        --quotient;
        remainder += d;
    }
    if (remainder >= d) {
        ++quotient;
        remainder -= d;
    }
    return {quotient, remainder};
}

inline bool isNormal(Extended value) {
    const unsigned biased = value.biasedExponent();
    return biased != 0 && biased != Extended::maxExponent && (value.significand() >> 63) != 0;
}

// A rounded result: significand × 2^(exponent - 63), the significand normalised, the exponent
// not yet checked against the range.
struct Rounded {
    std::uint64_t significand;
    int exponent;
    bool inexact;
};

inline Rounded roundedUp(std::uint64_t significand, int exponent, bool roundUp, bool inexact) {
    if (roundUp && ++significand == 0) {
        significand = 0x8000000000000000u;
        ++exponent;
    }
    return {significand, exponent, inexact};
}

// a × 2^(exponent - 63) times the power, for a normalised a.
inline Rounded product(std::uint64_t a, int exponent, const PowerFactor& power) {
    exponent += power.exponent;
    wide::UInt128 product = wide::multiply(a, power.significand);
    if ((product.hi >> 63) != 0) {
        ++exponent;  // product in [2^127, 2^128)
    } else {
        product = wide::shiftLeft(product, 1);
    }
    // The lower half decides: above one half rounds up, exactly one half goes to even.
    constexpr std::uint64_t half = 0x8000000000000000u;
    const bool roundUp = product.lo > half || (product.lo == half && (product.hi & 1) != 0);
    return roundedUp(product.hi, exponent, roundUp, product.lo != 0);
}

// a × 2^(exponent - 63) divided by the power, for a normalised a.
inline Rounded quotient(std::uint64_t a, int exponent, const PowerFactor& power) {
    exponent -= power.exponent;
    // The dividend a·2^63 or a·2^64, whichever puts the quotient in [2^63, 2^64).
    wide::Division q;
    if (a >= power.significand) {
        q = divideByReciprocal(a >> 1, a << 63, power);
    } else {
        q = divideByReciprocal(a, 0, power);
        --exponent;
    }
    // Twice the remainder against the divisor, without overflow: r > d - r rounds up.
    const std::uint64_t rest = power.significand - q.remainder;
    const bool roundUp = q.remainder > rest || (q.remainder == rest && (q.quotient & 1) != 0);
    return roundedUp(q.quotient, exponent, roundUp, q.remainder != 0);
}

// The result with the sign of `value`, or zero outside the normal range, where underflow and
// overflow belong to the general arithmetic.
inline Extended pack(Extended value, const Rounded& r, FpFlags& flags) {
    const int biased = r.exponent + Extended::exponentBias;
    if (biased <= 0 || biased >= Extended::maxExponent) return Extended();
    if (r.inexact) flags |= fpPrecision;
    return Extended::fromBits(static_cast<std::uint16_t>(biased | (value.signExponent() & 0x8000)),
                              r.significand);
}

}  // namespace breakeven::powersteps
