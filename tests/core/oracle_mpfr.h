// MPFR as an oracle for Extended: each operation computed exactly and rounded to nearest even
// at 64 bits (53 for stores to double) with the extended exponent range and emulated gradual
// underflow; the x87 flags are derived from MPFR's results and ternary values. NaN operands,
// whose payloads MPFR does not keep, follow the x87's choice as written out here. The denormal
// flag is left to the hardware test. Not thread-safe: one oracle per thread.
#pragma once

#include <cstdint>

#include "core/extended.h"
#include "oracle_operands.h"

namespace breakeven::oracle {

template <typename T>
struct Expected {
    T value;
    FpFlags flags;  // fpDenormal never set
};

class MpfrOracle {
public:
    MpfrOracle();
    ~MpfrOracle();
    MpfrOracle(const MpfrOracle&) = delete;
    MpfrOracle& operator=(const MpfrOracle&) = delete;

    // Canonical encodings only: MPFR has no unnormals or pseudo-denormals.
    Expected<Extended> binary(BinaryOp op, Extended a, Extended b);
    Expected<Extended> widen(double value);
    Expected<double> roundToDouble(Extended a);

private:
    struct Numbers;
    Numbers* n_;
};

}  // namespace breakeven::oracle
