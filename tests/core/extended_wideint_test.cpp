// The portable 128-bit arithmetic, held against the compiler's unsigned __int128 on random and
// boundary operands: the fallback is what compilers without that type would run.
#include "core/wideint.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "oracle_operands.h"

namespace breakeven::wide {
namespace {

#ifdef BREAKEVEN_NATIVE_WIDEINT

TEST(WideIntTest, PortableMatchesNative) {
    oracle::OperandGenerator g(oracle::caseSeed());
    const std::uint64_t boundaries[] = {0,
                                        1,
                                        0xFFFFFFFFu,
                                        0x100000000u,
                                        std::uint64_t(1) << 63,
                                        ~std::uint64_t(0),
                                        ~std::uint64_t(0) - 1};
    for (int i = 0; i < 200000; ++i) {
        const auto pick = [&] { return g.below(4) == 0 ? boundaries[g.below(7)] : g.next(); };
        const std::uint64_t a = pick(), b = pick(), c = pick();
        ASSERT_EQ(portable::multiply(a, b), native::multiply(a, b)) << a << " " << b;
        const UInt128 x{a, b}, y{c, a};
        ASSERT_EQ(portable::add(x, y), native::add(x, y));
        ASSERT_EQ(portable::subtract(x, y), native::subtract(x, y));
        const std::uint64_t d = c == 0 ? 1 : c;
        const UInt128 n{a % d, b};  // the quotient must fit in 64 bits
        const Division p = portable::divide(n, d), q = native::divide(n, d);
        ASSERT_EQ(p.quotient, q.quotient) << a << " " << b << " " << d;
        ASSERT_EQ(p.remainder, q.remainder) << a << " " << b << " " << d;
    }
}

#endif

TEST(WideIntTest, ShiftRightKeepsStickyBit) {
    struct Case {
        UInt128 value;
        int shift;
        UInt128 result;
    } cases[] = {
        {{0, 1}, 1, {0, 1}},  // the only bit becomes the sticky bit
        {{1, 0}, 64, {0, 1}},
        {{1, 0}, 65, {0, 1}},
        {{0x8000000000000000u, 0}, 127, {0, 1}},
        {{0x8000000000000000u, 0}, 126, {0, 2}},  // exact: nothing lost
        {{0x8000000000000000u, 1}, 126, {0, 3}},
        {{0, 0}, 200, {0, 0}},
        {{0x10, 0x3}, 68, {0, 1 | 1}},  // bits lost from both words
        {{0x123, 0x8000000000000000u}, 4, {0x12, 0x3800000000000000u}},
    };
    for (const Case& c : cases) EXPECT_EQ(shiftRightJam(c.value, c.shift), c.result) << c.shift;
}

}  // namespace
}  // namespace breakeven::wide
