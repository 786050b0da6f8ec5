// Extended against MPFR: every operation on every pair of the edge table and on random operands
// over the whole range, comparing the result's bits and the invalid, zero-divide, overflow,
// underflow and precision flags (the denormal flag is the hardware test's).
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <type_traits>

#include "core/extended.h"
#include "oracle_agreement.h"
#include "oracle_mpfr.h"
#include "oracle_operands.h"

namespace breakeven::oracle {
namespace {

// Only the software's flags are masked with this, so the expected flags from the oracle must not
// contain fpDenormal, or equal results would be reported as different.
constexpr FpFlags comparedFlags = fpAllFlags & ~FpFlags(fpDenormal);

// The text needs 19 bytes: the 0x prefix, 16 zero-padded digits and the terminator. The cast
// matches %llx on platforms where std::uint64_t is unsigned long.
std::string hex(std::uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Doubles are shown as bits because decimal text would hide NaN payloads and differences in the
// last place.
template <typename T>
std::string show(T v) {
    if constexpr (std::is_same_v<T, Extended>)
        return describe(v);
    else if constexpr (std::is_same_v<T, double>)
        return hex(std::bit_cast<std::uint64_t>(v));
    else
        return std::to_string(static_cast<long long>(v));
}

template <typename T>
bool same(T a, T b) {
    // A plain == on doubles would accept -0 for +0 and reject a NaN that matches bit for bit.
    // Other types use their own ==.
    if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    else
        return a == b;
}

// "" when the software's value and flags are MPFR's, else both side by side.
template <typename T>
std::string difference(const std::string& operands, T value, FpFlags flags, Expected<T> expected) {
    flags &= comparedFlags;
    if (same(value, expected.value) && flags == expected.flags) return {};
    return operands + ": software " + show(value) + " flags " + std::to_string(flags) + ", MPFR " +
           show(expected.value) + " flags " + std::to_string(expected.flags);
}

std::string compareBinary(MpfrOracle& mpfr, BinaryOp op, Extended a, Extended b) {
    // Starts empty so that the flags compared below belong to this one operation.
    FpFlags flags = 0;
    Extended result;
    switch (op) {
        case BinaryOp::add:
            result = add(a, b, flags);
            break;
        case BinaryOp::subtract:
            result = subtract(a, b, flags);
            break;
        case BinaryOp::multiply:
            result = multiply(a, b, flags);
            break;
        case BinaryOp::divide:
            result = divide(a, b, flags);
            break;
    }
    return difference(describe(a) + ", " + describe(b), result, flags, mpfr.binary(op, a, b));
}

class MpfrBinaryTest : public testing::TestWithParam<BinaryOp> {};

TEST_P(MpfrBinaryTest, EdgePairsMatch) {
    MpfrOracle mpfr;
    // Walks ordered pairs, so both a op b and b op a are checked; subtraction and division need
    // this, and so does the choice between two NaN operands.
    for (const Extended a : edgeOperands())
        for (const Extended b : edgeOperands())
            EXPECT_EQ(compareBinary(mpfr, GetParam(), a, b), "");
}

TEST_P(MpfrBinaryTest, RandomOperandsMatch) {
    MpfrOracle mpfr;
    // The operation is copied into the lambda and also handed to the generator, so that the pair
    // is drawn for that operation. One oracle, captured by reference, serves the whole run.
    expectAgreement(caseCount(), [&, op = GetParam()](OperandGenerator& g) {
        const auto [a, b] = g.pair(op);
        return compareBinary(mpfr, op, a, b);
    });
}

INSTANTIATE_TEST_SUITE_P(Operations, MpfrBinaryTest,
                         testing::Values(BinaryOp::add, BinaryOp::subtract, BinaryOp::multiply,
                                         BinaryOp::divide),
                         [](const testing::TestParamInfo<BinaryOp>& info) {
                             // gtest appends this text to the test name, so it must be unique
                             // among the four operations and contain only letters, digits and
                             // underscores.
                             return std::string(name(info.param));
                         });

TEST(MpfrWidenTest, DoublesMatch) {
    MpfrOracle mpfr;
    // Shared by the edge table and the random run; each call has fresh flags, and an empty string
    // means agreement.
    const auto check = [&](double d) {
        FpFlags flags = 0;
        const Extended result = widen(d, flags);
        return difference(show(d), result, flags, mpfr.widen(d));
    };
    for (const double d : edgeDoubles()) EXPECT_EQ(check(d), "");
    expectAgreement(caseCount(), [&](OperandGenerator& g) { return check(g.anyDouble()); });
}

// One-operand operations: the edge table, then random encodings, values around the integers
// and around the limits of the double format.
template <typename Check>
void expectUnaryAgreement(Check check) {
    for (const Extended a : edgeOperands()) EXPECT_EQ(check(a), "");
    expectAgreement(caseCount(), [&](OperandGenerator& g) {
        // Each draw picks one of three sources, so values near integers and near the double limits
        // get a share of the run that uniformly random encodings would hardly give them.
        switch (g.below(3)) {
            case 0:
                return check(g.nearInteger());
            case 1:
                return check(g.nearDoubleLimits());
            default:
                return check(g.any());
        }
    });
}

TEST(MpfrUnaryTest, RoundToDoubleMatches) {
    MpfrOracle mpfr;
    expectUnaryAgreement([&](Extended a) {
        FpFlags flags = 0;
        // The result is a double, so difference compares it bit by bit, including the sign of a
        // result that rounds to zero.
        const double result = roundToDouble(a, flags);
        return difference(describe(a), result, flags, mpfr.roundToDouble(a));
    });
}

}  // namespace
}  // namespace breakeven::oracle
