// The power-of-ten tables against exact integers (GMP), and the scaling steps against MPFR at 64
// bits: neither oracle shares any code with the tables or the software arithmetic.
#include "core/powersoften.h"

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <string>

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
// the factors taken from the exact powers rather than from the tables.
Extended scaledByMpfr(Extended value, int exponent) {
    const unsigned n = exponent < 0 ? -exponent : exponent;
    mpfr_t x, factor;
    mpfr_inits2(64, x, factor, nullptr);
    toMpfr(x, value);
    const unsigned steps[] = {n % 32, 32 * ((n / 32) % 16), 512 * (n / 512)};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && steps[i] == 0) continue;
        mpfr_ui_pow_ui(factor, 10, steps[i], MPFR_RNDN);
        if (exponent > 0) {
            mpfr_mul(x, x, factor, MPFR_RNDN);
        } else {
            mpfr_div(x, x, factor, MPFR_RNDN);
        }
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
                EXPECT_EQ(hexBits(scaleByPowerOfTen(value, signedExponent, flags)),
                          hexBits(scaledByMpfr(value, signedExponent)))
                    << hexBits(value) << " × 10^" << signedExponent;
            }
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
