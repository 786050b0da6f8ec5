// The bits of one trivially copyable value read as another type's: std::bit_cast where the
// standard library has it, else the compiler's builtin that it is made of (WebAssembly's libc++
// lacks it; GCC and Clang both have the builtin).
#pragma once

#include <bit>

namespace breakeven {

#ifdef __cpp_lib_bit_cast
using std::bit_cast;
#else
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
#endif

}  // namespace breakeven
