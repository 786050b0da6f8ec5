// Reading a real number typed by the user. The value is what the x87 computes digit by digit in
// extended precision with every exception masked: each digit multiplies the running value by 10
// and adds itself (two roundings), then one scaling by the power of ten of the exponent minus the
// fraction digits. The only arithmetic failure is a result beyond the extended range; underflow
// gives a denormal or zero. Nothing else of the caller's floating-point state is touched.
//
// A mantissa of at most 19 digits is an exact integer, read in registers; a longer one is made
// out of line.
#include <bit>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/decimaltext.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/powersoften.h"

namespace breakeven {

void decimaltext::notAReal(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "'" + std::string here.
    constexpr std::string_view rest = "' is not a valid floating point value";
    std::string message;
    message.reserve(1 + text.size() + rest.size());
    message.append(1, '\'').append(text).append(rest);
    throw EConvertError(std::move(message));
}

namespace {

// An integer below 2^64 as an Extended, exact: the integer bit made explicit.
Extended fromInteger(std::uint64_t integer) {
    if (integer == 0) return Extended();
    const int leadingZeros = std::countl_zero(integer);
    return Extended::fromBits(
        static_cast<std::uint16_t>(Extended::exponentBias + 63 - leadingZeros),
        integer << leadingZeros);
}

// The mantissa scaled by its power of ten, failing the text where that leaves the extended range.
[[gnu::always_inline]] inline Extended scaled(std::string_view text, Extended mantissa, int scale,
                                              bool negative) {
    FpFlags flags = 0;
    const Extended value = scaleByPowerOfTen(mantissa, scale, flags);
    if (flags & fpOverflow) decimaltext::notAReal(text);
    return negative ? negate(value) : value;
}

// Out of line, so that the common path keeps its record in registers.
[[gnu::noinline]] Extended readLongMantissa(std::string_view text, const char* digitsBegin,
                                            std::size_t digitCount, int scale, bool negative) {
    const std::optional<Extended> mantissa = decimaltext::longMantissa(digitsBegin, digitCount);
    if (!mantissa) decimaltext::notAReal(text);
    return scaled(text, *mantissa, scale, negative);
}

}  // namespace

Extended readReal(std::string_view text, char32_t decimalSeparator) {
    assert(isValidDecimalSeparator(decimalSeparator));
    const decimaltext::Record record = decimaltext::scan(text, decimalSeparator);
    if (record.digitCount > 19) {
        return readLongMantissa(text, record.digitsBegin, record.digitCount, record.scale,
                                record.negative);
    }
    return scaled(text, fromInteger(record.leadingDigits), record.scale, record.negative);
}

}  // namespace breakeven
