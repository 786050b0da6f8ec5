/*
 * Turns a seeded stream of random words into Extended and double operands, and holds the fixed
 * edge tables. A significand and an exponent drawn around a centre go through finite(), which
 * folds them into a zero, denormal or normal; any() mixes these with infinities and NaNs, and
 * pair() shapes two operands to suit an operation. The draws share one state, so adding, dropping
 * or reordering one changes what a seed yields from there on. The tables do not touch that state:
 * they are built on first call and returned by reference.
 */
#include "oracle_operands.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace breakeven::oracle {
namespace {

constexpr std::uint64_t integerBit = std::uint64_t(1) << 63;
constexpr std::int32_t bias = Extended::exponentBias;

Extended x(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended::fromBits(signExponent, significand);
}

}  // namespace

std::string describe(Extended value) {
    // The text takes 28 characters and a terminator, as both fields have a fixed width.
    char text[48];
    std::snprintf(text, sizeof text, "{0x%04x, 0x%016llx}", unsigned(value.signExponent()),
                  static_cast<unsigned long long>(value.significand()));
    return text;
}

std::uint64_t OperandGenerator::significand() {
    switch (below(4)) {
        case 0: {
            // Runs of ones and zeros: carries through the whole word and exact ties.
            std::uint64_t s = below(2) != 0 ? ~std::uint64_t(0) : 0;
            for (std::uint64_t flips = below(4); flips != 0; --flips) {
                const int from = static_cast<int>(below(64));
                // Flips all bits from `from` upwards, so two flips leave a run between them:
                // starting from 0, flips at 4 and 60 set bits 4 to 59.
                s ^= ~std::uint64_t(0) << from;
            }
            return s;
        }
        case 1:
            return next() & (~std::uint64_t(0) << below(64));  // trailing zeros
        default:
            return next();
    }
}

std::int32_t OperandGenerator::exponentNear(std::int32_t centre, std::int32_t spread) {
    // Both ends are included: centre 0 and spread 2 give -2 to 2. The result may lie outside the
    // encodable exponents; finite() folds it back.
    return centre - spread + static_cast<std::int32_t>(below(2 * spread + 1));
}

Extended OperandGenerator::finite(std::int32_t biasedExponent) {
    const std::uint16_t sign = below(2) != 0 ? 0x8000 : 0;
    std::uint64_t s = significand();
    if (biasedExponent <= 0) {
        s &= ~integerBit;  // a denormal; exponents below zero stand for shorter significands
        // Exponent 0 keeps 63 bits and -10 keeps 53. From -63 down nothing is left and the result
        // is a zero; the cap keeps the shift below the word size, beyond which it is undefined.
        s >>= std::min<std::int32_t>(63, -biasedExponent);
        return x(sign, s);
    }
    // The top exponent is reserved for infinities and NaNs, so anything at or above it becomes the
    // largest finite one.
    if (biasedExponent >= Extended::maxExponent) biasedExponent = Extended::maxExponent - 1;
    return x(static_cast<std::uint16_t>(sign | biasedExponent), s | integerBit);
}

Extended OperandGenerator::any() {
    const std::uint16_t sign = below(2) != 0 ? 0x8000 : 0;
    switch (below(16)) {
        case 0:
            return x(sign, 0);
        case 1:
            return x(sign | 0x7FFF, integerBit);
        case 2: {
            // A NaN, quiet or signalling, with a payload; never the pattern of infinity.
            std::uint64_t s = (significand() & ~integerBit) | integerBit;
            // Shifting out the integer bit leaves the fraction; if that is zero the pattern would
            // be infinity, and setting bit 0 makes it a signalling NaN.
            if ((s << 1) == 0) s |= 1;
            return x(sign | 0x7FFF, s);
        }
        case 3:
        case 4:
            return finite(exponentNear(0, 70));  // denormals and the smallest normals
        case 5:
            return finite(exponentNear(Extended::maxExponent - 40, 40));
        case 6:
        case 7:
            return finite(exponentNear(bias, 70));  // around one
        default:
            return finite(static_cast<std::int32_t>(below(Extended::maxExponent)));
    }
}

Extended OperandGenerator::anyPattern() {
    const Extended a = any();
    switch (below(8)) {
        case 0:
            // Normals become unnormals, denormals pseudo-denormals, and infinities and NaNs their
            // pseudo forms.
            return x(a.signExponent(), a.significand() ^ integerBit);  // flip the integer bit
        case 1:
            return x(static_cast<std::uint16_t>(next()), next());
        default:
            return a;
    }
}

