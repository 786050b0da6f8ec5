// Reading a real number typed by the user. The value is what the x87 computes digit by digit in
// extended precision with every exception masked: each digit multiplies the running value by 10
// and adds itself (two roundings), then one scaling by the power of ten of the exponent minus the
// fraction digits. The only arithmetic failure is a result beyond the extended range; underflow
// gives a denormal or zero. Nothing else of the caller's floating-point state is touched.
//
// A mantissa of at most 19 digits is an exact integer, read in registers. A longer one is made out
// of line, in integers: the value is significand × 2^shift. While it stays below 2^64 every step
// is exact and the shift is 0; past that each operation is rounded to 64 bits, nearest even, which
// is what the extended multiply and add give for an integer of at least 2^64.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/decimaltext.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/powersoften.h"
#include "core/wideint.h"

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

class DigitAccumulator {
public:
    explicit DigitAccumulator(std::uint64_t exactValue) : significand_(exactValue) {}

    // A tenfold from a shift of 2 or more leaves one of at least 5, where half a unit in the last
    // place is at least 16: a digit then rounds away, so that only the tenfolds are left.
    bool digitCanChangeTheValue() const { return shift_ < 2; }

    // value × 10 + digit, each rounded.
    void push(unsigned digit) {
        multiplyByTen();
        const std::uint64_t low = (significand_ << shift_) + digit;
        const std::uint64_t high =
            (shift_ == 0 ? 0 : significand_ >> (64 - shift_)) + (low < digit);
        shift_ = 0;
        round(high, low);
    }

    // value × 10, rounded; false once the value has left the extended range, which later digits
    // cannot bring it back into.
    bool multiplyByTen() {
        const wide::UInt128 product = wide::multiply(significand_, 10);
        round(product.hi, product.lo);
        return shift_ <= maxShift;
    }

    Extended value() const { return decimaltext::fromInteger(significand_, shift_); }

private:
    // The value is below 2^(64 + shift), and every extended value below 2^16384 is finite.
    static constexpr int maxShift = Extended::maxExponent - 1 - Extended::exponentBias - 63;

    // (high·2^64 + low) × 2^shift, high below 2^5 (a digit meets a shift of at most 4), rounded to
    // 64 significant bits: once it is 2^64 or more the significand is normalised.
    void round(std::uint64_t high, std::uint64_t low) {
        if (high == 0) {
            significand_ = low;
            return;
        }
        const int drop = 64 - std::countl_zero(high);
        constexpr std::uint64_t half = std::uint64_t(1) << 63;
        std::uint64_t kept = (high << (64 - drop)) | (low >> drop);
        shift_ += drop;
        if (roundsUp(kept, low << (64 - drop), half) && ++kept == 0) {
            kept = half;  // carried out to 2^64
            ++shift_;
        }
        significand_ = kept;
    }

    std::uint64_t significand_;
    int shift_ = 0;
};

// The byte at or after p that is a digit: the separator's are none.
const char* pastSeparator(const char* p) {
    while (static_cast<unsigned char>(*p - '0') > 9) ++p;
    return p;
}

// The mantissa scaled by its power of ten, failing the text where that leaves the extended range.
[[gnu::always_inline]] inline Extended scaled(std::string_view text, Extended mantissa, int scale,
                                              bool negative) {
    FpFlags flags = 0;
    const Extended value = scaleByPowerOfTen(mantissa, scale, flags);
    if (flags & fpOverflow) decimaltext::notAReal(text);
    return negative ? negate(value) : value;
}

// A mantissa of more than 19 digits made as the digits make it one by one, each tenfold and each
// addition rounded to the extended format, then scaled; out of line, so that the common path
// keeps its record in registers. The digits begin at p, with the separator's bytes, which are no
// digits, among them.
[[gnu::noinline]] Extended readLongMantissa(std::string_view text, const char* p, std::size_t count,
                                            int scale, bool negative) {
    // The first 19 digits stay below 10^19 < 2^64: exact, nothing to round. Each run of them ends
    // at the separator or at a byte past the 19th digit (at least a digit).
    std::uint64_t leading = 0;
    std::size_t left = count;
    for (;;) {
        const char* const runEnd = decimaltext::readDigits(p, p + (left - (count - 19)), leading);
        left -= static_cast<std::size_t>(runEnd - p);
        p = runEnd;
        if (left == count - 19) break;
        p = pastSeparator(p);
    }
    DigitAccumulator accumulator(leading);
    for (; left != 0 && accumulator.digitCanChangeTheValue(); --left, ++p) {
        p = pastSeparator(p);
        accumulator.push(static_cast<unsigned>(*p - '0'));
    }
    for (; left != 0; --left) {
        if (!accumulator.multiplyByTen()) decimaltext::notAReal(text);
    }
    return scaled(text, accumulator.value(), scale, negative);
}

}  // namespace

Extended readReal(std::string_view text, char32_t decimalSeparator) {
    assert(isValidDecimalSeparator(decimalSeparator));
    const decimaltext::Record record = decimaltext::scan(text, decimalSeparator);
    if (record.digitCount > 19) {
        return readLongMantissa(text, record.digitsBegin, record.digitCount, record.scale,
                                record.negative);
    }
    return scaled(text, decimaltext::fromInteger(record.leadingDigits), record.scale,
                  record.negative);
}

}  // namespace breakeven
