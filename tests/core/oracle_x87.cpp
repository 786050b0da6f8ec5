/*
 * Runs a single x87 instruction per call and reads back its result and status word. Operands go in
 * and 80-bit results come out as memory images, so no compiler floating-point type stands between
 * the bits and the unit. Each asm block resets the unit first and leaves its register stack empty.
 */
#include "oracle_x87.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cstring>

namespace breakeven::oracle {
namespace {

// The 80-bit memory image that FLD m80 and FSTP m80 use; neither raises any exception, so the
// status word afterwards holds only what the instruction under test raised.
struct Memory80 {
    unsigned char bytes[10];
};

Memory80 toMemory(Extended a) {
    Memory80 m;
    const std::uint64_t s = a.significand();
    const std::uint16_t e = a.signExponent();
    // x86 is little-endian, so the significand comes first: one is seven zero bytes, then 80 FF
    // 3F.
    std::memcpy(m.bytes, &s, 8);
    std::memcpy(m.bytes + 8, &e, 2);
    return m;
}

Extended fromMemory(const Memory80& m) {
    std::uint64_t s;
    std::uint16_t e;
    std::memcpy(&s, m.bytes, 8);
    std::memcpy(&e, m.bytes + 8, 2);
    return Extended::fromBits(e, s);
}

constexpr FpFlags exceptionFlags(std::uint16_t statusWord) {
    // Relies on FpFlags using the bit positions of the status word; the mask drops the condition
    // codes and the stack top.
    return statusWord & fpAllFlags;
}

// st(0) = a, st(1) = b; the instruction computes st(0) = st(0) op st(1).
#define BREAKEVEN_X87_BINARY(instruction) \
    asm volatile(                         \
        "fninit\n\t"                      \
        "fldt %[b]\n\t"                   \
        "fldt %[a]\n\t" instruction       \
        " %%st(1), %%st\n\t"              \
        "fstpt %[r]\n\t"                  \
        "fstp %%st(0)\n\t"                \
        "fnstsw %[sw]"                    \
        : [r] "=m"(r), [sw] "=m"(sw)      \
        : [a] "m"(ma), [b] "m"(mb)        \
        : "st", "st(1)")

}  // namespace

X87Result<Extended> x87Binary(BinaryOp op, Extended a, Extended b) {
    // The macro names ma, mb, r and sw directly, so these locals must keep their names.
    const Memory80 ma = toMemory(a), mb = toMemory(b);
    Memory80 r;
    std::uint16_t sw;
    // The mnemonic is pasted into the asm text as a string literal, hence one block per operation.
    switch (op) {
        case BinaryOp::add:
            BREAKEVEN_X87_BINARY("fadd");
            break;
        case BinaryOp::subtract:
            BREAKEVEN_X87_BINARY("fsub");
            break;
        case BinaryOp::multiply:
            BREAKEVEN_X87_BINARY("fmul");
            break;
        case BinaryOp::divide:
            BREAKEVEN_X87_BINARY("fdiv");
            break;
    }
    return {fromMemory(r), exceptionFlags(sw)};
}

X87Result<Extended> x87Load(double value) {
    Memory80 r;
    std::uint16_t sw;
    // Widening is exact, but a signalling NaN raises invalid and comes back quiet.
    asm volatile("fninit\n\tfldl %[v]\n\tfstpt %[r]\n\tfnstsw %[sw]"
                 : [r] "=m"(r), [sw] "=m"(sw)
                 : [v] "m"(value)
                 : "st");
    return {fromMemory(r), exceptionFlags(sw)};
}

X87Result<double> x87StoreDouble(Extended a) {
    const Memory80 ma = toMemory(a);
    double r;
    std::uint16_t sw;
    // The store is the step that rounds: 1 + 2^-63 is written as 1 and sets the precision flag.
    asm volatile("fninit\n\tfldt %[a]\n\tfstpl %[r]\n\tfnstsw %[sw]"
                 : [r] "=m"(r), [sw] "=m"(sw)
                 : [a] "m"(ma)
                 : "st");
    return {r, exceptionFlags(sw)};
}

}  // namespace breakeven::oracle

#endif
