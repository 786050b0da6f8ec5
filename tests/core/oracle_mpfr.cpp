#include "oracle_mpfr.h"

#include <cstdint>
#include <cstring>

#define MPFR_USE_INTMAX_T
#include <mpfr.h>

namespace breakeven::oracle {
namespace {

constexpr std::uint64_t integerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t quietBit = std::uint64_t(1) << 62;
constexpr Extended indefinite = Extended::fromBits(0xFFFF, 0xC000000000000000u);

// The extended format in MPFR's terms (value = m * 2^e, 1/2 <= m < 1): the largest finite value
// has e = 16384, the smallest denormal 2^-16445 has e = -16444.
constexpr mpfr_exp_t extendedEmin = -16444, extendedEmax = 16384;
constexpr mpfr_exp_t doubleEmin = -1073, doubleEmax = 1024;
// Tiny means below the smallest normal, 2^-16382 (2^-1022 for double): e <= -16382.
constexpr mpfr_exp_t extendedTinyExponent = -16382, doubleTinyExponent = -1022;

void useUnboundedRange() {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
}

void useRange(mpfr_exp_t emin, mpfr_exp_t emax) {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
}

bool isNaN(Extended a) {
    return a.biasedExponent() == 0x7FFF && (a.significand() << 1) != 0;
}
bool isSignalling(Extended a) {
    return isNaN(a) && (a.significand() & quietBit) == 0;
}
Extended quiet(Extended a) {
    return Extended::fromBits(a.signExponent(), a.significand() | quietBit);
}

// The x87 table: a quiet NaN is preferred to a signalling one; two of a kind give the larger
// significand, then the positive one; a NaN beats a number. Always quieted.
Expected<Extended> nanResult(Extended a, Extended b) {
    const FpFlags flags = isSignalling(a) || isSignalling(b) ? fpInvalid : 0;
    Extended pick = isNaN(a) ? a : b;
    if (isNaN(a) && isNaN(b)) {
        if (isSignalling(a) && !isSignalling(b))
            pick = b;
        else if (isSignalling(b) && !isSignalling(a))
            pick = a;
        else if (a.significand() != b.significand())
            pick = a.significand() > b.significand() ? a : b;
        else
            pick = a.isNegative() ? b : a;
    }
    return {quiet(pick), flags};
}

void set(mpfr_t m, Extended a) {
    const int sign = a.isNegative() ? -1 : 1;
    if (a.biasedExponent() == 0x7FFF) {
        mpfr_set_inf(m, sign);
    } else if (a.significand() == 0) {
        mpfr_set_zero(m, sign);
    } else {
        const long e = a.biasedExponent() == 0 ? 1 : a.biasedExponent();
        mpfr_set_uj_2exp(m, a.significand(), e - 16383 - 63, MPFR_RNDN);  // exact at 64 bits
        if (sign < 0) mpfr_neg(m, m, MPFR_RNDN);
    }
}

// A value that MPFR already rounded into the extended format, as its encoding.
Extended toExtended(mpfr_t m, mpfr_t scratch) {
    const std::uint16_t sign = mpfr_signbit(m) ? 0x8000 : 0;
    if (mpfr_inf_p(m)) return Extended::fromBits(sign | 0x7FFF, integerBit);
    if (mpfr_zero_p(m)) return Extended::fromBits(sign, 0);
    const mpfr_exp_t e = mpfr_get_exp(m);
    mpfr_abs(scratch, m, MPFR_RNDN);
    mpfr_mul_2si(scratch, scratch, 64 - e, MPFR_RNDN);  // into [2^63, 2^64): an integer
    std::uint64_t significand = mpfr_get_uj(scratch, MPFR_RNDN);
    long biased = e + 16383 - 1;
    if (biased <= 0) {
        significand >>= 1 - biased;
        biased = 0;
    }
    return Extended::fromBits(static_cast<std::uint16_t>(sign | biased), significand);
}

int apply(BinaryOp op, mpfr_t r, mpfr_t a, mpfr_t b) {
    switch (op) {
        case BinaryOp::add:
            return mpfr_add(r, a, b, MPFR_RNDN);
        case BinaryOp::subtract:
            return mpfr_sub(r, a, b, MPFR_RNDN);
        case BinaryOp::multiply:
            return mpfr_mul(r, a, b, MPFR_RNDN);
        case BinaryOp::divide:
            return mpfr_div(r, a, b, MPFR_RNDN);
    }
    return 0;
}

// Flags of a rounded finite or infinite result, the x87's way with everything masked.
FpFlags roundingFlags(bool overflow, bool tiny, int ternary) {
    if (overflow) return fpOverflow | fpPrecision;
    if (ternary == 0) return 0;
    return tiny ? fpUnderflow | fpPrecision : fpPrecision;
}

}  // namespace

struct MpfrOracle::Numbers {
    mpfr_t a, b, unbounded, result, scratch, result53;
};

MpfrOracle::MpfrOracle() : n_(new Numbers) {
    mpfr_inits2(64, n_->a, n_->b, n_->unbounded, n_->result, n_->scratch, nullptr);
    mpfr_init2(n_->result53, 53);
}

MpfrOracle::~MpfrOracle() {
    mpfr_clears(n_->a, n_->b, n_->unbounded, n_->result, n_->scratch, n_->result53, nullptr);
    delete n_;
}

Expected<Extended> MpfrOracle::binary(BinaryOp op, Extended a, Extended b) {
    if (isNaN(a) || isNaN(b)) return nanResult(a, b);
    useUnboundedRange();
    set(n_->a, a);
    set(n_->b, b);
    // Once with an unbounded exponent, to judge tininess after rounding to 64 bits ...
    mpfr_clear_flags();
    apply(op, n_->unbounded, n_->a, n_->b);
    if (mpfr_nan_p(n_->unbounded)) return {indefinite, fpInvalid};
    const FpFlags zeroDivide = mpfr_divby0_p() ? fpZeroDivide : 0;
    const bool tiny =
        mpfr_regular_p(n_->unbounded) && mpfr_get_exp(n_->unbounded) <= extendedTinyExponent;
    // ... and once in the extended range, with the denormals emulated.
    useRange(extendedEmin, extendedEmax);
    mpfr_clear_flags();
    int ternary = apply(op, n_->result, n_->a, n_->b);
    const bool overflow = mpfr_overflow_p() != 0;
    ternary = mpfr_subnormalize(n_->result, ternary, MPFR_RNDN);
    useUnboundedRange();
    return {toExtended(n_->result, n_->scratch),
            FpFlags(zeroDivide | roundingFlags(overflow, tiny, ternary))};
}

Expected<Extended> MpfrOracle::widen(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & 0x7FF0000000000000u) == 0x7FF0000000000000u && (bits << 12) != 0) {
        const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
        const std::uint64_t significand = integerBit | ((bits << 12) >> 1);
        return {quiet(Extended::fromBits(sign | 0x7FFF, significand)),
                FpFlags((significand & quietBit) == 0 ? fpInvalid : 0)};
    }
    useUnboundedRange();
    mpfr_set_d(n_->result, value, MPFR_RNDN);  // exact: 53 bits into 64
    return {toExtended(n_->result, n_->scratch), 0};
}

