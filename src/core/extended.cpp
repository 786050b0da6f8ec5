// Software x87 arithmetic. Every finite result is formed exactly (or with a sticky bit standing
// for everything below 127 bits) and rounded once by roundAndPack, so the result is the
// correctly rounded one. The special-operand rules (unsupported encodings, NaN choice, which
// flags accompany which special case) are those observed on x87 hardware with all exceptions
// masked; the x87 differential test keeps them honest.
#include "core/extended.h"

#include <bit>
#include <utility>

#include "core/wideint.h"

namespace breakeven {
namespace {

using wide::UInt128;

constexpr std::int32_t bias = Extended::exponentBias;
constexpr std::uint64_t integerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t quietBit = std::uint64_t(1) << 62;

// The x87's default NaN ("real indefinite"), the result of every invalid operation that has no
// NaN operand to pass on.
constexpr Extended indefinite = Extended::fromBits(0xFFFF, 0xC000000000000000u);

enum class Kind { zero, denormal, normal, infinity, quietNaN, signallingNaN, unsupported };

Kind classify(Extended a) {
    const std::uint16_t e = a.biasedExponent();
    const std::uint64_t s = a.significand();
    if (e == 0) return s == 0 ? Kind::zero : Kind::denormal;  // pseudo-denormals included
    // The 387 and later reject what the 8087 accepted: unnormals, pseudo-infinities and
    // pseudo-NaNs (no integer bit with a nonzero exponent).
    if ((s & integerBit) == 0) return Kind::unsupported;
    if (e != Extended::maxExponent) return Kind::normal;
    if ((s << 1) == 0) return Kind::infinity;
    return (s & quietBit) != 0 ? Kind::quietNaN : Kind::signallingNaN;
}

constexpr bool isNaN(Kind k) {
    return k == Kind::quietNaN || k == Kind::signallingNaN;
}

constexpr Extended pack(bool negative, std::int32_t biasedExponent, std::uint64_t significand) {
    return Extended::fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent),
                              significand);
}

constexpr Extended infinity(bool negative) {
    return pack(negative, 0x7FFF, integerBit);
}
constexpr Extended zero(bool negative) {
    return pack(negative, 0, 0);
}

Extended quieted(Extended nan) {
    return Extended::fromBits(nan.signExponent(), nan.significand() | quietBit);
}

// Two operands, at least one a NaN: a signalling NaN is invalid; a quiet NaN beats a
// signalling one; between two of a kind the larger significand wins, then the positive sign.
Extended propagateNaN(Extended a, Kind ka, Extended b, Kind kb, FpFlags& flags) {
    const bool signallingA = ka == Kind::signallingNaN, signallingB = kb == Kind::signallingNaN;
    if (signallingA || signallingB) flags |= fpInvalid;
    if (!isNaN(kb)) return quieted(a);
    if (!isNaN(ka)) return quieted(b);
    if (signallingA != signallingB) return signallingA ? b : a;
    if (a.significand() != b.significand())
        return quieted(a.significand() > b.significand() ? a : b);
    return quieted(a.signExponent() < b.signExponent() ? a : b);
}

