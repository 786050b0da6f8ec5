// Reading a real number typed by the user. The value is what the x87 computes digit by digit in
// extended precision with every exception masked: each digit multiplies the running value by 10
// and adds itself (two roundings), then one scaling by the power of ten of the exponent minus the
// fraction digits. The only arithmetic failure is a result beyond the extended range; underflow
// gives a denormal or zero. Nothing else of the caller's floating-point state is touched.
//
// A mantissa of at most 19 digits is an exact integer, read in registers. A longer one goes on from
// its first 19 digits in integers: exact while it stays below 2^64, then as significand × 2^shift
// with each operation rounded to 64 bits, nearest even, as the extended multiply and add round it.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/decimaltext.h"
#include "core/errors.h"
#include "core/numtext.h"
#include "core/powersoften.h"
#include "core/wideint.h"

namespace breakeven {

void decimaltext::notAReal(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "'" + std::string here.
    std::string message(1, '\'');
    throw EConvertError(message.append(text).append("' is not a valid floating point value"));
}

namespace {

// The mantissa once the digits have taken it past 2^64: significand × 2^shift, the significand
// normalised (bit 63 set; below 2^64 the shift is negative and the bits under the unit are zeros).
class DigitAccumulator {
public:
    explicit DigitAccumulator(std::uint64_t exactValue)  // nonzero
        : significand_(exactValue << std::countl_zero(exactValue)),
          shift_(-std::countl_zero(exactValue)) {}

    // A tenfold from a shift of 2 or more leaves one of at least 5, where half a unit in the last
    // place is at least 16: a digit then rounds away, so that only the tenfolds are left.
    bool digitCanChangeTheValue() const { return shift_ < 2; }

    // value × 10 + digit, each rounded, where that takes the value past 2^64: the tenfold is past
    // 2^64 - 10 > 2^63, its shift from 0 to 5. The sum is formed in units of 1, as high·2^64 + low
    // with high from 1 to 2^6 - 1, then rounded to 64 significant bits.
    void push(unsigned digit) {
        multiplyByTen();
        const std::uint64_t low = (significand_ << shift_) + digit;
        const std::uint64_t high =
            (shift_ == 0 ? 0 : significand_ >> (64 - shift_)) + (low < digit);
        shift_ = 64 - std::countl_zero(high);
        significand_ = (high << (64 - shift_)) | (low >> shift_);
        if (roundsUp(significand_, low << (64 - shift_), half) && ++significand_ == 0) {
            significand_ = half;  // carried out to 2^64
            ++shift_;
        }
    }

    // value × 10, rounded: (s + s/4) × 8 for the significand s. Its bits below s/4 are the two
    // dropped, and where the sum carries out of 64 bits the sum's lowest bit is dropped too. It
    // never rounds up to 2^64 × 8: only 2^67 - 2 and 2^67 - 4 would, and 10 divides neither.
    void multiplyByTen() {
        const std::uint64_t sum = significand_ + (significand_ >> 2);
        const bool carried = sum < significand_;
        const std::uint64_t kept = carried ? (sum >> 1) | half : sum;
        const std::uint64_t rest =
            carried ? (sum << 63) | (significand_ << 62 >> 1) : significand_ << 62;
        significand_ = kept + roundsUp(kept, rest, half);
        shift_ += 3 + carried;
    }

    // Every extended value below 2^16384 is finite; once past it, later tenfolds keep it there.
    bool isFinite() const { return shift_ + 63 < Extended::maxExponent - Extended::exponentBias; }
    Extended extended() const { return decimaltext::fromInteger(significand_, shift_); }

private:
    static constexpr std::uint64_t half = std::uint64_t(1) << 63;
    std::uint64_t significand_;
    int shift_;
};

// The digit at or after p, to which p is moved: the separator's bytes are none.
unsigned nextDigit(const char*& p) {
    while (static_cast<unsigned char>(*p - '0') > 9) ++p;
    return static_cast<unsigned char>(*p - '0');
}

// The mantissa scaled by its power of ten where the integer steps alone cannot give it, failing
// the text where that leaves the extended range.
[[gnu::noinline]] Extended scaledInGeneral(std::string_view text, Extended mantissa, int scale,
                                           bool negative) {
    FpFlags flags = 0;
    const Extended value = scaleByPowerOfTen(mantissa, scale, flags);
    if (flags & fpOverflow) decimaltext::notAReal(text);
    return negative ? negate(value) : value;
}

// A mantissa of more than 19 digits as the digits make it one by one. `exact` is the value of
// the first 19, and the digits after them begin at p, the separator perhaps among them.
[[gnu::always_inline]] inline Extended longMantissa(std::string_view text, std::uint64_t exact,
                                                    const char* p, std::size_t count) {
    std::size_t left = count - 19;
    for (;; --left, ++p) {  // exact for as long as the value stays below 2^64
        if (left == 0) return decimaltext::fromInteger(exact);
        const wide::UInt128 next = wide::multiply(exact, 10) + wide::UInt128{0, nextDigit(p)};
        if (next.hi != 0) break;
        exact = next.lo;
    }
    DigitAccumulator value(exact);
    for (; left != 0 && value.digitCanChangeTheValue(); --left, ++p) value.push(nextDigit(p));
    for (; left != 0 && value.isFinite(); --left) value.multiplyByTen();
    if (!value.isFinite()) decimaltext::notAReal(text);
    return value.extended();
}

// The rest of a text, from where the digits at its start end (`digits` their value). The integer
// steps of the scaling are inline and the general arithmetic, where they cannot give the result,
// is reached by a jump: nothing is kept across a call, so that fewer registers need saving.
template <bool longerThan19>
[[gnu::noinline]] Extended readRest(std::string_view text, char32_t decimalSeparator, const char* p,
                                    std::uint64_t digits) {
    const decimaltext::Record record =
        decimaltext::scan<longerThan19>(text, decimalSeparator, p, digits);
    const Extended mantissa =
        longerThan19 && record.digitCount > 19
            ? longMantissa(text, record.leadingDigits, record.unfolded, record.digitCount)
            : decimaltext::fromInteger(record.leadingDigits);
    const int scale = record.scale;
    const unsigned n = scale < 0 ? 0u - static_cast<unsigned>(scale) : static_cast<unsigned>(scale);
    const powersteps::Scaled s = scale < 0 ? powersteps::scaledInSteps<true>(mantissa, n)
                                           : powersteps::scaledInSteps<false>(mantissa, n);
    if (!s.done) return scaledInGeneral(text, mantissa, scale, record.negative);
    return Extended::fromBits(s.biasedExponent | (record.negative ? 0x8000 : 0), s.significand);
}

}  // namespace

Extended readReal(std::string_view text, char32_t decimalSeparator) {
    assert(isValidDecimalSeparator(decimalSeparator));
    // The digits at the start are read here, where nothing needs saving: a whole number of at
    // most 19 digits, the commonest typed text, ends with them.
    const char* const end = text.data() + text.size();
    std::uint64_t digits = 0;
    const char* const p = decimaltext::readDigits<false>(text.data(), end, digits);
    if (text.size() - 1 >= 19) return readRest<true>(text, decimalSeparator, p, digits);
    if (p == end) return decimaltext::fromInteger(digits);
    return readRest<false>(text, decimalSeparator, p, digits);
}

}  // namespace breakeven
