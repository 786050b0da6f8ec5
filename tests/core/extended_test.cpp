// Hand-checked cases of the Extended operations, grouped by the corner of the rounding and
// special-operand rules they hit. The differential tests cover the bulk; these name the faults.
#include "core/extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>

namespace breakeven {

// Readable failures: the encoding in hex.
void PrintTo(Extended x, std::ostream* os) {
    *os << std::hex << "{0x" << x.signExponent() << ", 0x" << x.significand() << "}" << std::dec;
}

namespace {

constexpr Extended x(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended::fromBits(signExponent, significand);
}

// The integer bit alone, so x(e, top) is exactly 2^(e - 0x3FFF) for a normal exponent e.
constexpr std::uint64_t top = 0x8000000000000000u;
constexpr Extended one = x(0x3FFF, top), two = x(0x4000, top), half = x(0x3FFE, top);
constexpr Extended three = x(0x4000, 0xC000000000000000u);
// Exponent 0x7FFE is the highest finite one, since 0x7FFF is kept for infinities and NaNs.
constexpr Extended largest = x(0x7FFE, ~std::uint64_t(0));
constexpr Extended smallestNormal = x(0x0001, top);
// Exponent field 0 has the same scale as field 1, so this is 2^(-16382 - 63) = 2^-16445.
constexpr Extended smallestDenormal = x(0x0000, 1);
constexpr Extended infinity = x(0x7FFF, top);
// The negative quiet NaN that an invalid operation delivers when no operand is a NaN.
constexpr Extended indefinite = x(0xFFFF, 0xC000000000000000u);
constexpr Extended belowOne = x(0x3FFE, 0xFFFFFFFFFFFFFFFEu);  // 1 - 2^-63

enum class Op { add, subtract, multiply, divide };

// The flags are the complete expected set, with fpDenormal included, so a surplus flag fails a
// case just as a missing one does.
struct BinaryCase {
    const char* corner;
    Op op;
    Extended a, b, result;
    FpFlags flags;
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
    *os << c.corner;
}

Extended apply(Op op, Extended a, Extended b, FpFlags& flags) {
    switch (op) {
        case Op::add:
            return add(a, b, flags);
        case Op::subtract:
            return subtract(a, b, flags);
        case Op::multiply:
            return multiply(a, b, flags);
        case Op::divide:
            return divide(a, b, flags);
    }
    // The four enumerators all return above; this only gives the function a value on the remaining
    // path.
    return {};
}

class ExtendedArithmeticTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(ExtendedArithmeticTest, GivesBitsAndFlags) {
    const BinaryCase& c = GetParam();
    FpFlags flags = 0;
    EXPECT_EQ(apply(c.op, c.a, c.b, flags), c.result);
    EXPECT_EQ(flags, c.flags);
}

// One unit in the last place of 1 is 2^-63. Exponent 0x3FBF is 64 below that of 1, so the first
// addend is 2^-64, exactly half a unit, and the second is three quarters of one. The carry case
// adds 2^-63 to 2 - 2^-63 and is exact, hence no flag. The product is exact because (2^32 -
// 1)(2^32 + 1) = 2^64 - 1 fills the significand without remainder.
INSTANTIATE_TEST_SUITE_P(
    Rounding, ExtendedArithmeticTest,
    testing::Values(
        BinaryCase{"half an ulp above one ties to even", Op::add, one, x(0x3FBF, top), one,
                   fpPrecision},
        BinaryCase{"above half an ulp rounds up", Op::add, one, x(0x3FBF, 0xC000000000000000u),
                   x(0x3FFF, top + 1), fpPrecision},
        BinaryCase{"carry out of the significand", Op::add, x(0x3FFF, ~std::uint64_t(0)),
                   x(0x3FC0, top), two, 0},
        BinaryCase{"one third", Op::divide, one, three, x(0x3FFD, 0xAAAAAAAAAAAAAAABu),
                   fpPrecision},
        BinaryCase{"full cancellation", Op::subtract, x(0x3FFF, top + 1), one, x(0x3FC0, top), 0},
        BinaryCase{"exact 128-bit product", Op::multiply, x(0x3FFF, 0xFFFFFFFF00000000u),
                   x(0x3FFF, 0x8000000080000000u), x(0x3FFF, 0xFFFFFFFFFFFFFFFFu), 0}));

// With rounding to nearest, an exact zero sum is +0 unless both addends are -0; -0 - +0 counts as
// -0 + -0. The expected signs only mean something because == on Extended compares encodings and
// not numeric values.
INSTANTIATE_TEST_SUITE_P(
    Zeros, ExtendedArithmeticTest,
    testing::Values(BinaryCase{"x - x is +0", Op::subtract, three, three, Extended(), 0},
                    BinaryCase{"-0 + -0 is -0", Op::add, negate(Extended()), negate(Extended()),
                               negate(Extended()), 0},
                    BinaryCase{"-0 - +0 is -0", Op::subtract, negate(Extended()), Extended(),
                               negate(Extended()), 0},
                    BinaryCase{"-0 + +0 is +0", Op::add, negate(Extended()), Extended(), Extended(),
                               0},
                    BinaryCase{"sign of a zero product", Op::multiply, negate(three), Extended(),
                               negate(Extended()), 0}));

// Tininess is judged after rounding to 64 bits with an unbounded exponent, and underflow is raised
// only if the result is also inexact. fpDenormal reports a denormal operand, not a denormal
// result, so smallestNormal * half raises nothing. In the last case the first significand is 31 *
// 2^59, and 31 * 0x8421084210842108 = 2^68 - 8, which makes the product 2^-16382 (1 - 2^-65),
// exactly the tie described there.
INSTANTIATE_TEST_SUITE_P(
    OverflowAndUnderflow, ExtendedArithmeticTest,
    testing::Values(
        BinaryCase{"overflow to infinity", Op::multiply, largest, two, infinity,
                   fpOverflow | fpPrecision},
        BinaryCase{"largest stays finite", Op::add, largest, one, largest, fpPrecision},
        BinaryCase{"exact denormal result raises nothing", Op::multiply, smallestNormal, half,
                   x(0x0000, 0x4000000000000000u), 0},
        BinaryCase{"half the smallest denormal ties to zero", Op::multiply, smallestDenormal, half,
                   Extended(), fpDenormal | fpUnderflow | fpPrecision},
        BinaryCase{"denormals add into a normal", Op::add, x(0x0000, 0x4000000000000000u),
                   x(0x0000, 0x4000000000000000u), smallestNormal, fpDenormal},
        // Exactly 2^-16382 - 2^-16446: representable with an unbounded exponent, so tiny, and
        // a tie on the denormal grid that rounds up to the smallest normal.
        BinaryCase{"tiny, rounded up to the smallest normal", Op::multiply, smallestNormal,
                   x(0x3FFE, ~std::uint64_t(0)), smallestNormal, fpUnderflow | fpPrecision},
        // 2^-16382 (1 - 2^-126) rounds to 2^-16382 at 64 bits: not tiny, no underflow.
        BinaryCase{"just below the smallest normal, not tiny", Op::multiply, x(0x0001, top + 1),
                   belowOne, smallestNormal, fpPrecision},
        // Exactly halfway between 2^-16382 - 2^-16446 and 2^-16382 at 64 bits: the tie goes to
        // the even 2^-16382, so the value is not tiny (checked on x87 hardware).
        BinaryCase{"a tie at 64 bits rounded up to the smallest normal, not tiny", Op::multiply,
                   x(0x3FFA, 0xF800000000000000u), x(0x0005, 0x8421084210842108u), smallestNormal,
                   fpPrecision}));

// The zero-divide flag belongs to a finite nonzero dividend; infinity / 0 is an exact infinity and
// 0 / 0 is invalid. The sign of the quotient still combines both operands, so -1 / +0 gives
// -infinity. An unnormal has a nonzero exponent but a clear integer bit, and is refused instead of
// being read as 0.5.
INSTANTIATE_TEST_SUITE_P(
    InvalidAndZeroDivide, ExtendedArithmeticTest,
    testing::Values(
        BinaryCase{"inf - inf", Op::add, infinity, negate(infinity), indefinite, fpInvalid},
        BinaryCase{"inf - -inf is inf", Op::subtract, infinity, negate(infinity), infinity, 0},
        BinaryCase{"0 * inf", Op::multiply, Extended(), infinity, indefinite, fpInvalid},
        BinaryCase{"0 / 0", Op::divide, Extended(), negate(Extended()), indefinite, fpInvalid},
        BinaryCase{"inf / inf", Op::divide, infinity, infinity, indefinite, fpInvalid},
        BinaryCase{"finite / 0", Op::divide, negate(one), Extended(), negate(infinity),
                   fpZeroDivide},
        BinaryCase{"inf / 0 is no division by zero", Op::divide, infinity, Extended(), infinity, 0},
        BinaryCase{"unnormal operand", Op::add, x(0x3FFF, 0x4000000000000000u), one, indefinite,
                   fpInvalid}));

// Quieting sets bit 62 and keeps the rest: 0x8000000000000001 becomes 0xC000000000000001.
// Subtraction must not flip the sign of a NaN, so it cannot simply negate b and add. In the last
// case the signalling operand would have the larger significand once quieted, 0xCFFFFFFFFFFFFFFF,
// yet the quiet one is delivered; fpInvalid is raised all the same.
INSTANTIATE_TEST_SUITE_P(
    NaNs, ExtendedArithmeticTest,
    testing::Values(BinaryCase{"quiet NaN passes unchanged", Op::multiply, one,
                               x(0x7FFF, 0xC000000000000123u), x(0x7FFF, 0xC000000000000123u), 0},
                    BinaryCase{"signalling NaN is quieted", Op::add, x(0xFFFF, 0x8000000000000001u),
                               one, x(0xFFFF, 0xC000000000000001u), fpInvalid},
                    BinaryCase{"subtract keeps the NaN's sign", Op::subtract, one,
                               x(0x7FFF, 0xC000000000000000u), x(0x7FFF, 0xC000000000000000u), 0},
                    BinaryCase{"larger significand of two quiet NaNs", Op::divide,
                               x(0x7FFF, 0xC000000000000001u), x(0xFFFF, 0xC000000000000002u),
                               x(0xFFFF, 0xC000000000000002u), 0},
                    BinaryCase{"quiet NaN beats a signalling one", Op::add,
                               x(0x7FFF, 0xC000000000000001u), x(0x7FFF, 0x8FFFFFFFFFFFFFFFu),
                               x(0x7FFF, 0xC000000000000001u), fpInvalid}));

TEST(ExtendedWidenTest, DoubleIsExact) {
    struct Case {
        double value;
        Extended result;
        FpFlags flags;
    } cases[] = {
        {0.1, x(0x3FFB, 0xCCCCCCCCCCCCD000u), 0},
        {-0.0, negate(Extended()), 0},
        {bit_cast<double>(std::uint64_t(1)), x(0x3BCD, top), fpDenormal},
        {bit_cast<double>(0x000FFFFFFFFFFFFFu), x(0x3C00, 0xFFFFFFFFFFFFF000u), fpDenormal},
        {bit_cast<double>(0xFFF0000000000000u), negate(infinity), 0},
        {bit_cast<double>(0x7FF0000000000001u), x(0x7FFF, 0xC000000000000800u), fpInvalid},
        {bit_cast<double>(0xFFF8000000000000u), indefinite, 0},
    };
    for (const Case& c : cases) {
        FpFlags flags = 0;
        EXPECT_EQ(widen(c.value, flags), c.result) << c.value;
        EXPECT_EQ(flags, c.flags) << c.value;
    }
}

// A normal result drops 11 bits, so 0x400 is the tie. 0xC00 is a tie above an odd last bit and
// goes up; at exponent 0x43FE the same tie carries to 2^1024 and overflows. At 0x3C00, ending in
// 0xFC00, the value already rounds to 2^-1022 at 53 bits and is not tiny, whereas the one ending
// in 0xF800 fits 53 bits, stays tiny and is rounded only on the denormal grid, so it underflows.
TEST(ExtendedRoundToDoubleTest, RoundsOnceToDouble) {
    struct Case {
        Extended value;
        std::uint64_t bits;
        FpFlags flags;
    } cases[] = {
        {x(0x3FFF, top | 0x400), 0x3FF0000000000000u, fpPrecision},  // tie to even, down
        {x(0x3FFF, top | 0xC00), 0x3FF0000000000002u, fpPrecision},  // tie to even, up
        {x(0x43FE, 0xFFFFFFFFFFFFFBFFu), 0x7FEFFFFFFFFFFFFFu, fpPrecision},
        {x(0x43FE, 0xFFFFFFFFFFFFFC00u), 0x7FF0000000000000u, fpOverflow | fpPrecision},
        {negate(largest), 0xFFF0000000000000u, fpOverflow | fpPrecision},
        {x(0x3BCD, top), 0x0000000000000001u, 0},                          // 2^-1074
        {x(0x3BCC, top), 0x0000000000000000u, fpUnderflow | fpPrecision},  // tie to 0
        {x(0xBBCC, top + 1), 0x8000000000000001u, fpUnderflow | fpPrecision},
        {x(0x3C00, 0xFFFFFFFFFFFFFC00u), 0x0010000000000000u, fpPrecision},  // not tiny
        {x(0x3C00, 0xFFFFFFFFFFFFF800u), 0x0010000000000000u, fpUnderflow | fpPrecision},
        {smallestDenormal, 0x0000000000000000u, fpUnderflow | fpPrecision},  // no fpDenormal
        {x(0x7FFF, 0x8000000000000801u), 0x7FF8000000000001u, fpInvalid},    // SNaN
        {x(0xFFFF, 0xC0000000000007FFu), 0xFFF8000000000000u, 0},            // low bits go
        {x(0x4000, 0x4000000000000000u), 0xFFF8000000000000u, fpInvalid},    // unnormal
    };
    for (const Case& c : cases) {
        FpFlags flags = 0;
        // Compared as bits because the table holds NaNs, which are unequal to themselves, and
        // signed results next to zero.
        EXPECT_EQ(bit_cast<std::uint64_t>(roundToDouble(c.value, flags)), c.bits)
            << testing::PrintToString(c.value);
        EXPECT_EQ(flags, c.flags) << testing::PrintToString(c.value);
    }
}

// The inline common cases against the general rounding, over the bands they take (normal and
// denormal results) and a little beyond on both sides, with the dropped bits that decide ties
// and carries wherever the rounding place is.
TEST(ExtendedRoundToDoubleTest, CommonCasesMatchTheGeneralRounding) {
    // The fixed seed repeats the same operands in every run, so a failure can be reproduced.
    std::mt19937_64 random(1023);
    for (int biased = 0x3BCD - 3; biased <= 0x43FE + 3; ++biased) {
        // The bits a double drops: 11 below a normal result, up to 64 below a denormal one.
        const int dropped = std::clamp(0x3C00 + 11 - biased, 11, 64);
        // Shifting by dropped - 1 stays within 63 even at the upper clamp, where a shift by 64
        // would be undefined. There 2 * half wraps to 0, so the mask 2 * half - 1 becomes all ones
        // and the whole significand is replaced.
        const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
        const std::uint64_t lowBits[] = {0, 1, half - 1, half, half + 1, 2 * half - 1};
        for (int i = 0; i < 64; ++i) {
            std::uint64_t significand = random() | top;
            // Every third round takes the next of the six patterns: i = 0, 3, 6 use entries 0, 1,
            // 2, and 64 rounds go through the list more than three times. Rounds 1 and 2 are not
            // multiples of 3, so the special significands below do not displace a pattern.
            if (i % 3 == 0) significand = (significand & ~(2 * half - 1)) | lowBits[i / 3 % 6];
            if (i == 1) significand = ~std::uint64_t(0);  // carries into the exponent
            if (i == 2) significand &= ~top;              // unnormal: always the general case
            for (const std::uint16_t sign : {0x0000, 0x8000}) {
                // The sign is bit 15, above the 15 exponent bits, so or-ing joins the two; the
                // cast undoes the promotion to int.
                const Extended value = x(static_cast<std::uint16_t>(sign | biased), significand);
                FpFlags quickFlags = 0;
                const double quick = roundToDouble(value, quickFlags);
                // The general path returns its flags beside the value, so nothing from the quick
                // call can leak into the reference result.
                const auto [general, generalFlags] = detail::roundToDoubleInGeneral(value);
                // ASSERT leaves the test at the first mismatch; with about 270000 values, a
                // systematic error would otherwise flood the output.
                ASSERT_EQ(bit_cast<std::uint64_t>(quick), bit_cast<std::uint64_t>(general))
                    << testing::PrintToString(value);
                ASSERT_EQ(quickFlags, generalFlags) << testing::PrintToString(value);
            }
        }
    }
}

}  // namespace
}  // namespace breakeven