// A finite value as sign, exponent and significand: value = significand * 2^(exponent - bias -
// 63). Biased exponent 0 counts as 1, which is how the x87 reads denormals and pseudo-denormals.
struct Unpacked {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

Unpacked unpack(Extended a) {
    const std::int32_t e = a.biasedExponent();
    return {a.isNegative(), e == 0 ? 1 : e, a.significand()};
}

// The same value with the integer bit set; the exponent may go below 1. Not for zero.
Unpacked unpackNormalized(Extended a) {
    Unpacked u = unpack(a);
    const int shift = std::countl_zero(u.significand);
    u.significand <<= shift;
    u.exponent -= shift;
    return u;
}

// The two formats results are rounded to: how many significand bits they keep (the integer bit
// included) and their biased exponent of infinities and NaNs.
struct Format {
    int precision;
    std::int32_t maxExponent;
};
constexpr Format extendedFormat{64, Extended::maxExponent};
constexpr Format doubleFormat{53, 0x7FF};

// A rounded finite result: `precision` significand bits, the integer bit at precision - 1 (clear
// for a denormal, whose biased exponent is 0); or, with the exponent maxExponent, an overflow.
struct Rounded {
    std::uint64_t significand;
    std::int32_t exponent;
};

// Rounds significand * 2^(exponent - bias - 127), bit 127 of significand set and the exponent
// biased for the format but unbounded, to nearest even with gradual underflow. Tininess is judged
// after rounding (as the x87 does): the value is tiny when rounding it to `precision` bits with
// an unbounded exponent stays below the smallest normal, that is unless its leading
// precision + 1 bits are all ones; with underflow masked the underflow flag then needs an
// inexact denormalized result as well.
template <Format format>
Rounded round(std::int32_t exponent, UInt128 significand, FpFlags& flags) {
    constexpr std::uint64_t integerBitOfFormat = std::uint64_t(1) << (format.precision - 1);
    bool tiny = false;
    int shift = 64 - format.precision;  // the kept bits to the upper word, the rest below
    if (exponent < 1) {
        const int leadingOnes = wide::countLeadingZeros(UInt128{~significand.hi, ~significand.lo});
        tiny = exponent < 0 || leadingOnes <= format.precision;
        shift += 1 - exponent;
        exponent = 0;
    }
    significand = wide::shiftRightJam(significand, shift);
    std::uint64_t result = significand.hi;
    const std::uint64_t rest = significand.lo;
    if (roundsUp(result, rest, std::uint64_t(1) << 63) &&
        (++result == 0 || (result >> (format.precision - 1)) > 1)) {  // carried out of the top
        result = integerBitOfFormat;
        ++exponent;
    }
    if (exponent == 0 && (result & integerBitOfFormat) != 0) exponent = 1;  // up to a normal
    if (exponent >= format.maxExponent) {
        flags |= fpOverflow | fpPrecision;
        return {integerBitOfFormat, format.maxExponent};
    }
    if (rest != 0) flags |= tiny ? fpUnderflow | fpPrecision : fpPrecision;
    return {result, exponent};
}

Extended roundAndPack(bool negative, std::int32_t exponent, UInt128 significand, FpFlags& flags) {
    const Rounded r = round<extendedFormat>(exponent, significand, flags);
    return pack(negative, r.exponent, r.significand);
}

// As roundAndPack for a significand in any position; a zero significand gives +0.
Extended normalizeRoundAndPack(bool negative, std::int32_t exponent, UInt128 significand,
                               FpFlags& flags) {
    if (wide::isZero(significand)) return zero(false);
    const int shift = wide::countLeadingZeros(significand);
    return roundAndPack(negative, exponent - shift, wide::shiftLeft(significand, shift), flags);
}

Extended invalid(FpFlags& flags) {
    flags |= fpInvalid;
    return indefinite;
}

// The checks every two-operand arithmetic instruction makes first. Returns true with `result`
// set when an unsupported encoding or a NaN decides the result. A denormal operand is noted
// afterwards (by noteDenormal), since a division by zero takes precedence over it.
bool decidedByOperands(Extended a, Kind ka, Extended b, Kind kb, Extended& result, FpFlags& flags) {
    if (ka == Kind::unsupported || kb == Kind::unsupported) {
        result = invalid(flags);
        return true;
    }
    if (isNaN(ka) || isNaN(kb)) {
        result = propagateNaN(a, ka, b, kb, flags);
        return true;
    }
    return false;
}

void noteDenormal(Kind ka, Kind kb, FpFlags& flags) {
    if (ka == Kind::denormal || kb == Kind::denormal) flags |= fpDenormal;
}

// a + b, with b's sign taken as `negativeB` (so subtraction is addition of the negation, except
// that a NaN operand is passed on with its own sign).
Extended addSigned(Extended a, Extended b, bool negativeB, FpFlags& flags) {
    const Kind ka = classify(a), kb = classify(b);
    Extended result;
    if (decidedByOperands(a, ka, b, kb, result, flags)) return result;
    noteDenormal(ka, kb, flags);
    if (ka == Kind::infinity || kb == Kind::infinity) {
        if (ka == kb && a.isNegative() != negativeB) return invalid(flags);  // inf - inf
        return ka == Kind::infinity ? a : infinity(negativeB);
    }
    if (ka == Kind::zero && kb == Kind::zero) return zero(a.isNegative() && negativeB);

    Unpacked x = unpack(a), y = unpack(b);
    y.negative = negativeB;
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        std::swap(x, y);
    }
    // Bit 126 down: one bit of headroom for the carry of an addition, 63 guard bits below.
    const UInt128 big{x.significand >> 1, x.significand << 63};
    const UInt128 small = wide::shiftRightJam(UInt128{y.significand >> 1, y.significand << 63},
                                              x.exponent - y.exponent);
    const UInt128 sum = x.negative == y.negative ? big + small : big - small;
    return normalizeRoundAndPack(x.negative, x.exponent + 1, sum, flags);
}

}  // namespace

Extended add(Extended a, Extended b, FpFlags& flags) {
    return addSigned(a, b, b.isNegative(), flags);
}

Extended subtract(Extended a, Extended b, FpFlags& flags) {
    return addSigned(a, b, !b.isNegative(), flags);
}

