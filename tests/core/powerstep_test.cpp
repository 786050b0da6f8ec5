// Scaling by powers of ten against the general extended multiply and divide by the table entries,
// one step after the other: bits and flags, whichever way the scaling goes inside.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/powersoften.h"
#include "core/wideint.h"
#include "scaling_model.h"

namespace breakeven {
namespace {

void expectSameAsStepByStep(Extended value, int exponent) {
    FpFlags flags = 0, expectedFlags = 0;
    const Extended result = scaleByPowerOfTen(value, exponent, flags);
    const Extended expected = model::scaledStepByStep(value, exponent, expectedFlags);
    ASSERT_EQ(result.signExponent(), expected.signExponent())
        << value.signExponent() << ":" << value.significand() << " × 10^" << exponent;
    ASSERT_EQ(result.significand(), expected.significand())
        << value.signExponent() << ":" << value.significand() << " × 10^" << exponent;
    ASSERT_EQ(flags, expectedFlags)
        << value.signExponent() << ":" << value.significand() << " × 10^" << exponent;
}

// Significands where rounding is decided: the ends of the range, small integers (exact
// products), multiples of powers of five (exact quotients), products that carry, and random
// ones.
std::vector<std::uint64_t> significands() {
    std::vector<std::uint64_t> result = {0x8000000000000000u, 0xFFFFFFFFFFFFFFFFu,
                                         0x8000000000000001u, 0xC000000000000000u};
    std::uint64_t five = 1;
    for (int k = 0; k <= 27; ++k, five *= 5) {
        for (const std::uint64_t m : {1u, 3u, 7u, 1000001u}) {
            const std::uint64_t v = five * m;
            if (v / m != five) continue;  // wrapped
            result.push_back(v << std::countl_zero(v));
        }
    }
    // Just below 2^127 ÷ 10^n, so that the product by 10^n, rounded up, carries to a power of two.
    for (int n = 1; n < 32; ++n) {
        const std::uint64_t d = smallPowersOfTen[n].significand();
        result.push_back(wide::divide({~std::uint64_t(0) >> 1, ~std::uint64_t(0)}, d).quotient);
    }
    std::mt19937_64 random(27);
    for (int i = 0; i < 20000; ++i) result.push_back(random() | 0x8000000000000000u);
    return result;
}

// One step by a small power, the common case, for normal operands of several magnitudes.
TEST(ScalingStepsTest, OneSmallStepGivesWhatTheGeneralArithmeticGives) {
    const std::vector<std::uint64_t> all = significands();
    for (const std::uint16_t signExponent : {0x3FFF, 0x403E, 0xBFF0, 0x0040, 0x7F80}) {
        for (const std::uint64_t significand : all) {
            for (int n = 1; n < 32; ++n) {
                const Extended value = Extended::fromBits(signExponent, significand);
                expectSameAsStepByStep(value, n);
                expectSameAsStepByStep(value, -n);
            }
        }
    }
}

// Every table entry alone and in chains of two and three, from operands across the whole
// encoding space (denormals, unnormals, infinities and NaNs included), so that some results
// leave the normal range on the way or at the end.
TEST(ScalingStepsTest, ChainsOfStepsGiveWhatTheGeneralArithmeticGives) {
    std::vector<int> exponents;
    for (int n = 1; n < 32; ++n) exponents.push_back(n);
    for (int k = 1; k < 16; ++k) exponents.insert(exponents.end(), {32 * k, 32 * k + 17});
    for (int m = 1; m < 10; ++m) {
        exponents.insert(exponents.end(), {512 * m, 512 * m + 5, 512 * m + 32 * 15 + 31});
    }
    std::mt19937_64 random(512);
    for (const int exponent : exponents) {
        for (int i = 0; i < 2000; ++i) {
            const auto signExponent = static_cast<std::uint16_t>(random() % 0x10000);
            std::uint64_t significand = random();
            if (i % 2 == 0) significand |= 0x8000000000000000u;
            if (i % 4 == 0) significand &= ~std::uint64_t(0) << (random() % 64);  // short ones
            const Extended value = Extended::fromBits(signExponent, significand);
            if (exponent < powerOfTenLimit) expectSameAsStepByStep(value, exponent);
            expectSameAsStepByStep(value, -exponent);
        }
    }
}

TEST(ScalingStepsTest, EdgesOfTheRangeGiveWhatTheGeneralArithmeticGives) {
    const Extended largest = Extended::fromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    const Extended smallestNormal = Extended::fromBits(0x0001, 0x8000000000000000);
    const Extended denormal = Extended::fromBits(0x0000, 0x4000000000000000);
    for (const Extended value : {largest, smallestNormal, denormal, negate(denormal), Extended()}) {
        for (const int exponent : {1, 5, 31, 32, 4931, 4932, -1, -31, -4950, -5119, -5120}) {
            expectSameAsStepByStep(value, exponent);
        }
    }
}

}  // namespace
}  // namespace breakeven
