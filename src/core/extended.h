// The 80-bit extended format of the x87, computed in software so that every CPU and compiler
// gives the same bits. Each operation is correctly rounded once to a 64-bit significand with the
// full extended exponent range and gradual underflow, round to nearest with ties to even: the
// x87 at precision control 64 and round-to-nearest. NaN results and operands follow the x87
// (quiet NaNs, the "real indefinite" default NaN); unnormal, pseudo-NaN and pseudo-infinity
// encodings are invalid operands, pseudo-denormals are read as denormals, as on the 387 and later.
#pragma once

#include <cstdint>

#include "core/bitcast.h"
#include "core/fpflags.h"

namespace breakeven {

class Extended {
public:
    static constexpr std::uint16_t exponentBias = 16383;
    static constexpr std::uint16_t maxExponent = 0x7FFF;  // infinities and NaNs

    constexpr Extended() = default;  // +0
    static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand) {
        return Extended(signExponent, significand);
    }

    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    constexpr bool isNegative() const { return (signExponent_ & 0x8000) != 0; }
    constexpr std::uint16_t biasedExponent() const { return signExponent_ & 0x7FFF; }
    constexpr bool isZero() const { return biasedExponent() == 0 && significand_ == 0; }
    constexpr bool isNaN() const {
        return biasedExponent() == maxExponent && (significand_ << 1) != 0;
    }
    constexpr bool isInfinity() const {
        return biasedExponent() == maxExponent && significand_ == 0x8000000000000000u;
    }

    friend constexpr bool operator==(Extended a, Extended b) = default;  // bitwise

private:
    constexpr Extended(std::uint16_t signExponent, std::uint64_t significand)
        : signExponent_(signExponent), significand_(significand) {}

    std::uint16_t signExponent_ = 0;
    std::uint64_t significand_ = 0;
};

// Arithmetic (FADD, FSUB, FMUL, FDIV at precision 64, round to nearest).
Extended add(Extended a, Extended b, FpFlags& flags);
Extended subtract(Extended a, Extended b, FpFlags& flags);
Extended multiply(Extended a, Extended b, FpFlags& flags);
Extended divide(Extended a, Extended b, FpFlags& flags);

// FCHS: flips the sign bit, never raises.
constexpr Extended negate(Extended a) {
    return Extended::fromBits(a.signExponent() ^ 0x8000, a.significand());
}

// Exact widening (FLD m64real). A signalling NaN is quieted with fpInvalid;
// a denormal double sets fpDenormal.
Extended widen(double value, FpFlags& flags);

// Round to nearest, ties to even, the one rounding of every result: whether `kept` goes up by one
// for the `rest` dropped below it, `half` being one half of kept's last unit in rest's units.
constexpr bool roundsUp(std::uint64_t kept, std::uint64_t rest, std::uint64_t half) {
    return rest > half - (kept & 1);  // one half exactly only when kept is odd
}

namespace detail {
struct RoundedDouble {
    double value;
    FpFlags flags;
};
// Every case of roundToDouble, which keeps only the common ones for itself. The flags come back
// by value, so that the caller's accumulator can stay in a register.
RoundedDouble roundToDoubleInGeneral(Extended a);
}  // namespace detail

// FST m64real: rounded to nearest even, to a denormal or zero where it underflows, to infinity
// with fpOverflow where it overflows. Inline for the common cases, normal operands whose double
// exponent lies in 1 .. 0x7FD (neither underflow nor, even when rounding carries into the
// exponent, overflow: the 11 low bits decide alone) or in -52 .. 0 (a denormal, zero, or by
// rounding up the smallest normal, shifted at most 64 places).
inline double roundToDouble(Extended a, FpFlags& flags) {
    const int exponent = a.biasedExponent() - (Extended::exponentBias - 1023);  // biased for double
    const std::uint64_t significand = a.significand();
    const bool normal = (significand >> 63) != 0;
    // low <= exponent <= high in one comparison.
    const auto within = [exponent](int low, int high) {
        return unsigned(exponent - low) <= unsigned(high - low);
    };
    const std::uint64_t sign = std::uint64_t(a.signExponent() & 0x8000) << 48;
    // Rounding up adds one to the last bit kept; a carry out of the significand's bits adds one
    // to the exponent's, as it should.
    if (normal && within(1, 0x7FD)) {
        const std::uint64_t rest = significand & 0x7FF;
        // The integer bit (bit 52 of significand >> 11) adds one to exponent - 1.
        const std::uint64_t bits = sign + (std::uint64_t(exponent - 1) << 52) + (significand >> 11);
        if (rest != 0) flags |= fpPrecision;
        return bit_cast<double>(bits + roundsUp(bits, rest, 0x400));
    }
    if (normal && within(-52, 0)) {
        const int shift = 12 - exponent;  // 12 .. 64, in two steps: a shift by 64 is undefined
        const std::uint64_t bits = sign | ((significand >> 1) >> (shift - 1));
        const std::uint64_t rest = significand << (64 - shift);
        // Tiny unless rounding to 53 bits with an unbounded exponent reaches 2^-1022, which only
        // leading 54 bits all ones do; underflow needs a tiny and inexact result.
        const bool tiny = exponent != 0 || significand < 0xFFFFFFFFFFFFFC00u;
        if (rest != 0) flags |= tiny ? fpUnderflow | fpPrecision : fpPrecision;
        return bit_cast<double>(bits + roundsUp(bits, rest, std::uint64_t(1) << 63));
    }
    const detail::RoundedDouble rounded = detail::roundToDoubleInGeneral(a);
    flags |= rounded.flags;
    return rounded.value;
}

}  // namespace breakeven
