// The integer scaling steps against the general extended multiply and divide: bits and flags.
#include "core/powerstep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "core/powersoften.h"

namespace breakeven {
namespace {

// Significands where rounding is decided: the ends of the range, small integers (exact
// products), multiples of powers of five (exact quotients), and random ones.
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
    std::mt19937_64 random(27);
    for (int i = 0; i < 20000; ++i) result.push_back(random() | 0x8000000000000000u);
    return result;
}

TEST(PowerStepTest, SameBitsAndFlagsAsTheGeneralArithmetic) {
    const std::vector<std::uint64_t> all = significands();
    for (const std::uint16_t signExponent : {0x3FFF, 0x403E, 0xBFF0, 0x0040, 0x7F80}) {
        for (const std::uint64_t significand : all) {
            const Extended value = Extended::fromBits(signExponent, significand);
            for (unsigned n = 1; n < smallPowersOfTen.size(); ++n) {
                const powersteps::PowerFactor& factor = powersteps::smallFactors[n];
                FpFlags quickFlags = 0, generalFlags = 0;
                Extended q = powersteps::multiply(value, factor, quickFlags);
                if (!q.isZero()) {
                    const Extended g = multiply(value, smallPowersOfTen[n], generalFlags);
                    ASSERT_EQ(q.signExponent(), g.signExponent()) << significand << " × 10^" << n;
                    ASSERT_EQ(q.significand(), g.significand()) << significand << " × 10^" << n;
                    ASSERT_EQ(quickFlags, generalFlags) << significand << " × 10^" << n;
                }
                quickFlags = generalFlags = 0;
                q = powersteps::divide(value, factor, quickFlags);
                if (!q.isZero()) {
                    const Extended g = divide(value, smallPowersOfTen[n], generalFlags);
                    ASSERT_EQ(q.signExponent(), g.signExponent()) << significand << " ÷ 10^" << n;
                    ASSERT_EQ(q.significand(), g.significand()) << significand << " ÷ 10^" << n;
                    ASSERT_EQ(quickFlags, generalFlags) << significand << " ÷ 10^" << n;
                }
            }
        }
    }
}

// The same integer steps by every entry of the three tables, the inexact ones included, as the
// scaling does them.
TEST(PowerStepTest, StepsByEveryTableEntryMatchTheGeneralArithmetic) {
    std::vector<Extended> powers(smallPowersOfTen.begin(), smallPowersOfTen.end());
    powers.insert(powers.end(), mediumPowersOfTen.begin(), mediumPowersOfTen.end());
    powers.insert(powers.end(), largePowersOfTen.begin(), largePowersOfTen.end());
    std::mt19937_64 random(512);
    for (const Extended power : powers) {
        const powersteps::PowerFactor factor = powersteps::factorOf(power);
        for (int i = 0; i < 4000; ++i) {
            // Exponents across the whole range, so that some results leave the normal range and
            // must be declined.
            const auto signExponent = static_cast<std::uint16_t>(random() % 0x10000);
            std::uint64_t significand = random() | 0x8000000000000000u;
            if (i % 4 == 0) significand &= ~std::uint64_t(0) << (random() % 64);  // short ones
            const Extended value = Extended::fromBits(signExponent, significand);
            for (const bool dividing : {false, true}) {
                FpFlags quickFlags = 0, generalFlags = 0;
                const Extended q = dividing ? powersteps::divide(value, factor, quickFlags)
                                            : powersteps::multiply(value, factor, quickFlags);
                if (q.isZero()) {
                    EXPECT_EQ(quickFlags, 0);
                    continue;
                }
                const Extended g = dividing ? divide(value, power, generalFlags)
                                            : multiply(value, power, generalFlags);
                ASSERT_EQ(q.signExponent(), g.signExponent())
                    << signExponent << ":" << significand << (dividing ? " ÷ " : " × ")
                    << power.signExponent() << ":" << power.significand();
                ASSERT_EQ(q.significand(), g.significand())
                    << signExponent << ":" << significand << (dividing ? " ÷ " : " × ")
                    << power.signExponent() << ":" << power.significand();
                ASSERT_EQ(quickFlags, generalFlags);
            }
        }
    }
}

TEST(PowerStepTest, LeavesTheEdgesOfTheRangeToTheGeneralArithmetic) {
    FpFlags flags = 0;
    for (const auto& [operand, n, dividing] :
         {std::tuple{Extended::fromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), 1u, false},  // overflows
          std::tuple{Extended::fromBits(0x0001, 0x8000000000000000), 1u, true},   // underflows
          std::tuple{Extended::fromBits(0x0000, 0x4000000000000000), 5u, false},  // denormal
          std::tuple{Extended(), 5u, false}}) {                                   // zero
        const powersteps::PowerFactor& factor = powersteps::smallFactors[n];
        EXPECT_TRUE((dividing ? powersteps::divide(operand, factor, flags)
                              : powersteps::multiply(operand, factor, flags))
                        .isZero());
    }
    EXPECT_EQ(flags, 0);
}

}  // namespace
}  // namespace breakeven
