#include "core/powersoften.h"

#include "core/wideint.h"

namespace breakeven {

// How the tables were made: for each power P = 10^n, with b the number of binary digits of P,
// the significand is P rounded to 64 binary digits (P × 2^(64 - b) exactly while b <= 64;
// otherwise P ÷ 2^(b - 64) rounded to nearest, ties to even, carrying into the exponent when it
// rounds up to 2^64) and the biased exponent is b - 1 + 16383. powersoften_test recomputes every
// entry from the exact integer.

constexpr std::array<Extended, 32> smallPowersOfTen = {
    Extended::fromBits(0x3FFF, 0x8000000000000000),  // 10^0
    Extended::fromBits(0x4002, 0xA000000000000000),  // 10^1
    Extended::fromBits(0x4005, 0xC800000000000000),  // 10^2
    Extended::fromBits(0x4008, 0xFA00000000000000),  // 10^3
    Extended::fromBits(0x400C, 0x9C40000000000000),  // 10^4
    Extended::fromBits(0x400F, 0xC350000000000000),  // 10^5
    Extended::fromBits(0x4012, 0xF424000000000000),  // 10^6
    Extended::fromBits(0x4016, 0x9896800000000000),  // 10^7
    Extended::fromBits(0x4019, 0xBEBC200000000000),  // 10^8
    Extended::fromBits(0x401C, 0xEE6B280000000000),  // 10^9
    Extended::fromBits(0x4020, 0x9502F90000000000),  // 10^10
    Extended::fromBits(0x4023, 0xBA43B74000000000),  // 10^11
    Extended::fromBits(0x4026, 0xE8D4A51000000000),  // 10^12
    Extended::fromBits(0x402A, 0x9184E72A00000000),  // 10^13
    Extended::fromBits(0x402D, 0xB5E620F480000000),  // 10^14
    Extended::fromBits(0x4030, 0xE35FA931A0000000),  // 10^15
    Extended::fromBits(0x4034, 0x8E1BC9BF04000000),  // 10^16
    Extended::fromBits(0x4037, 0xB1A2BC2EC5000000),  // 10^17
    Extended::fromBits(0x403A, 0xDE0B6B3A76400000),  // 10^18
    Extended::fromBits(0x403E, 0x8AC7230489E80000),  // 10^19
    Extended::fromBits(0x4041, 0xAD78EBC5AC620000),  // 10^20
    Extended::fromBits(0x4044, 0xD8D726B7177A8000),  // 10^21
    Extended::fromBits(0x4048, 0x878678326EAC9000),  // 10^22
    Extended::fromBits(0x404B, 0xA968163F0A57B400),  // 10^23
    Extended::fromBits(0x404E, 0xD3C21BCECCEDA100),  // 10^24
    Extended::fromBits(0x4052, 0x84595161401484A0),  // 10^25
    Extended::fromBits(0x4055, 0xA56FA5B99019A5C8),  // 10^26
    Extended::fromBits(0x4058, 0xCECB8F27F4200F3A),  // 10^27
    Extended::fromBits(0x405C, 0x813F3978F8940984),  // 10^28
    Extended::fromBits(0x405F, 0xA18F07D736B90BE5),  // 10^29
    Extended::fromBits(0x4062, 0xC9F2C9CD04674EDF),  // 10^30
    Extended::fromBits(0x4065, 0xFC6F7C4045812296),  // 10^31
};

constexpr std::array<Extended, 16> mediumPowersOfTen = {
    Extended::fromBits(0x3FFF, 0x8000000000000000),  // 10^0
    Extended::fromBits(0x4069, 0x9DC5ADA82B70B59E),  // 10^32
    Extended::fromBits(0x40D3, 0xC2781F49FFCFA6D5),  // 10^64
    Extended::fromBits(0x413D, 0xEFB3AB16C59B14A3),  // 10^96
    Extended::fromBits(0x41A8, 0x93BA47C980E98CE0),  // 10^128
    Extended::fromBits(0x4212, 0xB616A12B7FE617AA),  // 10^160
    Extended::fromBits(0x427C, 0xE070F78D3927556B),  // 10^192
    Extended::fromBits(0x42E7, 0x8A5296FFE33CC930),  // 10^224
    Extended::fromBits(0x4351, 0xAA7EEBFB9DF9DE8E),  // 10^256
    Extended::fromBits(0x43BB, 0xD226FC195C6A2F8C),  // 10^288
    Extended::fromBits(0x4426, 0x81842F29F2CCE376),  // 10^320
    Extended::fromBits(0x4490, 0x9FA42700DB900AD2),  // 10^352
    Extended::fromBits(0x44FA, 0xC4C5E310AEF8AA17),  // 10^384
    Extended::fromBits(0x4564, 0xF28A9C07E9B09C59),  // 10^416
    Extended::fromBits(0x45CF, 0x957A4AE1EBF7F3D4),  // 10^448
    Extended::fromBits(0x4639, 0xB83ED8DC0795A262),  // 10^480
};

constexpr std::array<Extended, 10> largePowersOfTen = {
    Extended::fromBits(0x3FFF, 0x8000000000000000),  // 10^0
    Extended::fromBits(0x46A3, 0xE319A0AEA60E91C7),  // 10^512
    Extended::fromBits(0x4D48, 0xC976758681750C17),  // 10^1024
    Extended::fromBits(0x53ED, 0xB2B8353B3993A7E4),  // 10^1536
    Extended::fromBits(0x5A92, 0x9E8B3B5DC53D5DE5),  // 10^2048
    Extended::fromBits(0x6137, 0x8CA554C020A1F0A6),  // 10^2560
    Extended::fromBits(0x67DB, 0xF9895D25D88B5A8B),  // 10^3072
    Extended::fromBits(0x6E80, 0xDD5DC8A2BF27F3F8),  // 10^3584
    Extended::fromBits(0x7525, 0xC46052028A20979B),  // 10^4096
    Extended::fromBits(0x7BCA, 0xAE3511626ED559F0),  // 10^4608
};

namespace {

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

constexpr std::array<PowerFactor, 32> powersteps::smallFactors = factorsOf(smallPowersOfTen);
constexpr std::array<PowerFactor, 16> powersteps::mediumFactors = factorsOf(mediumPowersOfTen);
constexpr std::array<PowerFactor, 10> powersteps::largeFactors = factorsOf(largePowersOfTen);

// A factor of 1 (a digit of 0) is left out: it changes nothing, not even the flags, as a later
// step has the same operand.
Extended detail::scaleInGeneral(Extended value, int exponent, FpFlags& flags) {
    const bool dividing = exponent < 0;
    const unsigned n =
        dividing ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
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