std::pair<Extended, Extended> OperandGenerator::pair(BinaryOp op) {
    switch (below(8)) {
        case 0:
        case 1:
        case 2:
            // Braced initialisers are evaluated left to right, so the first operand takes its
            // draws before the second.
            return {any(), any()};
        case 3:
            if (op == BinaryOp::multiply || op == BinaryOp::divide) {
                // A few ulps either side of the smallest normal: whether the result is tiny
                // depends on the rounding to 64 bits.
                const std::uint16_t sign = below(2) != 0 ? 0x8000 : 0;
                const Extended small = x(sign | 1, integerBit + below(8));
                // With below(8) giving 1 both times, the product is 2^-16382·(1 + 2^-63)·(1 -
                // 2^-63) = 2^-16382·(1 - 2^-126): exactly it is under the smallest normal, but
                // rounded to 64 bits it is the smallest normal.
                const Extended nearOne = below(2) != 0 ? x(bias - 1, ~std::uint64_t(0) - below(8))
                                                       : x(bias, integerBit + below(8));
                return {small, nearOne};
            }
            // Sums have no such case: both operands are multiples of the smallest denormal, so a
            // sum in the denormal range is exact.
            return {any(), any()};
        case 4:
        case 5: {
            // Close together: cancellation for add and subtract, quotients near one.
            const Extended a = any();
            if (a.biasedExponent() == Extended::maxExponent) return {a, any()};
            // Moves the exponent by -3 to 3. A draw of 3 keeps it, and with an unchanged
            // significand the two magnitudes are then equal and can cancel to zero.
            std::int32_t e = a.biasedExponent() + static_cast<std::int32_t>(below(7)) - 3;
            std::uint64_t s = a.significand();
            switch (below(3)) {
                case 0:
                    // The unsigned subtraction wraps on purpose: a draw of 100 adds -412 modulo
                    // 2^64. A carry or borrow out of the word is lost, and the integer bit is put
                    // right below.
                    s += below(1024) - 512;
                    break;
                case 1:
                    // The shift sets how many leading bits stay equal: a shift of 60 changes at
                    // most the low 4 bits.
                    s ^= next() >> below(64);
                    break;
                default:
                    break;
            }
            // Makes the integer bit agree with the moved exponent again. Without this a denormal
            // moved up would become an unnormal, and a normal moved down to 0 a pseudo-denormal.
            if (e <= 0) {
                e = 0;
                s &= ~integerBit;
            } else {
                s |= integerBit;
            }
            if (e >= Extended::maxExponent) e = Extended::maxExponent - 1;
            const std::uint16_t sign = below(2) != 0 ? 0x8000 : 0;
            return {a, x(static_cast<std::uint16_t>(sign | e), s)};
        }
        default: {
            // Exponents whose sum or difference lands next to overflow or to the denormals.
            const std::int32_t target = below(2) != 0 ? Extended::maxExponent : exponentNear(0, 66);
            const std::int32_t ea = static_cast<std::int32_t>(1 + below(Extended::maxExponent - 1));
            std::int32_t eb = 0;
            switch (op) {
                case BinaryOp::multiply:
                    // A product's biased exponent is about ea + eb - bias. For target 32767 and ea
                    // = 20000, eb is 32767 - 20000 + 16383 = 29150.
                    eb = target - ea + bias;
                    break;
                case BinaryOp::divide:
                    // A quotient's is about ea - eb + bias. For target 0 and ea = 10000, eb is
                    // 10000 - 0 + 16383 = 26383.
                    eb = ea - target + bias;
                    break;
                default: {
                    // A sum is about as large as its larger operand, so both go next to the
                    // target; at the top that means the last finite exponent, where a carry
                    // overflows.
                    const std::int32_t near = target == Extended::maxExponent ? target - 1 : target;
                    return {finite(exponentNear(near, 2)), finite(exponentNear(near, 2))};
                }
            }
            eb += static_cast<std::int32_t>(below(5)) - 2;
            // Drawn afresh rather than clamped, since clamping would move the result away from the
            // target. With ea = 100, no finite partner brings a product to overflow.
            if (eb < -63 || eb >= Extended::maxExponent) return {any(), any()};
            return {finite(ea), finite(eb)};
        }
    }
}

Extended OperandGenerator::nearInteger() {
    // From below one half to beyond 2^64, where every value is an integer.
    const std::int32_t e = bias - 2 + static_cast<std::int32_t>(below(68));
    Extended a = finite(e);
    if (below(4) == 0) {
        // An integer or an exact half: the ties of the rounding.
        const int fractionBits = std::max(0, 63 - (e - bias));
        std::uint64_t s = a.significand();
        if (fractionBits > 0 && fractionBits < 64)
            s = (s & (~std::uint64_t(0) << fractionBits)) |
                (below(2) != 0 ? std::uint64_t(1) << (fractionBits - 1) : 0);
        a = x(a.signExponent(), s | integerBit);
    }
    return a;
}

Extended OperandGenerator::nearDoubleLimits() {
    // In order: the top exponent, the smallest normal, the smallest denormal, and a point midway
    // through the denormals, where a double keeps only 27 bits.
    static constexpr std::int32_t limits[] = {bias + 1023, bias - 1022, bias - 1074, bias - 1048};
    return finite(exponentNear(limits[below(4)], 2));
}

