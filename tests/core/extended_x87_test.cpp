// Extended against the hardware x87: every operation on the edge table (every pair of it for two
// operands, the unsupported encodings included) and on random operands, comparing the result's
// bits and all six exception flags, the denormal flag included.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "core/extended.h"
#include "oracle_agreement.h"
#include "oracle_operands.h"
#include "oracle_x87.h"

namespace breakeven::oracle {
namespace {

// The begin and end iterators come from two separate calls, so they form one valid range only as
// long as both calls refer to the same container.
std::vector<Extended> edgesAndUnsupported() {
    std::vector<Extended> all = edgeOperands();
    all.insert(all.end(), unsupportedOperands().begin(), unsupportedOperands().end());
    return all;
}

// The flag set is printed as one decimal number, so a reader of a failure message has to split it
// into bits to see which flags differ.
std::string flagsText(FpFlags f) {
    return std::to_string(f);
}

// Runs one operation in software and on the hardware and returns an empty string on agreement,
// which is what expectAgreement and the edge test take as success. The flags start from zero, so
// the comparison sees only what this one operation raised.
std::string compareBinary(BinaryOp op, Extended a, Extended b) {
    FpFlags flags = 0;
    Extended result;
    // There is no default case: an operation added to BinaryOp needs its own case here, or a
    // default-constructed result with no flags would be compared with the hardware.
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
    const X87Result<Extended> hardware = x87Binary(op, a, b);
    // Value and flags must both match; a correct result with one flag missing or extra still
    // counts as a difference.
    if (result == hardware.value && flags == hardware.flags) return {};
    return describe(a) + " op " + describe(b) + ": software " + describe(result) + " flags " +
           flagsText(flags) + ", x87 " + describe(hardware.value) + " flags " +
           flagsText(hardware.flags);
}

class X87BinaryTest : public testing::TestWithParam<BinaryOp> {};

// Both loops walk the full list, so each pair is tried in both orders and each operand also meets
// itself. Order matters for subtract and divide.
TEST_P(X87BinaryTest, EdgePairsMatch) {
    const std::vector<Extended> edges = edgesAndUnsupported();
    for (const Extended a : edges)
        for (const Extended b : edges) {
            const std::string difference = compareBinary(GetParam(), a, b);
            EXPECT_TRUE(difference.empty()) << difference;
        }
}

TEST_P(X87BinaryTest, RandomOperandsMatch) {
    expectAgreement(caseCount(), [op = GetParam()](OperandGenerator& g) {
        // About one case in sixteen takes two unrelated encodings; the others use a pair drawn
        // with the operation known.
        if (g.below(16) == 0) return compareBinary(op, g.anyPattern(), g.anyPattern());
        const auto [a, b] = g.pair(op);
        return compareBinary(op, a, b);
    });
}

INSTANTIATE_TEST_SUITE_P(Operations, X87BinaryTest,
                         testing::Values(BinaryOp::add, BinaryOp::subtract, BinaryOp::multiply,
                                         BinaryOp::divide),
                         [](const testing::TestParamInfo<BinaryOp>& info) {
                             // GoogleTest builds the test names from this text, so it must be
                             // non-empty, unique for each operation and free of spaces and
                             // punctuation.
                             return std::string(name(info.param));
                         });

std::string compareWiden(double value) {
    FpFlags flags = 0;
    const Extended result = widen(value, flags);
    const X87Result<Extended> hardware = x87Load(value);
    if (result == hardware.value && flags == hardware.flags) return {};
    // The operand is shown as its bit pattern in decimal, 1.0 as 4607182418800017408, which keeps
    // NaN payloads and the sign of zero visible.
    return "widen " + std::to_string(std::bit_cast<std::uint64_t>(value)) + ": software " +
           describe(result) + " flags " + flagsText(flags) + ", x87 " + describe(hardware.value) +
           " flags " + flagsText(hardware.flags);
}

TEST(X87WidenTest, DoublesMatch) {
    for (const double d : edgeDoubles()) EXPECT_EQ(compareWiden(d), "");
    expectAgreement(caseCount(), [](OperandGenerator& g) { return compareWiden(g.anyDouble()); });
}

// One-operand operations: the edge table, then random encodings of every kind, values around
// the integers and around the limits of the double format.
template <typename Compare>
void expectUnaryAgreement(Compare compareOne) {
    for (const Extended a : edgesAndUnsupported()) EXPECT_EQ(compareOne(a), "");
    expectAgreement(caseCount(), [&](OperandGenerator& g) {
        switch (g.below(4)) {
            case 0:
                return compareOne(g.anyPattern());
            case 1:
                return compareOne(g.nearInteger());
            case 2:
                return compareOne(g.nearDoubleLimits());
            default:
                return compareOne(g.any());
        }
    });
}

TEST(X87UnaryTest, RoundToDoubleMatches) {
    // The return type is spelled out because the empty braces returned on agreement give the
    // compiler nothing to deduce it from.
    expectUnaryAgreement([](Extended a) -> std::string {
        FpFlags flags = 0;
        const double result = roundToDouble(a, flags);
        const X87Result<double> hardware = x87StoreDouble(a);
        // Bit patterns are compared because == on doubles would accept +0 for -0 and reject two
        // identical NaNs.
        if (std::bit_cast<std::uint64_t>(result) == std::bit_cast<std::uint64_t>(hardware.value) &&
            flags == hardware.flags)
            return {};
        return describe(a) + ": software " + std::to_string(std::bit_cast<std::uint64_t>(result)) +
               " flags " + flagsText(flags) + ", x87 " +
               std::to_string(std::bit_cast<std::uint64_t>(hardware.value)) + " flags " +
               flagsText(hardware.flags);
    });
}

}  // namespace
}  // namespace breakeven::oracle