Expected<double> MpfrOracle::roundToDouble(Extended a) {
    if (isNaN(a)) {
        // The top 52 fraction bits are kept and the NaN is quieted.
        const std::uint64_t bits = (a.isNegative() ? std::uint64_t(1) << 63 : 0) |
                                   0x7FF8000000000000u | ((a.significand() << 1) >> 12);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return {d, FpFlags(isSignalling(a) ? fpInvalid : 0)};
    }
    useUnboundedRange();
    set(n_->a, a);
    int ternary = mpfr_set(n_->result53, n_->a, MPFR_RNDN);
    const bool tiny =
        mpfr_regular_p(n_->result53) && mpfr_get_exp(n_->result53) <= doubleTinyExponent;
    // MPFR's inputs must lie in the current exponent range, so the extended value is rounded
    // to 53 bits first and then brought into the double range, the ternary value preventing
    // a double rounding.
    useRange(doubleEmin, doubleEmax);
    mpfr_clear_flags();
    ternary = mpfr_check_range(n_->result53, ternary, MPFR_RNDN);
    const bool overflow = mpfr_overflow_p() != 0;
    ternary = mpfr_subnormalize(n_->result53, ternary, MPFR_RNDN);
    const double d = mpfr_get_d(n_->result53, MPFR_RNDN);  // exact: already a double
    useUnboundedRange();
    return {d, roundingFlags(overflow, tiny, ternary)};
}

}  // namespace breakeven::oracle
