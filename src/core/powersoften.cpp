#include "core/powersoften.h"

#include <algorithm>
#include <bit>

#include "core/wideint.h"

namespace breakeven {
namespace {

// 5^n exactly, in 64-bit words with the least significant first: enough for 5^4608 < 2^10700,
// the largest power the tables need.
struct PowerOfFive {
    std::array<std::uint64_t, 168> words{1};
    std::size_t size = 1;

    constexpr void multiplyByFiveTo(unsigned k) {  // k <= 27, so that 5^k fits a word
        std::uint64_t factor = 1, carry = 0;
        while (k-- != 0) factor *= 5;
        for (std::size_t i = 0; i < size; ++i) {
            const wide::UInt128 product =
                wide::multiply(words[i], factor) + wide::UInt128{0, carry};
            words[i] = product.lo;
            carry = product.hi;
        }
        if (carry != 0) words[size++] = carry;
    }

    // 10^n = 5^n × 2^n rounded to the nearest extended value, ties to even: 5^n's leading 64
    // bits, rounded, are the significand.
    constexpr Extended timesTwoTo(unsigned n) const {
        const int zeros = std::countl_zero(words[size - 1]);
        const wide::UInt128 leading =
            wide::shiftLeft({words[size - 1], size > 1 ? words[size - 2] : 0}, zeros);
        bool below = false;  // a bit set below the two leading words
        for (std::size_t i = 0; i + 2 < size; ++i) below = below || words[i] != 0;
        constexpr std::uint64_t half = std::uint64_t(1) << 63;
        std::uint64_t significand = leading.hi + roundsUp(leading.hi, leading.lo | below, half);
        unsigned exponent = 64 * static_cast<unsigned>(size) - zeros - 1 + n;
        if (significand == 0) {  // carried out to 2^64
            significand = half;
            ++exponent;
        }
        return Extended::fromBits(static_cast<std::uint16_t>(exponent + Extended::exponentBias),
                                  significand);
    }
};

// 10^(step·i) for each i, from the exact powers made at compile time; powersoften_test checks
// every entry against GMP's.
template <std::size_t size>
constexpr std::array<Extended, size> powersOfTen(unsigned step) {
    std::array<Extended, size> powers{};
    PowerOfFive five;
    for (unsigned i = 0; i < size; ++i) {
        powers[i] = five.timesTwoTo(i * step);
        for (unsigned left = i + 1 < size ? step : 0; left != 0; left -= std::min(left, 27u)) {
            five.multiplyByFiveTo(std::min(left, 27u));
        }
    }
    return powers;
}

using powersteps::PowerFactor;

// Every entry is normal, so every step by one can be done in integers where the operand and the
// result are normal.
template <std::size_t size>
constexpr std::array<PowerFactor, size> factorsOf(const std::array<Extended, size>& powers) {
    std::array<PowerFactor, size> factors{};
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint64_t significand = powers[i].significand();
        factors[i] = {significand, powers[i].biasedExponent() - Extended::exponentBias,
                      wide::divide({~significand, ~0ull}, significand).quotient};
    }
    return factors;
}

}  // namespace

constexpr std::array<Extended, 32> smallPowersOfTen = powersOfTen<32>(1);
constexpr std::array<Extended, 16> mediumPowersOfTen = powersOfTen<16>(32);
constexpr std::array<Extended, 10> largePowersOfTen = powersOfTen<10>(512);
constexpr std::array<PowerFactor, 32> powersteps::smallFactors = factorsOf(smallPowersOfTen);
constexpr std::array<PowerFactor, 16> powersteps::mediumFactors = factorsOf(mediumPowersOfTen);
constexpr std::array<PowerFactor, 10> powersteps::largeFactors = factorsOf(largePowersOfTen);

// A factor of 1 (a digit of 0) is left out: it changes nothing, not even the flags, as a later
// step has the same operand.
Extended detail::scaleInGeneral(Extended value, int exponent, FpFlags& flags) {
    const bool dividing = exponent < 0;
    const auto n = static_cast<unsigned>(dividing ? -exponent : exponent);
    if (dividing && n >= powerOfTenLimit) {
        if (!value.isZero()) flags |= fpUnderflow | fpPrecision;  // the quotient is lost
        return Extended::fromBits(value.signExponent() & 0x8000, 0);
    }
    const auto step = [&value, &flags, dividing](Extended power) {
        value = dividing ? divide(value, power, flags) : multiply(value, power, flags);
    };
    if (n % 32 != 0) step(smallPowersOfTen[n % 32]);
    if ((n / 32) % 16 != 0) step(mediumPowersOfTen[(n / 32) % 16]);
    if (n / 512 != 0) step(largePowersOfTen[n / 512]);
    return value;
}

}  // namespace breakeven
