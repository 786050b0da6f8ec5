// The hardware x87 as an oracle (x86 only): each function runs the one instruction the Extended
// operation models, from a freshly initialised unit (all exceptions masked, precision 64 bits,
// round to nearest), and returns its result with the exception flags of the status word.
#pragma once

#if defined(__x86_64__) || defined(__i386__)

#include <cstdint>

#include "core/extended.h"
#include "oracle_operands.h"

namespace breakeven::oracle {

template <typename T>
struct X87Result {
    T value;
    FpFlags flags;
};

X87Result<Extended> x87Binary(BinaryOp op, Extended a, Extended b);  // FADD FSUB FMUL FDIV
X87Result<Extended> x87Load(double value);                           // FLD m64real
X87Result<double> x87StoreDouble(Extended a);                        // FST m64real

}  // namespace breakeven::oracle

#endif
