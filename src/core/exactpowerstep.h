// One scaling step by an exact power of ten, 10^1 … 10^27, done in integers: a correctly rounded
// product or quotient of two 64-bit significands is the one result the extended multiply and
// divide can give, so these return the same bits and flags as multiply/divide by
// smallPowersOfTen[n], only faster. They take a normal operand whose result stays normal; for
// everything else they return zero (which a true result never is) and leave the step, flags
// and all, to the general arithmetic.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "core/extended.h"
#include "core/fpflags.h"
#include "core/wideint.h"

namespace breakeven {

// Powers up to this one are exact in the extended format: 10^n = 5^n × 2^n and 5^27 < 2^64.
inline constexpr unsigned largestExactPowerOfTen = 27;

namespace exactpowers {

// 10^n as significand × 2^(exponent - 63), the significand 5^n shifted up to bit 63; and for
// division its reciprocal ⌊(2^128 - 1) / significand⌋ - 2^64, so that a 128/64 quotient costs
// two multiplications (Möller and Granlund, "Improved division by invariant integers", 2011).
struct ExactPower {
    std::uint64_t significand;
    int exponent;
    std::uint64_t reciprocal;
};

inline constexpr std::array<ExactPower, largestExactPowerOfTen + 1> table = [] {
    std::array<ExactPower, largestExactPowerOfTen + 1> powers{};
    std::uint64_t fivePower = 1;
    for (unsigned n = 0; n <= largestExactPowerOfTen; ++n, fivePower *= 5) {
        const int shift = std::countl_zero(fivePower);
        const std::uint64_t d = fivePower << shift;
        powers[n] = {d, static_cast<int>(n) + 63 - shift, wide::divide({~d, ~0ull}, d).quotient};
    }
    return powers;
}();

// (u1·2^64 + u0) / d for a normalised d and u1 < d, by the precomputed reciprocal.
inline wide::Division divideByReciprocal(std::uint64_t u1, std::uint64_t u0,
                                         const ExactPower& power) {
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

// significand × 2^(exponent - 63) with the sign of `value`, rounded up when asked; zero outside
// the normal range, where underflow and overflow belong to the general arithmetic.
inline Extended pack(Extended value, std::uint64_t significand, int exponent, bool roundUp) {
    if (roundUp && ++significand == 0) {
        significand = 0x8000000000000000u;
        ++exponent;
    }
    const int biased = exponent + Extended::exponentBias;
    if (biased <= 0 || biased >= Extended::maxExponent) return Extended();
    return Extended::fromBits(static_cast<std::uint16_t>(biased | (value.signExponent() & 0x8000)),
                              significand);
}

}  // namespace exactpowers

inline Extended multiplyByExactPowerOfTen(Extended value, unsigned n, FpFlags& flags) {
    if (n == 0 || n > largestExactPowerOfTen || !exactpowers::isNormal(value)) return Extended();
    const exactpowers::ExactPower& power = exactpowers::table[n];
    int exponent = value.biasedExponent() - Extended::exponentBias + power.exponent;
    wide::UInt128 product = wide::multiply(value.significand(), power.significand);
    if ((product.hi >> 63) != 0) {
        ++exponent;  // product in [2^127, 2^128)
    } else {
        product = wide::shiftLeft(product, 1);
    }
    // The lower half decides: above one half rounds up, exactly one half goes to even.
    constexpr std::uint64_t half = 0x8000000000000000u;
    const bool roundUp = product.lo > half || (product.lo == half && (product.hi & 1) != 0);
    const Extended result = exactpowers::pack(value, product.hi, exponent, roundUp);
    if (!result.isZero() && product.lo != 0) flags |= fpPrecision;
    return result;
}

inline Extended divideByExactPowerOfTen(Extended value, unsigned n, FpFlags& flags) {
    if (n == 0 || n > largestExactPowerOfTen || !exactpowers::isNormal(value)) return Extended();
    const exactpowers::ExactPower& power = exactpowers::table[n];
    const std::uint64_t a = value.significand();
    int exponent = value.biasedExponent() - Extended::exponentBias - power.exponent;
    // The dividend a·2^63 or a·2^64, whichever puts the quotient in [2^63, 2^64).
    wide::Division q;
    if (a >= power.significand) {
        q = exactpowers::divideByReciprocal(a >> 1, a << 63, power);
    } else {
        q = exactpowers::divideByReciprocal(a, 0, power);
        --exponent;
    }
    // Twice the remainder against the divisor, without overflow: r > d - r rounds up.
    const std::uint64_t rest = power.significand - q.remainder;
    const bool roundUp = q.remainder > rest || (q.remainder == rest && (q.quotient & 1) != 0);
    const Extended result = exactpowers::pack(value, q.quotient, exponent, roundUp);
    if (!result.isZero() && q.remainder != 0) flags |= fpPrecision;
    return result;
}

}  // namespace breakeven
