// Unsigned 128-bit integers for the significand arithmetic of Extended: exact 64x64 products,
// 128/64 quotients, shifts that keep a sticky bit. Products, sums and quotients use unsigned
// __int128 where the compiler has it (GCC, Clang) and plain 64-bit words elsewhere, or when
// BREAKEVEN_PORTABLE_WIDEINT is defined; both give the same results bit for bit.
#pragma once

#include <bit>
#include <cstdint>

namespace breakeven::wide {

struct UInt128 {
    std::uint64_t hi = 0, lo = 0;

    friend constexpr bool operator==(UInt128 a, UInt128 b) = default;
};

// Quotient and remainder of n / d; the caller guarantees n.hi < d, so the quotient fits.
struct Division {
    std::uint64_t quotient, remainder;
};

// Plain 64-bit arithmetic, for compilers without a 128-bit type; always compiled, so that a
// test can hold it against the native one.
namespace portable {

constexpr UInt128 multiply(std::uint64_t a, std::uint64_t b) {
    // Schoolbook on 32-bit halves; the middle sum of three 32-bit parts cannot overflow.
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

constexpr UInt128 add(UInt128 a, UInt128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}

constexpr UInt128 subtract(UInt128 a, UInt128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

// Restoring division one bit at a time: slow, but only compilers without a 128-bit type use it.
constexpr Division divide(UInt128 n, std::uint64_t d) {
    std::uint64_t r = n.hi, q = 0;
    for (int i = 63; i >= 0; --i) {
        const bool carry = (r >> 63) != 0;  // r << 1 would not fit: it certainly exceeds d
        r = (r << 1) | ((n.lo >> i) & 1);
        q <<= 1;
        if (carry || r >= d) {
            r -= d;
            q |= 1;
        }
    }
    return {q, r};
}

}  // namespace portable

#if defined(__SIZEOF_INT128__) && !defined(BREAKEVEN_PORTABLE_WIDEINT)
#define BREAKEVEN_NATIVE_WIDEINT 1

namespace native {

__extension__ typedef unsigned __int128 Type;  // __extension__: -Wpedantic knows no __int128

constexpr Type of(UInt128 a) {
    return (Type(a.hi) << 64) | a.lo;
}
constexpr UInt128 from(Type v) {
    return {std::uint64_t(v >> 64), std::uint64_t(v)};
}

constexpr UInt128 multiply(std::uint64_t a, std::uint64_t b) {
    return from(Type(a) * b);
}
constexpr UInt128 add(UInt128 a, UInt128 b) {
    return from(of(a) + of(b));
}
constexpr UInt128 subtract(UInt128 a, UInt128 b) {
    return from(of(a) - of(b));
}
constexpr Division divide(UInt128 n, std::uint64_t d) {
    return {std::uint64_t(of(n) / d), std::uint64_t(of(n) % d)};
}

}  // namespace native

namespace chosen = native;
#else
namespace chosen = portable;
#endif

constexpr UInt128 multiply(std::uint64_t a, std::uint64_t b) {
    return chosen::multiply(a, b);
}
constexpr UInt128 operator+(UInt128 a, UInt128 b) {
    return chosen::add(a, b);
}
constexpr UInt128 operator-(UInt128 a, UInt128 b) {
    return chosen::subtract(a, b);
}
constexpr Division divide(UInt128 n, std::uint64_t d) {
    return chosen::divide(n, d);
}

constexpr bool isZero(UInt128 a) {
    return (a.hi | a.lo) == 0;
}

constexpr int countLeadingZeros(UInt128 a) {
    return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo);
}

constexpr UInt128 shiftLeft(UInt128 a, int n) {  // 0 <= n < 128
    if (n == 0) return a;
    if (n >= 64) return {a.lo << (n - 64), 0};
    return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

constexpr UInt128 shiftRight(UInt128 a, int n) {  // 0 <= n < 128
    if (n == 0) return a;
    if (n >= 64) return {0, a.hi >> (n - 64)};
    return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}

// Shifts right by any n >= 0 and ORs every bit shifted out into bit 0 ("jamming"), so that
// rounding later still sees that the value was not exact.
constexpr UInt128 shiftRightJam(UInt128 a, int n) {
    if (n >= 128) return {0, isZero(a) ? 0u : 1u};
    UInt128 r = shiftRight(a, n);
    if (n != 0 && !isZero(shiftLeft(a, 128 - n))) r.lo |= 1;
    return r;
}

}  // namespace breakeven::wide
