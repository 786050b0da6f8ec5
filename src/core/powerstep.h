// Steps of scaling by a power of ten done in integers: a correctly rounded product or quotient of
// two 64-bit significands is the one result the extended multiply and divide can give, so a step
// gives the same bits and the same inexactness as multiply/divide by the table entry, exact or
// not, only faster. The exponent is left unbounded: whether the result is in the normal range,
// where the extended format would give the same, is the caller's to check, once at the end.
#pragma once

#include <cstdint>

#include "core/extended.h"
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

// r divided by the power, by the reciprocal v (Möller and Granlund's division of u1·2^64 + u0 by
// d, from the estimate v·u1 + u1·2^64 + u0 and at most two corrections).
inline Rounded quotient(const Rounded& r, const PowerFactor& power) {
    const std::uint64_t a = r.significand, d = power.significand;
    int exponent = r.exponent - power.exponent;
    // The dividend a·2^63 or a·2^64, whichever puts the quotient in [2^63, 2^64); the estimate
    // formed for each, so that u0 = 0 costs no addition.
    std::uint64_t u0 = 0;
    wide::UInt128 estimate;
    if (a >= d) {
        u0 = a << 63;
        estimate = wide::multiply(power.reciprocal, a >> 1) + wide::UInt128{a >> 1, u0};
    } else {
        estimate = wide::multiply(power.reciprocal, a);
        estimate.hi += a;
        --exponent;
    }
    std::uint64_t quotient = estimate.hi + 1, remainder = u0 - quotient * d;
    if (remainder > estimate.lo) {
        --quotient;
        remainder += d;
    }
    if (remainder >= d) {
        ++quotient;
        remainder -= d;
    }
    // Twice the remainder against the divisor, without overflow: r > d - r rounds up. Never a
    // tie, r = d - r: twice the dividend, a multiple of 2^64, would be an odd multiple of d, whose
    // 2-adic order is below 64. And the quotient stays below 2^64 - 1, as every divisor's
    // significand is above 2^63, so rounding up never carries out of it.
    return {quotient + (remainder > d - remainder), exponent, r.lost | remainder};
}

}  // namespace breakeven::powersteps
