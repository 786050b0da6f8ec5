// readReal on any bytes: only EConvertError may escape. When the text is a real within the
// double range, writing the stored double and reading the text back gives a double within one
// unit of its 15th significant digit. The first byte picks the separator: "." for ".", "#" for
// U+066B, anything else for ",".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/extended.h"
#include "core/numtext.h"

using namespace breakeven;

namespace {

[[noreturn]] void fail(const char* what, std::string_view text, const std::string& shown) {
    std::fprintf(stderr, "%s: \"%.*s\" shown as \"%s\"\n", what, static_cast<int>(text.size()),
                 text.data(), shown.c_str());
    std::abort();
}

// One unit of the 15th significant digit of the larger magnitude.
double unitOf15thDigit(double a, double b) {
    const double larger = std::fmax(std::fabs(a), std::fabs(b));
    return std::pow(10.0, std::floor(std::log10(larger)) - 14);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char32_t separator = data[0] == '.' ? U'.' : data[0] == '#' ? U'\u066B' : U',';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    Extended value;
    try {
        value = readReal(text, separator);
    } catch (const EConvertError&) {
        return 0;
    }
    FpFlags flags = 0;
    const double stored = roundToDouble(value, flags);
    if (flags & fpOverflow) return 0;  // beyond the double range: the calculation reports it

    const std::string shown = writeReal(stored, separator);
    if (shown.size() > 22 + (separator == U'\u066B')) fail("too long", text, shown);
    Extended again;
    try {
        again = readReal(shown, separator);
    } catch (const EConvertError&) {
        fail("own text not readable", text, shown);
    }
    flags = 0;
    const double back = roundToDouble(again, flags);
    if (back != stored &&
        !(std::fabs(back - stored) <= unitOf15thDigit(stored, back) * (1 + 0x1p-40))) {
        fail("not within one unit of the 15th digit", text, shown);
    }
    return 0;
}