Extended multiply(Extended a, Extended b, FpFlags& flags) {
    const Kind ka = classify(a), kb = classify(b);
    Extended result;
    if (decidedByOperands(a, ka, b, kb, result, flags)) return result;
    noteDenormal(ka, kb, flags);
    const bool negative = a.isNegative() != b.isNegative();
    if (ka == Kind::infinity || kb == Kind::infinity) {
        return ka == Kind::zero || kb == Kind::zero ? invalid(flags) : infinity(negative);
    }
    if (ka == Kind::zero || kb == Kind::zero) return zero(negative);

    const Unpacked x = unpackNormalized(a), y = unpackNormalized(b);
    // The exact product of two 64-bit significands has 127 or 128 bits.
    return normalizeRoundAndPack(negative, x.exponent + y.exponent - bias + 1,
                                 wide::multiply(x.significand, y.significand), flags);
}

Extended divide(Extended a, Extended b, FpFlags& flags) {
    const Kind ka = classify(a), kb = classify(b);
    Extended result;
    if (decidedByOperands(a, ka, b, kb, result, flags)) return result;
    const bool negative = a.isNegative() != b.isNegative();
    if (kb == Kind::zero && ka != Kind::infinity) {
        if (ka == Kind::zero) return invalid(flags);
        flags |= fpZeroDivide;  // and no fpDenormal for a denormal dividend
        return infinity(negative);
    }
    noteDenormal(ka, kb, flags);
    if (ka == Kind::infinity) return kb == Kind::infinity ? invalid(flags) : infinity(negative);
    if (kb == Kind::infinity || ka == Kind::zero) return zero(negative);

    const Unpacked x = unpackNormalized(a), y = unpackNormalized(b);
    // Scale the dividend so that the first quotient word has its top bit set, then divide the
    // remainder again for 64 guard bits; what is left is the sticky bit.
    const bool atLeastOne = x.significand >= y.significand;
    const UInt128 dividend =
        atLeastOne ? UInt128{x.significand >> 1, x.significand << 63} : UInt128{x.significand, 0};
    const wide::Division high = wide::divide(dividend, y.significand);
    const wide::Division low = wide::divide(UInt128{high.remainder, 0}, y.significand);
    const UInt128 quotient{high.quotient, low.quotient | (low.remainder != 0 ? 1u : 0u)};
    return roundAndPack(negative, x.exponent - y.exponent + bias - (atLeastOne ? 0 : 1), quotient,
                        flags);
}

Extended widen(double value, FpFlags& flags) {
    const auto bits = bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const std::int32_t e = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (e == 0x7FF) {
        if (fraction == 0) return infinity(negative);
        // The NaN's payload moves to the top of the wider significand.
        const std::uint64_t significand = integerBit | (fraction << 11);
        if ((significand & quietBit) == 0) flags |= fpInvalid;
        return pack(negative, Extended::maxExponent, significand | quietBit);
    }
    if (e == 0) {
        if (fraction == 0) return zero(negative);
        flags |= fpDenormal;
        const int shift = std::countl_zero(fraction);  // 12 or more
        // value = fraction * 2^-1074 = (fraction << shift) * 2^(-1074 - shift)
        return pack(negative, -1074 - shift + bias + 63, fraction << shift);
    }
    return pack(negative, e - 1023 + bias, integerBit | (fraction << 11));
}

detail::RoundedDouble detail::roundToDoubleInGeneral(Extended a) {
    constexpr std::uint64_t doubleIndefinite = 0xFFF8000000000000u;
    const std::uint64_t sign = a.isNegative() ? std::uint64_t(1) << 63 : 0;
    switch (classify(a)) {
        case Kind::unsupported:
            return {bit_cast<double>(doubleIndefinite), fpInvalid};
        case Kind::signallingNaN:
        case Kind::quietNaN: {
            // The top 52 fraction bits survive; the quiet bit is set.
            const std::uint64_t payload = (a.significand() >> 11) & 0xFFFFFFFFFFFFFu;
            const FpFlags flags = (a.significand() & quietBit) != 0 ? 0 : fpInvalid;
            return {bit_cast<double>(sign | 0x7FF8000000000000u | payload), flags};
        }
        case Kind::infinity:
            return {bit_cast<double>(sign | 0x7FF0000000000000u), 0};
        case Kind::zero:
            return {bit_cast<double>(sign), 0};
        case Kind::denormal:
        case Kind::normal:
            break;
    }
    const Unpacked u = unpackNormalized(a);
    FpFlags flags = 0;
    const Rounded r =
        round<doubleFormat>(u.exponent - bias + 1023, UInt128{u.significand, 0}, flags);
    const std::uint64_t fraction = r.exponent == doubleFormat.maxExponent ? 0 : r.significand;
    return {
        bit_cast<double>(sign | (std::uint64_t(r.exponent) << 52) | (fraction & 0xFFFFFFFFFFFFFu)),
        flags};
}

}  // namespace breakeven
