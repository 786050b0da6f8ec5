// The power-of-ten tables against exact integers (GMP), and the scaling steps against MPFR at 64
// bits: neither oracle shares any code with the tables or the software arithmetic.
#include "core/powersoften.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/wideint.h"

namespace breakeven {
namespace {

std::string hexBits(Extended value) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", value.signExponent(),
                  static_cast<unsigned long long>(value.significand()));
    return text;
}

// 10^n rounded to 64 significant bits, nearest with ties to even, from the exact integer.
Extended nearestPowerOfTen(unsigned n) {
    mpz_t power, significand, remainder, half;
    mpz_inits(power, significand, remainder, half, nullptr);
    mpz_ui_pow_ui(power, 10, n);
    const long bits = static_cast<long>(mpz_sizeinbase(power, 2));
    long exponent = bits - 1;
    if (bits <= 64) {
        mpz_mul_2exp(significand, power, static_cast<mp_bitcnt_t>(64 - bits));
    } else {
        const auto dropped = static_cast<mp_bitcnt_t>(bits - 64);
        mpz_fdiv_q_2exp(significand, power, dropped);
        mpz_fdiv_r_2exp(remainder, power, dropped);
        mpz_setbit(half, dropped - 1);
        const int side = mpz_cmp(remainder, half);
        if (side > 0 || (side == 0 && mpz_odd_p(significand)))
            mpz_add_ui(significand, significand, 1);
        if (mpz_sizeinbase(significand, 2) > 64) {
            mpz_fdiv_q_2exp(significand, significand, 1);
            ++exponent;
        }
    }
    std::uint64_t high = 0;
    mpz_export(&high, nullptr, -1, sizeof high, 0, 0, significand);
    mpz_clears(power, significand, remainder, half, nullptr);
    return Extended::fromBits(static_cast<std::uint16_t>(exponent + Extended::exponentBias), high);
}

TEST(PowersOfTenTest, EveryEntryIsTheNearestExtended) {
    for (unsigned n = 0; n < 32; ++n) {
        EXPECT_EQ(hexBits(smallPowersOfTen[n]), hexBits(nearestPowerOfTen(n))) << "10^" << n;
    }
    for (unsigned k = 0; k < 16; ++k) {
        EXPECT_EQ(hexBits(mediumPowersOfTen[k]), hexBits(nearestPowerOfTen(32 * k)))
            << "10^" << 32 * k;
    }
    for (unsigned m = 0; m < 10; ++m) {
        EXPECT_EQ(hexBits(largePowersOfTen[m]), hexBits(nearestPowerOfTen(512 * m)))
            << "10^" << 512 * m;
    }
}

// An MPFR number holding an Extended exactly, and back. Every value used here is normal.
void toMpfr(mpfr_t out, Extended value) {
    mpz_t significand;
    mpz_init(significand);
    const std::uint64_t bits = value.significand();
    mpz_import(significand, 1, -1, sizeof bits, 0, 0, &bits);
    mpfr_set_z_2exp(out, significand, value.biasedExponent() - Extended::exponentBias - 63,
                    MPFR_RNDN);
    mpz_clear(significand);
    if (value.isNegative()) mpfr_neg(out, out, MPFR_RNDN);
}

Extended fromMpfr(const mpfr_t in) {
    mpz_t significand;
    mpz_init(significand);
    const long exponent = mpfr_get_z_2exp(significand, in);  // in = significand × 2^exponent
    const long shift = 64 - static_cast<long>(mpz_sizeinbase(significand, 2));
    mpz_abs(significand, significand);
    mpz_mul_2exp(significand, significand, static_cast<mp_bitcnt_t>(shift));
    std::uint64_t bits = 0;
    mpz_export(&bits, nullptr, -1, sizeof bits, 0, 0, significand);
    mpz_clear(significand);
    const long biased = exponent - shift + 63 + Extended::exponentBias;
    return Extended::fromBits(static_cast<std::uint16_t>(biased | (mpfr_signbit(in) ? 0x8000 : 0)),
                              bits);
}

// The three steps in their order (small, medium, large), each rounded to 64 bits by MPFR, with
// the factors taken from the exact powers rather than from the tables; `inexact` tells whether a
// step rounded.
Extended scaledByMpfr(Extended value, int exponent, bool& inexact) {
    const unsigned n = exponent < 0 ? -exponent : exponent;
    mpfr_t x, factor;
    mpfr_inits2(64, x, factor, nullptr);
    toMpfr(x, value);
    const unsigned steps[] = {n % 32, 32 * ((n / 32) % 16), 512 * (n / 512)};
    inexact = false;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && steps[i] == 0) continue;
        mpfr_ui_pow_ui(factor, 10, steps[i], MPFR_RNDN);
        const int rounded =
            exponent > 0 ? mpfr_mul(x, x, factor, MPFR_RNDN) : mpfr_div(x, x, factor, MPFR_RNDN);
        inexact = inexact || rounded != 0;
    }
    const Extended result = fromMpfr(x);
    mpfr_clears(x, factor, nullptr);
    return result;
}