double OperandGenerator::anyDouble() {
    std::uint64_t bits = next();
    switch (below(4)) {
        case 0:
            bits &= 0x800FFFFFFFFFFFFFu;
            break;  // denormal or zero
        case 1:
            bits |= 0x7FF0000000000000u;
            break;  // infinity or NaN
        default:
            break;
    }
    // Clears up to 52 low fraction bits but keeps sign and exponent, so a NaN may turn into an
    // infinity here.
    if (below(8) == 0) bits &= 0xFFF0000000000000u | (~std::uint64_t(0) << below(53));
    return std::bit_cast<double>(bits);
}

const std::vector<Extended>& edgeOperands() {
    static const std::vector<Extended> values = [] {
        // Entries also work as pairs: 1 + 2^-64 is a tie that goes down to the even 1, while (1 +
        // 2^-63) + 2^-64 is one that goes up.
        const std::vector<Extended> magnitudes = {
            x(0, 0),  // zero
            x(0, 1),  // smallest denormal
            x(0, 2),
            x(0, 3),
            x(0, 0x4000000000000000u),  // half the smallest normal
            x(0, 0x7FFFFFFFFFFFFFFFu),  // largest denormal
            x(1, integerBit),           // smallest normal
            x(1, integerBit + 1),
            x(1, ~std::uint64_t(0)),
            x(2, integerBit),
            x(0x3FBF, integerBit),           // half an ulp of one
            x(0x3FC0, integerBit),           // an ulp of one
            x(0x3FFE, integerBit),           // 0.5
            x(0x3FFE, ~std::uint64_t(0)),    // just below one
            x(0x3FFF, integerBit),           // one
            x(0x3FFF, integerBit + 1),       // just above one
            x(0x3FFF, 0xC000000000000000u),  // 1.5
            x(0x4000, 0xC000000000000000u),  // 3
            x(0x403D, ~std::uint64_t(0)),    // 2^63 - 0.5
            x(0x403E, integerBit),           // 2^63
            x(0x43FE, 0xFFFFFFFFFFFFF800u),  // largest double
            x(0x43FE, 0xFFFFFFFFFFFFFC00u),  // half an ulp above it: overflows a double
            x(0x3C00, integerBit),           // smallest normal double
            x(0x3BCD, integerBit),           // smallest denormal double
            x(0x3BCC, integerBit),           // half of it
            x(0x7FFE, integerBit),
            x(0x7FFE, ~std::uint64_t(0)),    // largest
            x(0x7FFF, integerBit),           // infinity
            x(0x7FFF, 0xC000000000000000u),  // quiet NaN (negated: real indefinite)
            x(0x7FFF, 0xC000000000000001u),
            x(0x7FFF, 0x8000000000000001u),  // signalling NaNs
            x(0x7FFF, 0xBFFFFFFFFFFFFFFFu),
        };
        std::vector<Extended> all;
        for (const Extended m : magnitudes) {
            all.push_back(m);
            all.push_back(negate(m));
        }
        return all;
    }();
    return values;
}

const std::vector<Extended>& unsupportedOperands() {
    // Past the two pseudo-denormals, each entry has a nonzero exponent and a clear integer bit,
    // which the x87 answers with invalid operation. Signs are written out, as no negated copies
    // are added.
    static const std::vector<Extended> values = {
        x(0x0000, integerBit),           // pseudo-denormal: read as 2^-16382
        x(0x8000, 0xC000000000000001u),  // pseudo-denormal, negative
        x(0x3FFF, 0x4000000000000000u),  // unnormal
        x(0x0001, 0),                    // pseudo-zero (an unnormal)
        x(0x7FFF, 0),                    // pseudo-infinity
        x(0xFFFF, 0x4000000000000000u),  // pseudo-NaN
        x(0x7FFF, 0x0000000000000001u),
    };
    return values;
}

const std::vector<double>& edgeDoubles() {
    static const std::vector<double> values = [] {
        // The quiet bit is the top fraction bit: it is clear in the two patterns after infinity,
        // which signal, and set in the last two.
        const std::uint64_t patterns[] = {
            0,
            1,
            0x000FFFFFFFFFFFFFu,
            0x0010000000000000u,
            0x3FF0000000000000u,
            0x7FEFFFFFFFFFFFFFu,
            0x7FF0000000000000u,
            0x7FF0000000000001u,
            0x7FF7FFFFFFFFFFFFu,
            0x7FF8000000000000u,
            0x7FFFFFFFFFFFFFFFu,
        };
        std::vector<double> all;
        for (const std::uint64_t p : patterns) {
            all.push_back(std::bit_cast<double>(p));
            all.push_back(std::bit_cast<double>(p | 0x8000000000000000u));
        }
        return all;
    }();
    return values;
}

}  // namespace breakeven::oracle
