// Scaling by a power of ten as it is described, in the general extended multiply and divide by
// the table entries one after the other; the model the integer steps and the reader are held to.
#pragma once

#include "core/extended.h"
#include "core/fpflags.h"
#include "core/powersoften.h"

namespace breakeven::model {

// By 10^(n mod 32) (10^(0 mod 32) included, which changes nothing), then by the medium and
// large entries where their digit is not 0.
inline Extended scaledStepByStep(Extended value, int exponent, FpFlags& flags) {
    const bool dividing = exponent < 0;
    const int n = dividing ? -exponent : exponent;
    if (n >= powerOfTenLimit) {
        if (!value.isZero()) flags |= fpUnderflow | fpPrecision;
        return Extended::fromBits(value.signExponent() & 0x8000, 0);
    }
    const auto step = [&](Extended power) {
        value = dividing ? divide(value, power, flags) : multiply(value, power, flags);
    };
    step(smallPowersOfTen[n % 32]);
    if ((n / 32) % 16 != 0) step(mediumPowersOfTen[(n / 32) % 16]);
    if (n / 512 != 0) step(largePowersOfTen[n / 512]);
    return value;
}

}  // namespace breakeven::model