TEST(ScaleByPowerOfTenTest, StepsInOrderEachRounded) {
    // Exponents that use each table alone and together, and the largest of each index.
    const int exponents[] = {1,   27,  28,  31,   32,   33,   63,   480,  511, 512,
                             513, 543, 999, 1024, 2047, 4095, 4607, 4608, 4900};
    const Extended values[] = {Extended::fromBits(0x3FFF, 0x8000000000000000),   // 1
                               Extended::fromBits(0x3FFF, 0xFFFFFFFFFFFFFFFF),   // 2 - 2^-63
                               Extended::fromBits(0xC000, 0xC90FDAA22168C235)};  // -π
    for (const Extended value : values) {
        for (const int exponent : exponents) {
            for (const int signedExponent : {exponent, -exponent}) {
                FpFlags flags = 0;
                bool inexact = false;
                EXPECT_EQ(hexBits(scaleByPowerOfTen(value, signedExponent, flags)),
                          hexBits(scaledByMpfr(value, signedExponent, inexact)))
                    << hexBits(value) << " × 10^" << signedExponent;
                EXPECT_EQ((flags & fpPrecision) != 0, inexact)
                    << hexBits(value) << " × 10^" << signedExponent;
            }
        }
    }
}

// A quotient's estimate e + 1 is taken back to e where the remainder it leaves, modulo 2^64, is
// above the low word l of the estimate's product v·u (v the reciprocal, u·2^64 the dividend, u
// being a - d from the divisor's significand d on and a below it). With k = (2^128 - 1) mod d, the
// remainder t = u·2^64 - (e + 1)·d has t·2^64 = u·(k + 1) + d·(l - 2^64), so l - 2^64 < t < l: a
// remainder that wrapped is above l and one that did not is below it, never l itself, so testing
// it with >= is the same as with >. Comparing with l - 1 or l + 1 instead differs only where that
// wraps: at l = 0 (as where a = d), where the estimate is too large and would be kept, and at
// l = 2^64 - 1, where it is right and would be taken back. (A wrapped remainder of exactly l + 1
// below 2^64 would need u·(k + 1) = 2^64 - j·(2^64 - d) with j = 2^64 - l in
// [2, 2^64 / (2^64 - d)]; each j allows one u, and for no divisor of the tables does that u give
// that l.) So these two are the rows on the boundary.
std::optional<std::uint64_t> significandOnTheLastLowWord(const powersteps::PowerFactor& factor) {
    const std::uint64_t v = factor.reciprocal, d = factor.significand;
    if (v % 2 == 0) return {};  // v·u is even, never 2^64 - 1 modulo 2^64
    std::uint64_t inverse = v;  // right in 3 bits, twice as many after each step
    for (int i = 0; i < 5; ++i) inverse *= 2 - v * inverse;
    const std::uint64_t u = 0 - inverse;  // v·u = -1 modulo 2^64
    if (u < 0 - d) return d + u;
    if ((u >> 63) != 0 && u < d) return u;
    return {};  // u is not below d, or in [2^64 - d, 2^63), which neither a - d nor a reaches
}

TEST(ScaleByPowerOfTenTest, QuotientsWhereTheEstimateIsCorrectedAtAnEndOfTheWord) {
    struct Divisor {
        Extended power;
        powersteps::PowerFactor factor;
        int n;
    };
    std::vector<Divisor> divisors;
    for (int n = 1; n < 32; ++n) {
        divisors.push_back({smallPowersOfTen[n], powersteps::smallFactors[n], n});
    }
    for (int k = 1; k < 16; ++k) {
        divisors.push_back({mediumPowersOfTen[k], powersteps::mediumFactors[k], 32 * k});
    }
    for (int m = 1; m < 10; ++m) {
        divisors.push_back({largePowersOfTen[m], powersteps::largeFactors[m], 512 * m});
    }
    for (const Divisor& divisor : divisors) {
        std::vector<Extended> values = {divisor.power};  // l = 0: exactly 1
        if (const auto a = significandOnTheLastLowWord(divisor.factor)) {
            const std::uint64_t u =
                *a >= divisor.factor.significand ? *a - divisor.factor.significand : *a;
            ASSERT_EQ(wide::multiply(divisor.factor.reciprocal, u).lo, ~std::uint64_t(0));
            values.push_back(Extended::fromBits(0x3FFF, *a));
        }
        for (const Extended value : values) {
            FpFlags flags = 0;
            bool inexact = false;
            EXPECT_EQ(hexBits(scaleByPowerOfTen(value, -divisor.n, flags)),
                      hexBits(scaledByMpfr(value, -divisor.n, inexact)))
                << hexBits(value) << " ÷ 10^" << divisor.n;
            EXPECT_EQ((flags & fpPrecision) != 0, inexact)
                << hexBits(value) << " ÷ 10^" << divisor.n;
        }
    }
}

TEST(ScaleByPowerOfTenTest, DividingBeyondTheTablesGivesZero) {
    for (const int exponent : {-5120, -5121, -100000}) {
        FpFlags flags = 0;
        const Extended quotient =
            scaleByPowerOfTen(Extended::fromBits(0xC000, 0xC90FDAA22168C235), exponent, flags);
        EXPECT_TRUE(quotient.isZero());
        EXPECT_TRUE(quotient.isNegative());
        EXPECT_FALSE(flags & fpOverflow);
    }
}

}  // namespace
}  // namespace breakeven
